#pragma once

// Where a store lives: an SQLite file or a PostgreSQL database named by URL.
// The password of a URL stays inside this value: Display() never shows it.

#include <QtCore/QString>

class StoreLocation {
public:
    enum class Kind { Sqlite, Postgres };

    // A path, or postgresql://user[:password]@host[:port]/database. Throws
    // StoreError for a URL it cannot read (the message shows no password).
    static StoreLocation Parse(const QString& text);
    // The embedded default in the user's data folder.
    static StoreLocation Default();

    Kind GetKind() const { return kind_; }
    // For messages and --store-info: the absolute path, or the URL without password.
    QString Display() const;

    const QString& Path() const { return path_; }
    const QString& User() const { return user_; }
    const QString& Password() const { return password_; }
    const QString& Host() const { return host_; }
    int Port() const { return port_; }
    const QString& Database() const { return database_; }

private:
    Kind kind_ = Kind::Sqlite;
    QString path_;
    QString user_, password_, host_, database_;
    int port_ = 5432;
};
