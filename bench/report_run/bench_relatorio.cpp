// The whole deboning-yield report run on a demo plant, against its floor: the
// two bare scan-aggregate statements over the same orders (weighings summed by
// family, operation and product; produced lots summed the same way), which no
// report over this data can beat. Rounds alternate floor and run so that one
// round's figures are comparable. Prints CPU (this process) and wall time per
// phase, the 22-days / 11-days ratio and the peak resident memory.
//   zemor-demo-db --scale large --end-date 2026-12-15 --url sqlite:/tmp/plant-large
//   ZEMOR_BENCH_URL=sqlite:/tmp/plant-large bench_relatorio
// Optional: ZEMOR_BENCH_INICIO, ZEMOR_BENCH_METADE (first day of the last half),
// ZEMOR_BENCH_FIM, ZEMOR_BENCH_EMPRESA, ZEMOR_BENCH_RODADAS.
#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "zemor/bench/medida.h"
#include "zemor/db/query.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/report/renderers.h"

namespace {

using zemor::desossa::ExecucaoRelatorio;
using zemor::desossa::FiltrosRelatorio;

// The floor: what every report over these orders must at least read and add up.
const char* const pisoPesagens = R"sql(select f.codigo_familia, op.operacao, p.sequencial_produto, count(*), sum(p.peso)
  from zemor_pec.pesagem_desossa p
  join zemor_pcp.ordem_producao o on o.id_ordem_producao = p.id_ordem_producao
  join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = o.id_tabela_pcp
  join zemor_pcp.familia f on f.id_familia = op.id_familia
 where op.id_tabela_pcp in (select i.numero from zemor.clausula_in i where i.chave = 1)
 group by f.codigo_familia, op.operacao, p.sequencial_produto)sql";
const char* const pisoLotes =
    R"sql(select f.codigo_familia, op.operacao, le.sequencial_produto, count(*), sum(le.quantidade), sum(le.peso)
  from zemor_pcp.lote_entrada le
  join zemor_pcp.tabela_pcp op on op.id_tabela_pcp = le.id_tabela_pcp
  join zemor_pcp.familia f on f.id_familia = op.id_familia
 where op.id_tabela_pcp in (select i.numero from zemor.clausula_in i where i.chave = 1)
 group by f.codigo_familia, op.operacao, le.sequencial_produto)sql";

void piso(const FiltrosRelatorio& f)
{
    zemor::desossa::PreparaOrdensProducao(f);
    for (const char* sql : {pisoPesagens, pisoLotes}) {
        zemor::db::Query q;
        q.setSql(QString::fromUtf8(sql));
        q.open();
    }
}

zemor::desossa::PedidoRelatorio pedido(const FiltrosRelatorio& f, const QString& pdf = QString())
{
    zemor::desossa::PedidoRelatorio p;
    p.filtros = f;
    p.destinos.pdf = pdf;
    return p;
}

// The data side: the run prepared, every data set opened as the report opens it.
void dados(const FiltrosRelatorio& f)
{
    ExecucaoRelatorio execucao;
    execucao.executa(pedido(f));
    execucao.percorreConjuntos([](const zemor::desossa::ConjuntoDados&) {});
    execucao.fechaConsultas();
}

void pdf(const FiltrosRelatorio& f, const QString& arquivo)
{
    zemor::desossa::executaRelatorio(pedido(f, arquivo));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    {
        const ConexaoPlanta conexao(urlDaPlanta());
        const FiltrosRelatorio todos = filtrosDaPlanta();
        FiltrosRelatorio metade = todos;
        metade.dataMovimento = QDate::fromString(variavel("ZEMOR_BENCH_METADE", "2026-12-03"), Qt::ISODate);
        const int rodadas = variavel("ZEMOR_BENCH_RODADAS", "3").toInt();
        QTemporaryDir pasta;

        // Once, outside the rounds: the pages, and the first page's image after them.
        {
            ExecucaoRelatorio execucao;
            execucao.executa(pedido(todos));
            zemor::report::PageModel paginas;
            const Medida fill = mede([&] { paginas = execucao.paginas(); });
            const Medida imagem = mede([&] { (void)zemor::report::renderPageImage(paginas, 0, 1.0); });
            std::printf("pages %d; fill (output queries included) wall %.0f ms cpu %.0f ms; first page image %.0f ms\n",
                        paginas.pageCount(), fill.wall, fill.cpu, imagem.wall);
        }

        std::vector<double> pisoW, pisoC, dadosW, dadosC, pdfW, pdfC, metadeW, metadeC;
        for (int r = 0; r < rodadas; ++r) {
            const Medida p = mede([&] { piso(todos); });
            const Medida d = mede([&] { dados(todos); });
            const Medida t = mede([&] { pdf(todos, pasta.filePath(QStringLiteral("r.pdf"))); });
            const Medida m = mede([&] { pdf(metade, pasta.filePath(QStringLiteral("m.pdf"))); });
            std::printf("round %d: floor %.0f/%.0f  data %.0f/%.0f  pdf 22 days %.0f/%.0f  pdf 11 days %.0f/%.0f"
                        "  (wall/cpu ms)\n",
                        r + 1, p.wall, p.cpu, d.wall, d.cpu, t.wall, t.cpu, m.wall, m.cpu);
            pisoW.push_back(p.wall), pisoC.push_back(p.cpu), dadosW.push_back(d.wall), dadosC.push_back(d.cpu);
            pdfW.push_back(t.wall), pdfC.push_back(t.cpu), metadeW.push_back(m.wall), metadeC.push_back(m.cpu);
        }
        std::printf("median: floor %.0f/%.0f  data %.0f/%.0f  pdf %.0f/%.0f  pdf 11 days %.0f/%.0f (wall/cpu ms)\n",
                    mediana(pisoW), mediana(pisoC), mediana(dadosW), mediana(dadosC), mediana(pdfW), mediana(pdfC),
                    mediana(metadeW), mediana(metadeC));
        std::printf("ratios: pdf/floor cpu %.2f wall %.2f; data/floor cpu %.2f wall %.2f; 22/11 days wall %.2f\n",
                    mediana(pdfC) / mediana(pisoC), mediana(pdfW) / mediana(pisoW), mediana(dadosC) / mediana(pisoC),
                    mediana(dadosW) / mediana(pisoW), mediana(pdfW) / mediana(metadeW));
        std::printf("peak resident memory %.0f MB\n", picoMb());
    }
    return 0;
}
