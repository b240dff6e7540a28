#include <gtest/gtest.h>

#include "zemor/db/database.h"
#include "zemor/db/dialect.h"
#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/test/database_test.h"

using namespace zemor::db;

namespace {

class TemporaryTables : public zemor::test::DatabaseTest {};

qlonglong count(const QString& table)
{
    Query q;
    q.setSql(QStringLiteral("select count(*) from ") + table);
    q.open();
    return q.value(0).toLongLong();
}

void execute(const QString& sql)
{
    Query q;
    q.setSql(sql);
    q.execute();
}

// The second fill replaces the first one's rows, and a permanent table of the
// same name is neither read nor written.
TEST_P(TemporaryTables, RefillReplacesTheRowsAndLeavesAPermanentNamesakeAlone)
{
    attachDatabase();
    const QString permanente = backend() == zemor::test::Backend::SQLite ? QStringLiteral("main.zemor_t_execucao")
                                                                         : QStringLiteral("public.zemor_t_execucao");
    execute(QStringLiteral("create table %1 (n integer)").arg(permanente));
    execute(QStringLiteral("insert into %1 (n) values (7)").arg(permanente));

    fillTemporaryTable(moduleDatabaseName(), QStringLiteral("zemor_t_execucao"),
                       QStringLiteral("select 1 as n union all select 2"));
    EXPECT_EQ(count(QStringLiteral("zemor_t_execucao")), 2);

    fillTemporaryTable(moduleDatabaseName(), QStringLiteral("zemor_t_execucao"), QStringLiteral("select 3 as n"));
    EXPECT_EQ(count(QStringLiteral("zemor_t_execucao")), 1);
    EXPECT_EQ(count(permanente), 1);

    Query q;
    q.setSql(QStringLiteral("select n from zemor_t_execucao"));
    q.open();
    EXPECT_EQ(q.value(0).toLongLong(), 3);
}

// The server runs its own form of the select, when created and when refilled;
// SQLite, which has no lateral join, runs the portable one.
TEST_P(TemporaryTables, TheServerRunsItsOwnFormOfTheSelect)
{
    attachDatabase();
    const QString portavel = QStringLiteral("select 1 as n");
    const QString servidor =
        QStringLiteral("select k.n from (select 2 as m) o cross join lateral (select o.m as n union all select o.m) k");
    const qlonglong esperadas = backend() == zemor::test::Backend::PostgreSQL ? 2 : 1;
    for (int vez = 0; vez < 2; ++vez) {
        fillTemporaryTable(moduleDatabaseName(), QStringLiteral("zemor_t_motor"), portavel, servidor);
        EXPECT_EQ(count(QStringLiteral("zemor_t_motor")), esperadas) << "vez " << vez;
    }
}

// A table with a key of its own is created by its own statement once, then
// only emptied: the key holds on the second filling as on the first, and a
// permanent table of the same name keeps its rows.
TEST_P(TemporaryTables, AKeyedTableIsCreatedOnceThenEmptied)
{
    attachDatabase();
    const QString permanente = backend() == zemor::test::Backend::SQLite ? QStringLiteral("main.zemor_t_chave")
                                                                         : QStringLiteral("public.zemor_t_chave");
    execute(QStringLiteral("create table %1 (n integer)").arg(permanente));
    execute(QStringLiteral("insert into %1 (n) values (7)").arg(permanente));
    const QString cria = QStringLiteral("create temporary table zemor_t_chave (n integer primary key)");
    for (int vez = 0; vez < 2; ++vez) {
        const QString tabela = emptyTemporaryTable(moduleDatabaseName(), QStringLiteral("zemor_t_chave"), cria);
        EXPECT_EQ(count(tabela), 0) << "vez " << vez;
        execute(QStringLiteral("insert into %1 (n) values (1), (2)").arg(tabela));
        EXPECT_THROW(execute(QStringLiteral("insert into %1 (n) values (1)").arg(tabela)), DbError) << "vez " << vez;
        refreshTemporaryTableStatistics(moduleDatabaseName(), tabela);
        EXPECT_EQ(count(tabela), 2) << "vez " << vez;
    }
    EXPECT_EQ(count(permanente), 1);
}

}  // namespace

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(TemporaryTables);
