/*
 * Times reads through Query with Google Benchmark: a whole table opened at once, and one prepared
 * aggregate opened again with new bounds. Both take their table from a shared map that fills an
 * entry at its first use, before the timed loop starts. The SQLite runs are registered statically
 * and the PostgreSQL ones in main, which empties the map before it returns.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>

#include <map>
#include <memory>

#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/test/fresh_database.h"

using namespace zemor::db;
using zemor::test::Backend;

namespace {

// One database per backend and row count, filled once.
struct Fixture {
    // Members are destroyed in reverse order, so the Database goes before the FreshDatabase whose
    // url it was given.
    std::unique_ptr<zemor::test::FreshDatabase> fresh;
    std::unique_ptr<Database> database;
};

std::map<std::pair<int, int>, Fixture>& fixtures()
{
    static std::map<std::pair<int, int>, Fixture> all;
    return all;
}

Fixture& fixture(Backend backend, int rows)
{
    // The first call for a key inserts an empty entry; a non-null fresh marks it as taken.
    // References into a std::map stay valid when other sizes are added later.
    Fixture& f = fixtures()[{int(backend), rows}];
    if (f.fresh) return f;
    f.fresh = std::make_unique<zemor::test::FreshDatabase>(backend);
    const QString name = QStringLiteral("bench_%1_%2").arg(int(backend)).arg(rows);
    f.database = std::make_unique<Database>(name);
    f.database->setParams({QStringLiteral("SERVER NAME=") + f.fresh->url()});
    Connection& c = f.database->connection();
    c.exec(QStringLiteral("create table zemor.caixa (id integer, familia integer, peso numeric(12,3),"
                          " produto varchar(60), data_producao date, pesagem timestamp)"));
    // One transaction around all the inserts: without it SQLite would commit every row by itself,
    // and filling 100000 rows would be very slow.
    c.begin();
    Query insert(name);
    insert.setSql(QStringLiteral("insert into zemor.caixa values (:id, :familia, :peso, :produto, :data, :pesagem)"));
    const QDateTime start(QDate(2024, 3, 1), QTime(6, 0));
    for (int i = 0; i < rows; ++i) {
        // The values cycle with the row number: row 1234 gets familia 14, peso 10.234, "Produto
        // 234" and the date 2024-03-05.
        insert.bindInt(QStringLiteral("id"), i);
        insert.bindInt(QStringLiteral("familia"), i % 20);
        insert.bindNumber(QStringLiteral("peso"), 10.0 + (i % 1000) / 1000.0);
        insert.bindText(QStringLiteral("produto"), QStringLiteral("Produto %1").arg(i % 500));
        insert.bindDate(QStringLiteral("data"), start.date().addDays(i % 30));
        insert.bindDateTime(QStringLiteral("pesagem"), start.addSecs(i * 7));
        insert.execute();
    }
    c.commit();
    return f;
}

void openAll(benchmark::State& state, Backend backend)
{
    const int rows = int(state.range(0));
    Fixture& f = fixture(backend, rows);
    Query query(f.database->databaseName());
    query.setSql(QStringLiteral(
        "select id, familia, peso, produto, data_producao, pesagem from zemor.caixa where familia >= :f"));
    // familia runs from 0 to 19, so this bound keeps every row and the item count below can use
    // rows.
    query.bindInt(QStringLiteral("f"), 0);
    for (auto _ : state) {
        query.open();
        benchmark::DoNotOptimize(query.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void reopenPrepared(benchmark::State& state, Backend backend)
{
    // The same key as the smaller openAll run, so the two share one table.
    Fixture& f = fixture(backend, 10000);
    Query query(f.database->databaseName());
    query.setSql(QStringLiteral("select sum(peso) peso, count(*) n from zemor.caixa where id between :de and :ate"));
    query.prepare();
    int i = 0;
    for (auto _ : state) {
        // Starts run from 0 to 8999, so the last range ends at 9049, inside the 10000 ids. Both
        // bounds are included: each pass sums 51 rows.
        query.bindInt(QStringLiteral("de"), i % 9000);
        query.bindInt(QStringLiteral("ate"), i % 9000 + 50);
        query.open();
        benchmark::DoNotOptimize(query.value(0));
        ++i;
    }
}

}  // namespace

BENCHMARK_CAPTURE(openAll, SQLite, Backend::SQLite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reopenPrepared, SQLite, Backend::SQLite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsEmpty("ZEMOR_TEST_PG_URL")) {
        // Registration has to come before RunSpecifiedBenchmarks, which runs what is registered by
        // then.
        benchmark::RegisterBenchmark("openAll/PostgreSQL", openAll, Backend::PostgreSQL)
            ->Arg(10000)
            ->Arg(100000)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("reopenPrepared/PostgreSQL", reopenPrepared, Backend::PostgreSQL)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixtures().clear();  // while QtSql is still there
    return 0;
}
