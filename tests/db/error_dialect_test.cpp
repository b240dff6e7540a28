#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>
#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "connection_url.h"
#include "errors.h"

#include "zemor/db/connection.h"
#include "zemor/db/dialect.h"
#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/test/database_test.h"
#include "zemor/test/fresh_database.h"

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

TEST_P(EngineErrors, AreOneLineWithoutTheDriversDressing)
{
    attachDatabase();
    Query query;
    query.setSql(QStringLiteral("select *\n  from tabela_inexistente"));
    try {
        query.open();
        FAIL() << "no error";
    } catch (const DbError& error) {
        const QString m = error.message();
        EXPECT_FALSE(m.contains(QLatin1Char('\n'))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("LINE"))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("42P01"))) << m.toStdString();
        EXPECT_FALSE(m.startsWith(QStringLiteral("ERROR"))) << m.toStdString();
    }
    if (backend() != zemor::test::Backend::PostgreSQL) return;
    // A server that ends the connection at once: its reason, not "()".
    auto dying = openConnection();
    try {
        dying->exec(QStringLiteral("select pg_terminate_backend(pg_backend_pid())"));
        FAIL() << "the connection survived";
    } catch (const DbError& error) {
        const QString m = error.message();
        EXPECT_TRUE(m.contains(QStringLiteral("terminating connection"))) << m.toStdString();
        EXPECT_FALSE(m.endsWith(QStringLiteral(")"))) << m.toStdString();
        EXPECT_FALSE(m.contains(QLatin1Char('\n'))) << m.toStdString();
    }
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

TEST(EngineMessage, DropsWhatTheDriverWrapsAroundTheServersText)
{
    struct Case {
        const char* text;
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"ERROR:  relation \"dual\" does not exist\nLINE 1: select * from dual\n                      ^\n(42P01)",
         "42P01", "relation \"dual\" does not exist"},
        {"ERROR:  duplicate key value violates unique constraint \"pk\"\nDETAIL:  Key (id)=(1) already "
         "exists.\n(23505)",
         "23505", "duplicate key value violates unique constraint \"pk\"; DETAIL:  Key (id)=(1) already exists."},
        {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally\n\tbefore "
         "or while processing the request.\n()",
         "", "server closed the connection unexpectedly"},
        {"ERROR:  falhou\nCONTEXT:  PL/pgSQL function f() line 3 at RAISE\nSQL statement \"select g()\"\n(P0001)",
         "P0001", "falhou"},
        {"no such table: x (1)", "1", "no such table: x (1)"},
        {"", "", "Erro desconhecido do banco de dados"},
    };
    for (const Case& c : cases) {
        const QSqlError error(QString(), QString::fromUtf8(c.text), QSqlError::StatementError,
                              QString::fromUtf8(c.code));
        EXPECT_EQ(engineMessage(error).toStdString(), c.expected) << c.text;
    }
}

TEST(SqliteFolder, ADamagedFileIsNamed)
{
    QTemporaryDir dir;
    const QString url = QStringLiteral("sqlite:") + dir.path();
    {
        Connection create(url + QStringLiteral("?create=1"));
        create.exec(QStringLiteral("create table zemor_pcp.t (a integer, b text)"));
        create.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000)"
                                   " insert into zemor_pcp.t select i, printf('%0100d', i) from n"));
    }
    const QString file = dir.filePath(QStringLiteral("zemor_pcp.sqlite"));
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_GT(damaged.size(), 40000);
    damaged.seek(8192);
    damaged.write(QByteArray(16384, '\xA5'));
    damaged.close();

    Connection connection(url);
    try {
        connection.exec(QStringLiteral("select count(*), sum(length(b)) from zemor_pcp.t"));
        FAIL() << "read a damaged file";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(file)) << error.message().toStdString();
        EXPECT_FALSE(error.message().contains(QStringLiteral("zemor_fis.sqlite"))) << error.message().toStdString();
    }
}

// A report run writes its order list and temporary tables: a copy that can only
// be read fails saying so, not only in the engine's words.
TEST(SqliteFolder, AReadOnlyDatabaseSaysARunNeedsWriteAccess)
{
    QTemporaryDir dir;
    const QString url = QStringLiteral("sqlite:") + dir.path();
    {
        Connection create(url + QStringLiteral("?create=1"));
        create.exec(QStringLiteral("create table zemor.t (a integer)"));
    }
    Connection connection(url);
    connection.exec(QStringLiteral("pragma query_only = 1"));  // root writes through a read-only mode bit
    try {
        connection.exec(QStringLiteral("insert into zemor.t values (1)"));
        FAIL() << "wrote to a read-only database";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("readonly database"))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("tabelas temporárias e precisa de permissão de escrita")))
            << error.message().toStdString();
    }
}

