/*
 * Checks the host schema on both backends: that it can be created only once, that rows of the key
 * table zemor.clausula_in are private to a connection, and that dual gives one row. The fixture
 * supplies a database that already has the schema, so creating it again is an error. Where
 * isolation matters, a test opens a second connection to the same database and compares what each
 * one reads.
 */
#include <gtest/gtest.h>

#include "sql_helpers.h"
#include "zemor/host/schema.h"
#include "zemor/test/host_database_test.h"

namespace zemor::test {
namespace {

class HostSchemaTest : public HostDatabaseTest {};

TEST_P(HostSchemaTest, CreatingItAgainFailsWithOneClearMessageAndChangesNothing)
{
    // The 7 marks the existing row: a second creation that rebuilt or reset the table would lose
    // it.
    run(connection(), QStringLiteral("UPDATE zemor.configuracao_servidor SET deslocamento_minutos = 7"));
    try {
        host::createHostSchema(connection());
        FAIL() << "a second creation must fail";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O banco de dados já contém o esquema do host; nada foi criado."));
    }
    EXPECT_EQ(scalar(connection(), QStringLiteral("SELECT deslocamento_minutos FROM zemor.configuracao_servidor"))
                  .toLongLong(),
              7);
}

TEST_P(HostSchemaTest, KeyTableRowsAreSeenOnlyByTheConnectionThatWroteThem)
{
    auto other = openConnection();
    const QString insert = QStringLiteral("INSERT INTO zemor.clausula_in (chave, numero) VALUES (?, ?)");
    // Both connections use key 1. The two equal rows must both be kept, so this side reads count 2
    // with 10 as lowest and highest; a leaked 20 would change the count and the highest.
    run(connection(), insert, {1, 10});
    run(connection(), insert, {1, 10});
    run(connection(), insert, {2, 30});
    run(*other, insert, {1, 20});

    const QString key1 =
        QStringLiteral("SELECT count(*), min(numero), max(numero) FROM zemor.clausula_in WHERE chave = 1");
    {
        QSqlQuery mine = run(connection(), key1);
        ASSERT_TRUE(mine.next());
        EXPECT_EQ(mine.value(0).toLongLong(), 2);
        EXPECT_EQ(mine.value(1).toLongLong(), 10);
        EXPECT_EQ(mine.value(2).toLongLong(), 10);
    }  // an SQLite reader left open would hold the other connection's write

    // This removes the other connection's only row; the two rows written here under the same key
    // must remain.
    run(*other, QStringLiteral("DELETE FROM zemor.clausula_in WHERE chave = 1"));
    EXPECT_EQ(scalar(*other, QStringLiteral("SELECT count(*) FROM zemor.clausula_in")).toLongLong(), 0);
    EXPECT_EQ(
        scalar(connection(), QStringLiteral("SELECT count(*) FROM zemor.clausula_in WHERE chave = 1")).toLongLong(), 2);

    run(connection(), QStringLiteral("DELETE FROM zemor.clausula_in WHERE chave = 1"));
    EXPECT_EQ(scalar(connection(), QStringLiteral("SELECT count(*) FROM zemor.clausula_in")).toLongLong(), 1)
        << "only key 1 goes, the key 2 row stays";
}

TEST_P(HostSchemaTest, KeyTableTakesDatesAndTextsAndDualHasOneRowOnEveryConnection)
{
    // Each insert fills one value column and leaves the other null, so IS NOT NULL picks out its
    // row below.
    run(connection(), QStringLiteral("INSERT INTO zemor.clausula_in (chave, data) VALUES (3, ?)"),
        {QStringLiteral("2024-05-06 00:00:00")});
    run(connection(), QStringLiteral("INSERT INTO zemor.clausula_in (chave, caracter) VALUES (3, ?)"),
        {QStringLiteral("Ação")});
    EXPECT_EQ(
        asDateTime(scalar(connection(), QStringLiteral("SELECT data FROM zemor.clausula_in WHERE data IS NOT NULL"))),
        QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    EXPECT_EQ(scalar(connection(), QStringLiteral("SELECT caracter FROM zemor.clausula_in WHERE caracter IS NOT NULL"))
                  .toString(),
              QStringLiteral("Ação"));
    auto other = openConnection();
    EXPECT_EQ(scalar(*other, QStringLiteral("SELECT count(*) FROM dual")).toLongLong(), 1);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(HostSchemaTest);

}  // namespace
}  // namespace zemor::test
