#include "store/StoreLocation.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

#include "store/StoreError.h"

namespace {

bool IsPostgresUrl(const QString& text)
{
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

// The URL as the user typed it, with any password replaced, for messages
// about a URL that does not parse.
QString WithoutPassword(const QString& text)
{
    const int scheme = text.indexOf(QLatin1String("://"));
    const int at = text.lastIndexOf(QLatin1Char('@'));
    if (scheme < 0 || at < scheme)
        return text;
    const int colon = text.indexOf(QLatin1Char(':'), scheme + 3);
    if (colon < 0 || colon > at)
        return text;
    return text.left(colon) + QLatin1String(":***") + text.mid(at);
}

} // namespace

StoreLocation StoreLocation::Parse(const QString& text)
{
    StoreLocation l;
    if (!IsPostgresUrl(text)) {
        if (text.isEmpty())
            throw StoreError(QStringLiteral("The store path is empty."));
        l.kind_ = Kind::Sqlite;
        l.path_ = QFileInfo(text).absoluteFilePath();
        return l;
    }
    const QUrl url(text, QUrl::StrictMode);
    const QString database = url.path().mid(1);
    if (!url.isValid() || url.host().isEmpty() || database.isEmpty() || database.contains(QLatin1Char('/'))
        || url.hasQuery() || url.hasFragment())
        throw StoreError(QStringLiteral("Cannot read the store URL %1: expected postgresql://user[:password]@host[:port]/database.")
                             .arg(WithoutPassword(text)));
    l.kind_ = Kind::Postgres;
    l.user_ = url.userName(QUrl::FullyDecoded);
    l.password_ = url.password(QUrl::FullyDecoded);
    l.host_ = url.host();
    l.port_ = url.port(5432);
    l.database_ = database;
    return l;
}

StoreLocation StoreLocation::Default()
{
    StoreLocation l;
    l.path_ = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                  .filePath(QStringLiteral("orgrights.db"));
    return l;
}

QString StoreLocation::Display() const
{
    if (kind_ == Kind::Sqlite)
        return QDir::toNativeSeparators(path_);
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user_);
    url.setHost(host_);
    url.setPort(port_);
    url.setPath(QLatin1Char('/') + database_);
    return url.toString();
}