TEST(ConnectionUrls, CredentialsNeverShowWhateverTheScheme)
{
    const char* urls[] = {
        "postgresql://u:PW@127.0.0.1:1/db",
        "postgressql://u:PW@host/db",
        "mysql://u:PW@host/db",
        "postgresql://u:PW@host:99999999/db",
        "postgresql://u:PW@ho st/db",
        "postgresql://u@127.0.0.1:1/db?password=PW",
        "postgresql://u@127.0.0.1:1/db?sslpassword=PW&password=PW&application_name=x",
        "postgresql://u:P/W@host/db",
        // Found by fuzzing: an '@' inside a password option, a value hiding the next
        // item behind a '?', an option outside a query, a path that is no database.
        "postgresql://u@127.0.0.1:1/x?password=@PW",
        "postgresql://u@127.0.0.1:1/db?passwrrd=x?password=PW",
        "postgresql://u@127.0.0.1:1/db&password=PW",
        "postgresql://u/@h/db&password=PW",
        "sqlite:?password=PW",
    };
    for (const char* url : urls) {
        const QString text = QString::fromUtf8(url);
        EXPECT_FALSE(urlWithoutPassword(text).contains(QStringLiteral("PW"))) << url;
        try {
            Connection connection(text);
            ADD_FAILURE() << "connected: " << url;
        } catch (const DbError& error) {
            EXPECT_FALSE(error.message().contains(QStringLiteral("PW"))) << error.message().toStdString();
        }
    }
    EXPECT_EQ(urlWithoutPassword(QStringLiteral("postgresql://u:PW@h:5/db?password=PW&application_name=x")),
              QStringLiteral("postgresql://u@h:5/db?password=***&application_name=x"));
    EXPECT_EQ(urlWithoutPassword(QStringLiteral("sqlite:/pasta:a@b")), QStringLiteral("sqlite:/pasta:a@b"));
}

TEST(ConnectionUrls, WhatDoesNotReadExactlyIsRefused)
{
    const char* invalid[] = {
        "postgresql://u:p@host:99999999/db",
        "postgresql://u:p@ho st/db",
        "postgresql://u@host:0/db",
        "postgresql://u@host/db#x",
        "postgresql://u@host/db/mais",
        "postgresql://u@host/db?sslmode",
        "postgresql://u@host/db?sslmode=disable&sslmode=require",
        "postgresql://u@host/db?ssl-mode=disable",
        "postgresql://u@host/db?application_name=a%3Bhost%3Doutro",
    };
    for (const char* url : invalid) {
        try {
            parsePostgresUrl(QString::fromUtf8(url));
            ADD_FAILURE() << "read: " << url;
        } catch (const DbError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("URL PostgreSQL inválida"))) << url;
        }
    }
    EXPECT_THROW(parseSqliteUrl(QStringLiteral("sqlite:/x?create=talvez")), DbError);
    EXPECT_THROW(ConnectionUrl::check(QStringLiteral("sqlite:/x?cria=1")), DbError);
    EXPECT_NO_THROW(ConnectionUrl::check(QStringLiteral("sqlite:/x?create=1")));

    // Values reach libpq quoted, so blanks and quotes stay inside them.
    const PostgresTarget t = parsePostgresUrl(
        QStringLiteral("postgresql://u@h:5433/db?options=-c%20statement_timeout%3D1000&application_name=o'k"));
    EXPECT_EQ(t.port, 5433);
    EXPECT_EQ(t.options.toStdString(),
              "options='-c statement_timeout=1000';application_name='o\\'k';connect_timeout=10");
}

// A server that accepts the connection and never answers.
TEST(ConnectionUrls, ConnectingGivesUpAfterTheConnectTimeout)
{
    EXPECT_TRUE(parsePostgresUrl(QStringLiteral("postgresql://u@h/db"))
                    .options.contains(QStringLiteral("connect_timeout=%1").arg(kDefaultConnectTimeoutSeconds)));
    const QString own = parsePostgresUrl(QStringLiteral("postgresql://u@h/db?connect_timeout=3")).options;
    EXPECT_EQ(own, QStringLiteral("connect_timeout='3'"));

    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 4), 0);  // the kernel accepts; nobody ever answers
    socklen_t length = sizeof address;
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(
        Connection(QStringLiteral("postgresql://u@127.0.0.1:%1/x?connect_timeout=2").arg(ntohs(address.sin_port))),
        DbError);
    EXPECT_LT(timer.elapsed(), 8000);
    close(silent);
}

// What the process writes on its error stream while an action runs.
QString stderrOf(const std::function<void()>& action)
{
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    file.seek(0);
    return QString::fromUtf8(file.readAll());
}

// A backend killed under a connection: the next statement fails with the
// server's reason, and nothing else is printed (no notice, no driver lines
// about the prepared statements it took along).
TEST(PostgresConnection, AKilledBackendFailsWithOneMessageAndPrintsNothing)
{
    zemor::test::FreshDatabase fresh(zemor::test::Backend::PostgreSQL);
    QString message;
    const QString printed = stderrOf([&] {
        Connection killer(fresh.url());
        auto connection = std::make_unique<Connection>(fresh.url());
        {
            QSqlQuery first(connection->qt());
            ASSERT_TRUE(first.prepare(QStringLiteral("select pg_backend_pid() where 1 = ?")));
            first.addBindValue(1);
            ASSERT_TRUE(first.exec() && first.next());
            const int pid = first.value(0).toInt();
            killer.exec(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
            QSqlQuery second(connection->qt());
            try {
                if (!second.prepare(QStringLiteral("select 2 where 1 = ?"))) connection->fail(second.lastError());
                second.addBindValue(1);
                if (!second.exec()) connection->fail(second.lastError());
                ADD_FAILURE() << "a statement ran on a killed backend";
            } catch (const DbError& error) {
                message = error.message();
            }
        }
        connection.reset();
    });
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains(u'\n')) << message.toStdString();
    EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();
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
