// The production-order box with 10,000 lines written into the key table, as a
// run does before its queries. Target: under 0.5 s on SQLite. PostgreSQL runs
// too when ZEMOR_TEST_PG_URL is set.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>

#include <memory>

#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/host/schema.h"
#include "zemor/host/server_routines.h"
#include "zemor/test/fresh_database.h"

namespace {

using zemor::test::Backend;

// Times turning a newline-separated list of order numbers into key rows, on a new database with
// the host schema for each call of the benchmark function. The list and the schema are made before
// the timed loop, and the row count is checked after it, so neither weighs on the figure. SQLite
// is registered statically, PostgreSQL from main.
QString listaDeOrdens(int quantas)
{
    QStringList linhas;
    for (int i = 0; i < quantas; ++i) linhas << QString::number(100000 + i);
    return linhas.join(u'\n');
}

void gravaOrdens(benchmark::State& state, Backend backend)
{
    zemor::host::installServerRoutines();
    zemor::test::FreshDatabase fresh(backend);
    {
        zemor::db::Connection c(fresh.url());
        zemor::host::createHostSchema(c);
    }
    zemor::db::Database banco(QStringLiteral("Data_Base"));
    banco.setParams({QStringLiteral("SERVER NAME=") + fresh.url()});
    const QString ordens = listaDeOrdens(int(state.range(0)));
    // Each iteration writes the same list again, so a repeated write has to replace the earlier
    // rows: after five iterations the count below must still be 10000, not 50000.
    for (auto _ : state) zemor::desossa::GravaOrdensProducao(ordens);

    zemor::db::Query conta;
    conta.setSql(QStringLiteral("select count(*) from zemor.clausula_in where chave = 1"));
    conta.open();
    if (conta.value(0).toLongLong() != state.range(0)) state.SkipWithError("wrong number of key rows");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK_CAPTURE(gravaOrdens, SQLite, Backend::SQLite)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Registration has to come before RunSpecifiedBenchmarks, which runs what is registered by
    // then.
    if (!qEnvironmentVariableIsEmpty("ZEMOR_TEST_PG_URL"))
        benchmark::RegisterBenchmark("gravaOrdens/PostgreSQL", gravaOrdens, Backend::PostgreSQL)
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
