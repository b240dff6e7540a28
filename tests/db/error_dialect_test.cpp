#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "connection_url.h"
#include "zemor/db/connection.h"
#include "zemor/db/dialect.h"
#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/test/database_test.h"

using namespace zemor::db;

namespace {

class EngineErrors : public zemor::test::DatabaseTest {};

TEST_P(EngineErrors, ArriveWithTheEnginesOwnMessage)
{
    attachDatabase();
    Query query;
    query.setSql(QStringLiteral("select * from zemor.tabela_inexistente"));
    try {
        query.open();
        FAIL() << "no error";
    } catch (const DbError& error) {
        const QString expected = backend() == zemor::test::Backend::SQLite ? QStringLiteral("no such table")
                                                                           : QStringLiteral("does not exist");
        EXPECT_TRUE(error.message().contains(expected)) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("tabela_inexistente"))) << error.message().toStdString();
    }
    EXPECT_FALSE(query.isOpen());

    // The query stays usable after a failure.
    query.setSql(QStringLiteral("select 1 um"));
    query.open();
    EXPECT_EQ(query.value(0).toLongLong(), 1);
}

TEST_P(EngineErrors, ConnectionStatementsAndTransactionsReportFailures)
{
    auto connection = openConnection();
    EXPECT_THROW(connection->exec(QStringLiteral("create tabel x (a integer)")), DbError);
    connection->exec(QStringLiteral("create table zemor.t (a integer)"));
    connection->begin();
    connection->exec(QStringLiteral("insert into zemor.t values (1)"));
    connection->rollback();
    connection->begin();
    connection->exec(QStringLiteral("insert into zemor.t values (2)"));
    connection->commit();

    auto other = openConnection();
    QSqlQuery read(other->qt());
    ASSERT_TRUE(read.exec(QStringLiteral("select sum(a) from zemor.t")));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.value(0).toLongLong(), 2);
}

TEST_P(EngineErrors, InitHooksRunOnEveryNewConnection)
{
    static int runs = 0;
    static bool registered = false;
    if (!registered) {
        addConnectionInitHook([](Connection& connection) {
            ++runs;
            connection.exec(QStringLiteral("select 1"));
        });
        registered = true;
    }
    const int before = runs;
    openConnection();
    openConnection();
    EXPECT_EQ(runs, before + 2);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(EngineErrors);

TEST(SqliteFolder, MissingFolderOrSchemaFileIsAnErrorNamingThePath)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nao_existe"));
    try {
        Connection connection(QStringLiteral("sqlite:") + missing);
        FAIL() << "opened a folder that does not exist";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
    }
    {
        Connection create(QStringLiteral("sqlite:%1?create=1").arg(missing));
    }
    ASSERT_TRUE(QFile::remove(QDir(missing).filePath(QStringLiteral("zemor_pcp.sqlite"))));
    try {
        Connection connection(QStringLiteral("sqlite:") + missing);
        FAIL() << "opened a folder without a schema file";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("zemor_pcp.sqlite"))) << error.message().toStdString();
    }
    EXPECT_THROW(Connection(QStringLiteral("mysql://x")), DbError);
}

TEST(SqliteFolder, EachConnectionHasItsOwnId)
{
    QTemporaryDir dir;
    const QString url = QStringLiteral("sqlite:%1?create=1").arg(dir.path());
    Connection a(url), b(url);
    auto idOf = [](Connection& c) {
        QSqlQuery q(c.qt());
        EXPECT_TRUE(q.exec(QStringLiteral("select zemor_connection_id()")));
        q.next();
        return q.value(0).toLongLong();
    };
    EXPECT_EQ(idOf(a), a.connectionId());
    EXPECT_EQ(idOf(b), b.connectionId());
    EXPECT_NE(a.connectionId(), b.connectionId());
}

TEST(SqliteMemory, ConnectionsOfOneNameShareTheSchemas)
{
    const QString url = QStringLiteral("sqlite::memory:partilhada");
    Connection a(url), b(url);
    a.exec(QStringLiteral("create table zemor.t (a integer)"));
    a.exec(QStringLiteral("insert into zemor.t values (7)"));
    QSqlQuery read(b.qt());
    ASSERT_TRUE(read.exec(QStringLiteral("select a from zemor.t")));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.value(0).toLongLong(), 7);
}

TEST(PostgresUrl, PasswordNeverShowsInAConnectionError)
{
    // Opening fails (nothing listens on port 1), but the message must not show the password.
    try {
        Connection connection(QStringLiteral("postgresql://u:segredo123@127.0.0.1:1/x"));
        FAIL();
    } catch (const DbError& error) {
        EXPECT_FALSE(error.message().contains(QStringLiteral("segredo123"))) << error.message().toStdString();
    }
}

// Messages and the displayed URL: every credential goes, whatever the scheme
// and whether or not the URL parses.
TEST(ConnectionUrlShown, LosesEveryPassword)
{
    const struct {
        const char* url;
        const char* shown;  // nullptr: only checked for the secret
    } cases[] = {
        {"postgresql://u:segredo@h:5432/db", "postgresql://u@h:5432/db"},
        {"postgresql://u@h/db?password=segredo&sslmode=disable", "postgresql://u@h/db?password=***&sslmode=disable"},
        {"postgresql://h/db?sslmode=require&SSLPassword=segredo", "postgresql://h/db?sslmode=require&SSLPassword=***"},
        {"postgressql://u:segredo@h/db", "postgressql://u@h/db"},
        {"mysql://u:segredo@h/db", "mysql://u@h/db"},
        {"postgresql://u:seg/re?do@h/db", "postgresql://u@h/db"},
        {"postgresql://u:se@gredo@ho st/db", "postgresql://u@ho st/db"},
        {"sqlite:/tmp/x?password=segredo", "sqlite:/tmp/x?password=***"},
        {"postgresql://u:segredo@h/db?application_name=a@b", nullptr},
    };
    for (const auto& c : cases) {
        const QString shown = urlWithoutPassword(QString::fromUtf8(c.url));
        EXPECT_FALSE(shown.contains(QStringLiteral("segredo"))) << c.url << " -> " << shown.toStdString();
        if (c.shown) {
            EXPECT_EQ(shown.toStdString(), c.shown) << c.url;
        }
    }
    try {
        Connection connection(QStringLiteral("postgresql://u@ho st/db?password=segredo"));
        FAIL();
    } catch (const DbError& error) {
        EXPECT_FALSE(error.message().contains(QStringLiteral("segredo"))) << error.message().toStdString();
    }
}

}  // namespace
