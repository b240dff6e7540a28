// Opening "Origem do valor" on a prepared run of a demo plant: what the
// dialog reads at the click (the orders of the figure, the first order's lots
// and weighings) for the largest raw-material row, the largest output
// product, its group and the family's raw-material total. Also the fill's
// time and the model's size, with and without what the items' sources cost
// (their share of the page model), for the fill's budget.
//   zemor-demo-db --scale large --end-date 2026-12-15 --url sqlite:/tmp/plant-large
//   ZEMOR_BENCH_URL=sqlite:/tmp/plant-large bench_detalhe
// Optional: ZEMOR_BENCH_INICIO, ZEMOR_BENCH_FIM, ZEMOR_BENCH_EMPRESA, ZEMOR_BENCH_RODADAS.
#include <QGuiApplication>

#include <cstdio>
#include <vector>

#include "zemor/bench/medida.h"
#include "zemor/desossa/detalhe/origem_valor.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"

namespace {

using namespace zemor::desossa;

// What the dialog does when it opens; the orders' share of it in `ordensMs`.
void abre(const FiltrosRelatorio& f, const FiguraDetalhe& figura, double& ordensMs)
{
    OrigemValor origem(f, figura);
    qlonglong ordem = 0;
    ordensMs = mede([&] {
        zemor::db::Query& ordens = origem.abre(NivelDetalhe::Ordens);
        if (ordens.rowCount() > 0) ordem = ordens.valueAt(0, ordens.fieldIndex(QStringLiteral("ORDEM"))).toLongLong();
    }).wall;
    if (ordem == 0) return;
    OrigemValor daOrdem(f, figura);
    daOrdem.abre(NivelDetalhe::Lotes, ordem);
    daOrdem.abre(NivelDetalhe::Pesagens, ordem);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    {
        const ConexaoPlanta conexao(urlDaPlanta());
        PedidoRelatorio pedido;
        pedido.filtros = filtrosDaPlanta();
        const int rodadas = variavel("ZEMOR_BENCH_RODADAS", "5").toInt();
        ExecucaoRelatorio execucao;
        execucao.executa(pedido);

        // The fill, and what the sources add to its model.
        zemor::report::PageModel paginas;
        std::vector<double> fills;
        for (int r = 0; r < rodadas; ++r) fills.push_back(mede([&] { paginas = execucao.paginas(); }).wall);
        size_t itens = 0;
        for (const auto& p : paginas.pages) itens += p.items.size();
        std::printf("pages %d, items %zu, walks %zu; fill median %.0f ms; sources %zu bytes of %zu per item\n",
                    paginas.pageCount(), itens, paginas.dataSets.size(), mediana(fills),
                    sizeof(zemor::report::ItemSource), sizeof(zemor::report::PageItem));

        // The biggest figures of each kind.
        std::vector<std::pair<const char*, FiguraDetalhe>> figuras;
        double maiorMp = -1, maiorSaida = -1;
        FiguraDetalhe linhaMp, produto;
        execucao.percorreConjuntos([&](const ConjuntoDados& c) {
            zemor::db::Query& q = c.consulta;
            const auto v = [&q](int r, const char* campo) { return q.valueAt(r, q.fieldIndex(QString::fromLatin1(campo))); };
            for (int r = 0; r < q.rowCount(); ++r) {
                const double peso = v(r, "PESO").toDouble();
                if (c.numero == 0 && peso > maiorMp) {
                    maiorMp = peso;
                    linhaMp = FiguraDetalhe{};
                    linhaMp.lado = LadoFigura::MateriaPrima;
                    linhaMp.codigoFamilia = v(r, "CODIGO_FAMILIA").toLongLong();
                    linhaMp.operacao = v(r, "OPERACAO").toString();
                    linhaMp.codigoProduto = v(r, "CODIGO_PRODUTO").toLongLong();
                    linhaMp.procedencia = v(r, "PROCEDENCIA").toString();
                    linhaMp.classificacao = v(r, "CLASSIFICACAO").toString();
                    linhaMp.soEstaOperacao = true;
                } else if (c.numero > 0 && peso > maiorSaida && v(r, "ORDENA_GRUPO").toLongLong() == 0) {
                    maiorSaida = peso;
                    produto = FiguraDetalhe{};
                    produto.codigoFamilia = c.codigoFamilia;
                    produto.operacao = c.operacao;
                    produto.codigoProduto = v(r, "CODIGO_PRODUTO").toLongLong();
                    produto.idGrupo = v(r, "ID_GRUPO").toLongLong();
                }
            }
        });
        FiguraDetalhe grupo = produto;
        grupo.codigoProduto = 0;
        produto.idGrupo = 0;
        FiguraDetalhe familia;
        familia.lado = LadoFigura::MateriaPrima;
        familia.codigoFamilia = linhaMp.codigoFamilia;
        familia.operacao = linhaMp.operacao;
        figuras = {{"raw-material row", linhaMp}, {"output product", produto}, {"output group", grupo},
                   {"family raw total", familia}};

        for (const auto& [nome, figura] : figuras) {
            std::vector<double> tempos, ordens;
            for (int r = 0; r < rodadas; ++r) {
                double o = 0;
                tempos.push_back(mede([&] { abre(execucao.filtros(), figura, o); }).wall);
                ordens.push_back(o);
            }
            std::printf("%-18s open median %.0f ms (orders %.0f ms), max %.0f ms\n", nome, mediana(tempos),
                        mediana(ordens), *std::max_element(tempos.begin(), tempos.end()));
        }
        execucao.fechaConsultas();
        std::printf("peak resident memory %.0f MB\n", picoMb());
    }
    return 0;
}
