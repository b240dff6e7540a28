#include <gtest/gtest.h>

#include "zemor/db/database.h"
#include "zemor/db/dialect.h"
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

}  // namespace

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(TemporaryTables);
