// The report's data side on a demo plant: the main query alone, and a full
// run (preparation, main query, the output of every family and operation).
// The plant comes from zemor-demo-db; point ZEMOR_BENCH_URL at it, e.g.
//   zemor-demo-db --scale large --url sqlite:/tmp/plant-large
//   ZEMOR_BENCH_URL=sqlite:/tmp/plant-large ZEMOR_BENCH_INICIO=2024-03-01
//   ZEMOR_BENCH_FIM=2024-03-22 ZEMOR_BENCH_EMPRESA=1 bench_dados_relatorio
// (all on one command line)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSet>


#include "zemor/bench/medida.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"

namespace {

using zemor::desossa::ConsultasRelatorio;
using zemor::desossa::FiltrosRelatorio;

FiltrosRelatorio filtrosDoAmbiente(bool contrato)
{
    FiltrosRelatorio f = filtrosDaPlanta();
    f.quebraContratoVendaExportacao = contrato;
    return f;
}

int saidas(ConsultasRelatorio& consultas, const FiltrosRelatorio& f)
{
    zemor::db::Query& principal = consultas.Q_Relatorio();
    QSet<QString> vistos;
    int linhas = 0;
    for (int r = 0; r < principal.rowCount(); ++r) {
        principal.setRecNo(r);
        const QString chave =
            principal.value("OPERACAO").toString() + u'|' + principal.value("CODIGO_FAMILIA").toString();
        if (vistos.contains(chave)) continue;
        vistos.insert(chave);
        consultas.AbreSubRelatorio(f);
        linhas += consultas.subRelatorioAtivo(f).rowCount();
    }
    return linhas;
}

void ConsultaPrincipal(benchmark::State& state)
{
    const FiltrosRelatorio f = filtrosDoAmbiente(false);
    zemor::desossa::PreparaOrdensProducao(f);
    ConsultasRelatorio consultas;
    for (auto _ : state) {
        consultas.abreRelatorio(f);
        benchmark::DoNotOptimize(consultas.Q_Relatorio().rowCount());
    }
    state.counters["linhas"] = consultas.Q_Relatorio().rowCount();
}

void ExecucaoCompleta(benchmark::State& state)
{
    const FiltrosRelatorio f = filtrosDoAmbiente(state.range(0) != 0);
    int linhas = 0;
    for (auto _ : state) {
        ConsultasRelatorio consultas;
        zemor::desossa::PreparaOrdensProducao(f);
        consultas.abreRelatorio(f);
        linhas = saidas(consultas, f);
        consultas.fechaConsultas();
    }
    state.counters["linhas_saida"] = linhas;
}

BENCHMARK(ConsultaPrincipal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExecucaoCompleta)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ConexaoPlanta conexao(urlDaPlanta());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
