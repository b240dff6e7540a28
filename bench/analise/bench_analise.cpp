// What the balance and the checks add to a run to PDF: the same run with and
// without them, alternated round by round so that both see the same machine.
//   zemor-demo-db --scale large --end-date 2026-12-15 --url sqlite:/tmp/plant-large
//   ZEMOR_BENCH_URL=sqlite:/tmp/plant-large bench_analise
// Optional: ZEMOR_BENCH_INICIO, ZEMOR_BENCH_FIM, ZEMOR_BENCH_EMPRESA, ZEMOR_BENCH_RODADAS.
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "zemor/bench/medida.h"
#include "zemor/desossa/execucao/pedido_relatorio.h"

namespace {

void pdf(const zemor::desossa::FiltrosRelatorio& f, bool analise, const QString& arquivo)
{
    zemor::desossa::PedidoRelatorio p;
    p.filtros = f;
    p.secoes.analise = analise;
    p.destinos.pdf = arquivo;
    zemor::desossa::executaRelatorio(p);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    {
        const ConexaoPlanta conexao(urlDaPlanta());
        const zemor::desossa::FiltrosRelatorio f = filtrosDaPlanta();
        const int rodadas = variavel("ZEMOR_BENCH_RODADAS", "5").toInt();
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
        pdf(f, true, arquivo);  // warms the caches of both

        std::vector<double> semW, semC, comW, comC;
        for (int r = 0; r < rodadas; ++r) {
            // Which goes first alternates too.
            Medida sem, com;
            if (r % 2 == 0) {
                sem = mede([&] { pdf(f, false, arquivo); });
                com = mede([&] { pdf(f, true, arquivo); });
            } else {
                com = mede([&] { pdf(f, true, arquivo); });
                sem = mede([&] { pdf(f, false, arquivo); });
            }
            std::printf("round %d: without %.0f/%.0f  with %.0f/%.0f  (wall/cpu ms)\n", r + 1, sem.wall, sem.cpu,
                        com.wall, com.cpu);
            semW.push_back(sem.wall), semC.push_back(sem.cpu), comW.push_back(com.wall), comC.push_back(com.cpu);
        }
        std::printf("median: without %.0f/%.0f  with %.0f/%.0f (wall/cpu ms)\n", mediana(semW), mediana(semC),
                    mediana(comW), mediana(comC));
        std::printf("with/without: wall %.3f cpu %.3f (target at most 1.15)\n", mediana(comW) / mediana(semW),
                    mediana(comC) / mediana(semC));
    }
    return 0;
}
