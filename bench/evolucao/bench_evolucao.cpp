// What the comparison and the trend add to a report run on a demo plant: a
// one-week run to PDF, the same run with the comparison with the week before,
// and with a 12-week trend, in alternating rounds so that one round's figures
// are comparable. Prints wall and CPU time (this process) per run and the
// ratios of the medians.
//   zemor-demo-db --scale large --end-date 2026-12-15 --url sqlite:/tmp/plant-large
//   ZEMOR_BENCH_URL=sqlite:/tmp/plant-large bench_evolucao
// Optional: ZEMOR_BENCH_FIM (the week's last day), ZEMOR_BENCH_EMPRESA,
// ZEMOR_BENCH_RODADAS, ZEMOR_BENCH_PERIODOS (12).
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "zemor/bench/medida.h"
#include "zemor/desossa/execucao/pedido_relatorio.h"

namespace {

using zemor::desossa::FiltrosRelatorio;
using zemor::desossa::PedidoRelatorio;

PedidoRelatorio pedido(const FiltrosRelatorio& f, const QString& pdf)
{
    PedidoRelatorio p;
    p.filtros = f;
    p.destinos.pdf = pdf;
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    {
        const ConexaoPlanta conexao(urlDaPlanta());
        FiltrosRelatorio semana = filtrosDaPlanta();
        semana.dataMovimento = semana.dataMovimentoFinal.addDays(1 - semana.dataMovimentoFinal.dayOfWeek());
        const int rodadas = variavel("ZEMOR_BENCH_RODADAS", "3").toInt();
        const int periodos = variavel("ZEMOR_BENCH_PERIODOS", "12").toInt();
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));

        PedidoRelatorio so = pedido(semana, arquivo);
        PedidoRelatorio comparacao = so;
        comparacao.secoes.comparacao = zemor::desossa::ComparacaoPedida{};
        PedidoRelatorio tendencia = so;
        tendencia.secoes.tendencia = zemor::desossa::TendenciaPedida{periodos, zemor::desossa::UnidadePeriodo::Semana};

        std::vector<double> soW, soC, compW, compC, tendW, tendC;
        for (int r = 0; r < rodadas; ++r) {
            const Medida a = mede([&] { zemor::desossa::executaRelatorio(so); });
            const Medida b = mede([&] { zemor::desossa::executaRelatorio(comparacao); });
            const Medida c = mede([&] { zemor::desossa::executaRelatorio(tendencia); });
            std::printf(
                "round %d: week %.0f/%.0f  with comparison %.0f/%.0f  with %d-week trend %.0f/%.0f (wall/cpu ms)\n",
                r + 1, a.wall, a.cpu, b.wall, b.cpu, periodos, c.wall, c.cpu);
            soW.push_back(a.wall), soC.push_back(a.cpu), compW.push_back(b.wall), compC.push_back(b.cpu);
            tendW.push_back(c.wall), tendC.push_back(c.cpu);
        }
        std::printf("ratios (medians, wall / cpu): comparison %.2f / %.2f (target 2); trend %.2f / %.2f (target 3)\n",
                    mediana(compW) / mediana(soW), mediana(compC) / mediana(soC), mediana(tendW) / mediana(soW),
                    mediana(tendC) / mediana(soC));
        std::printf("peak resident memory %.0f MB\n", picoMb());
    }
    return 0;
}
