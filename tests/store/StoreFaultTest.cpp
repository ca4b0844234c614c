#include <cstdio>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include "store/RightsStore.h"
#include "store/StoreError.h"
#include "store/TestStores.h"

namespace {

std::string OpenError(const QString& where)
{
    try {
        RightsStore::Open(StoreLocation::Parse(where));
    } catch (const StoreError& e) {
        return e.Message().toStdString();
    }
    return "(opened)";
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QVariantList Post(int n)
{
    return {QStringLiteral("P%1").arg(n), QStringLiteral("岗位%1").arg(n), QVariant()};
}

// Starts this test program again to run one of its disabled tests, with the
// store named in the environment variable.
void StartChild(QProcess& child, const char* storeVariable, const QString& where, const char* test)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(storeVariable), where);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + QLatin1String(test)});
}

constexpr int CrashSaveSize = 30000;

} // namespace

TEST(StoreLocation, ReadsPathsAndUrlsAndNeverShowsThePassword)
{
    const StoreLocation url = StoreLocation::Parse(QStringLiteral("postgresql://admin:s%40cret@db.example:5433/rights"));
    EXPECT_EQ(url.GetKind(), StoreLocation::Kind::Postgres);
    EXPECT_EQ(url.User(), QStringLiteral("admin"));
    EXPECT_EQ(url.Password(), QStringLiteral("s@cret"));
    EXPECT_EQ(url.Host(), QStringLiteral("db.example"));
    EXPECT_EQ(url.Port(), 5433);
    EXPECT_EQ(url.Database(), QStringLiteral("rights"));
    EXPECT_EQ(url.Display(), QStringLiteral("postgresql://admin@db.example:5433/rights"));
    EXPECT_EQ(StoreLocation::Parse(QStringLiteral("postgres://h/d")).Port(), 5432);

    const StoreLocation file = StoreLocation::Parse(QStringLiteral("some/rights.db"));
    EXPECT_EQ(file.GetKind(), StoreLocation::Kind::Sqlite);
    EXPECT_EQ(file.Path(), QDir::current().absoluteFilePath(QStringLiteral("some/rights.db")));
    EXPECT_TRUE(StoreLocation::Default().Path().endsWith(QLatin1String("/orgrights.db")));

    for (const char* bad : {"postgresql://u:topsecret@/db", "postgresql://u:topsecret@host", "postgresql://u:topsecret@host/a/b",
                            "postgresql://u:topsecret@host/db?sslmode=x", ""}) {
        SCOPED_TRACE(bad);
        try {
            StoreLocation::Parse(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted";
        } catch (const StoreError& e) {
            EXPECT_FALSE(e.Message().contains(QLatin1String("topsecret"))) << e.Message().toStdString();
        }
    }
}

TEST(StoreFaults, ForeignOrBrokenSqliteFilesAreRefusedUnchanged)
{
    TestStores stores;
    const QString where = stores.NewStore(Backend::Sqlite);
    QDir().mkpath(QFileInfo(where).absolutePath());
    const QString other = QFileInfo(where).absolutePath() + QStringLiteral("/other.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        db.setDatabaseName(other);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE invoices (id INTEGER PRIMARY KEY, total REAL)"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    struct Case {
        const char* what;
        QString path;
        QByteArray content; // written first unless empty
        const char* message;
    } cases[] = {
        {"text file", where, QByteArray(4096, 'x'), "file is not a database"},
        {"truncated header", where + QStringLiteral("2"), QByteArray("SQLite format 3\0\x10\0\x01\x01", 20) + QByteArray(200, '\0'),
         "Cannot open the store"},
        {"another program's tables", other, {}, "not an orgrights store"},
        {"a folder", QFileInfo(where).absolutePath(), {}, "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.content.isEmpty())
            Write(c.path, c.content);
        const QByteArray before = Bytes(c.path);
        const std::string message = OpenError(c.path);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_NE(message.find(c.path.toStdString()), std::string::npos) << message;
        EXPECT_EQ(Bytes(c.path), before);
    }
}

TEST(StoreFaults, PermissionsOfANewStoreAreTheOwnersAlone)
{
    TestStores stores;
    const QString where = stores.NewStore(Backend::Sqlite);
    RightsStore::Open(StoreLocation::Parse(where));
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                      | QFile::ExeOther;
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    EXPECT_EQ(QFileInfo(where).permissions() & (others | owner), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QFileInfo(QFileInfo(where).absolutePath()).permissions() & (others | owner), owner);
}

TEST(StoreFaults, UnreachableServersAndLostConnectionsAreNamedWithoutPassword)
{
    TestStores stores;
    const QString missingDb = QStringLiteral("postgresql://postgres:hunter22@127.0.0.1:%1/no_such_db").arg(TestStores::PostgresPort());
    const QString closedPort = QStringLiteral("postgresql://postgres:hunter22@127.0.0.1:1/rights");
    for (const QString& where : {missingDb, closedPort}) {
        const std::string message = OpenError(where);
        EXPECT_NE(message.find("Cannot open the store postgresql://postgres@127.0.0.1:"), std::string::npos) << message;
        EXPECT_EQ(message.find("hunter22"), std::string::npos) << message;
    }

    const QString where = stores.NewStore(Backend::Postgres);
    auto store = RightsStore::Open(StoreLocation::Parse(where));
    store->Save({StoreChange::Insert(TableId::Post, Post(1))});
    TestStores::Admin(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1'")
                          .arg(StoreLocation::Parse(where).Database()));
    try {
        store->Save({StoreChange::Insert(TableId::Post, Post(2))});
        ADD_FAILURE() << "saved over a lost connection";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot "))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(StoreLocation::Parse(where).Display())) << e.Message().toStdString();
    }
    EXPECT_EQ(RightsStore::Open(StoreLocation::Parse(where))->Count(TableId::Post), 1);
}

// Run by StoreCrash in a child process that is killed while it saves.
TEST(StoreCrashChild, DISABLED_SaveUntilKilled)
{
    const QString where = qEnvironmentVariable("ORGRIGHTS_CRASH_STORE");
    if (where.isEmpty())
        GTEST_SKIP();
    auto store = RightsStore::Open(StoreLocation::Parse(where));
    std::vector<StoreChange> changes;
    for (int i = 0; i < CrashSaveSize; ++i)
        changes.push_back(StoreChange::Insert(TableId::Post, Post(100 + i)));
    const auto posts = store->Load(TableId::Post);
    QVariantList renamed = posts[0].values;
    renamed[1] = QStringLiteral("改名");
    changes.push_back(StoreChange::Update(TableId::Post, posts[0], renamed));
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    store->Save(changes);
    std::fputs("saved\n", stdout);
    std::fflush(stdout);
}

// Run by StoreLostLock in a child process: another program that opens the
// store, reads it and closes it.
TEST(StoreLostLockChild, DISABLED_CountPosts)
{
    const QString where = qEnvironmentVariable("ORGRIGHTS_OTHER_STORE");
    if (where.isEmpty())
        GTEST_SKIP();
    std::printf("posts=%lld\n", RightsStore::Open(StoreLocation::Parse(where))->Count(TableId::Post));
}

// The file dialogs once read the store's file while the store was open. That
// dropped SQLite's locks, which belong to the process, and the next program
// to close the store took itself for the last one and removed the log that
// this one went on writing to: saves that reported success were seen by nobody.
TEST(StoreLostLock, ASaveAfterTheProcessLostItsLocksReachesTheStore)
{
    TestStores stores;
    const QString where = stores.NewStore(Backend::Sqlite);
    auto store = RightsStore::Open(StoreLocation::Parse(where));
    store->Save({StoreChange::Insert(TableId::Post, Post(1))});
    auto otherProgramCounts = [&where] {
        QProcess child;
        StartChild(child, "ORGRIGHTS_OTHER_STORE", where, "StoreLostLockChild.DISABLED_CountPosts");
        child.waitForFinished(60000);
        const QByteArray out = child.readAllStandardOutput();
        const qsizetype at = out.indexOf("posts=");
        return at < 0 ? -1 : out.mid(at + 6).split('\n').front().toInt();
    };
    {
        QFile sniffed(where);
        ASSERT_TRUE(sniffed.open(QIODevice::ReadOnly));
        sniffed.read(16);
    }
    ASSERT_EQ(otherProgramCounts(), 1);
    store->Save({StoreChange::Insert(TableId::Post, Post(2))});
    EXPECT_EQ(otherProgramCounts(), 2);
    EXPECT_EQ(store->Count(TableId::Post), 2);
}

class StoreCrash : public ::testing::TestWithParam<Backend> {};

TEST_P(StoreCrash, AKilledSaveLeavesTheStoreBeforeOrAfter)
{
    TestStores stores;
    const QString where = stores.NewStore(GetParam());
    RightsStore::Open(StoreLocation::Parse(where))->Save({StoreChange::Insert(TableId::Post, Post(1))});
    int killedMidSave = 0;
    int expectedPosts = 1;
    for (int delayMs : {0, 20, 80}) {
        SCOPED_TRACE(delayMs);
        QProcess child;
        StartChild(child, "ORGRIGHTS_CRASH_STORE", where, "StoreCrashChild.DISABLED_SaveUntilKilled");
        ASSERT_TRUE(child.waitForStarted());
        QByteArray out;
        while (!out.contains("saving\n") && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("saving\n")) << out.toStdString();
        QThread::msleep(static_cast<unsigned long>(delayMs));
        child.kill();
        child.waitForFinished();
        out += child.readAllStandardOutput();
        if (!out.contains("saved\n"))
            ++killedMidSave;

        auto store = RightsStore::Open(StoreLocation::Parse(where));
        const qint64 count = store->Count(TableId::Post);
        const bool renamed = store->Load(TableId::Post)[0].values[1].toString() == QStringLiteral("改名");
        if (count == expectedPosts) {
            EXPECT_FALSE(renamed && expectedPosts == 1);
        } else {
            EXPECT_EQ(count, expectedPosts + CrashSaveSize);
            EXPECT_TRUE(renamed);
            expectedPosts = int(count);
        }
        // The store still takes saves.
        store->Save({StoreChange::Insert(TableId::Post, Post(-delayMs - 1))});
        ++expectedPosts;
    }
    EXPECT_GE(killedMidSave, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreCrash, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& p) { return BackendName(p.param); });
