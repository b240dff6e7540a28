// Opening "Origem do valor" on a prepared run of a demo plant: what the
// dialog reads at the click (the orders of the figure, the first order's lots
// and weighings), level by level, for the largest figure of each kind that
// opens, the band calculation's (a standard or complementary group, the
// by-products' line) among them. Also the fill's time and the items' size.
//   zemor-demo-db --scale large --end-date 2026-12-15 --url sqlite:/tmp/plant-large
//   ZEMOR_BENCH_URL=sqlite:/tmp/plant-large bench_detalhe
// Optional: ZEMOR_BENCH_INICIO, ZEMOR_BENCH_FIM, ZEMOR_BENCH_EMPRESA, ZEMOR_BENCH_RODADAS;
// ZEMOR_BENCH_CONTRATO=1 runs the output broken by export sales order and
// opens its figures (a product row by its reference and client);
// ZEMOR_BENCH_PLANO="output parent" (a figure's name below) prints the plans of
// the output's orders and lots statements for that figure instead (those of
// the contract layout under ZEMOR_BENCH_CONTRATO); with ZEMOR_BENCH_SQL=file it
// times the statement in the file on that figure instead, for every order and
// for its first (ZEMOR_BENCH_RODADAS times each, ZEMOR_BENCH_LINHAS=1 prints
// the first round's rows), so that a rewrite is weighed against the statement
// in place in the same minutes. The file may include resources ("@inclui").
#include <QApplication>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "zemor/bench/medida.h"
#include "zemor/desossa/bandas/pesos_calculados.h"
#include "zemor/desossa/detalhe/dialogo_origem_valor.h"
#include "zemor/desossa/detalhe/origem_valor.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/queries/consultas_relatorio.h"

namespace {

using namespace zemor::desossa;

// One opening of the dialog, level by level: the figure's orders, then the
// first order's lots and weighings (each dialog prepares its own statements).
struct Abertura {
    double ordens = 0, lotes = 0, pesagens = 0;
    double total() const { return ordens + lotes + pesagens; }
};

// An output statement's text with the figure's values written in (an
// EXPLAIN cannot be prepared): `texto` may name resources to include.
QString comValores(const FiltrosRelatorio& f, const FiguraDetalhe& figura, QString texto, qlonglong ordem)
{
    QVariantMap v;
    v[QStringLiteral("data_movimento")] = f.dataMovimento.toString(Qt::ISODate);
    v[QStringLiteral("data_movimento_final")] = f.dataMovimentoFinal.toString(Qt::ISODate);
    v[QStringLiteral("parametro_lote")] = f.numeroLote;
    v[QStringLiteral("codigo_empresa")] = f.codigoEmpresa;
    v[QStringLiteral("id_linha_producao")] = f.idLinhaProducao;
    v[QStringLiteral("id_tabela_pcp_mae")] = f.idTabelaPcpMae;
    v[QStringLiteral("ordem")] = ordem;
    v[QStringLiteral("produto_figura")] = figura.codigoProduto;
    v[QStringLiteral("codigo_familia")] = figura.codigoFamilia;
    v[QStringLiteral("operacao")] = figura.operacao;
    v[QStringLiteral("id_grupo")] = figura.idGrupo;
    v[QStringLiteral("com_grupo_pai")] = figura.grupoPai ? 1 : 0;
    v[QStringLiteral("grupo_pai")] = figura.grupoPai.value_or(0);
    v[QStringLiteral("tipo_figura")] = figura.tipo;
    v[QStringLiteral("so_grupos_comuns")] = figura.calculada() ? 1 : 0;
    v[QStringLiteral("metodo_rendimento_ponderado")] = f.metodoRendimentoPonderado;
    v[QStringLiteral("todos_almoxarifados")] = figura.contrato ? 1 : 0;
    v[QStringLiteral("com_contrato")] = figura.referenciaContrato ? 1 : 0;
    v[QStringLiteral("referencia_figura")] = figura.referenciaContrato.value_or(QStringLiteral(""));
    v[QStringLiteral("cliente_figura")] = figura.clienteContrato.value_or(QStringLiteral(""));
    static const QRegularExpression inclusao(QStringLiteral(R"(^/\* @inclui (\S+\.sql) \*/\n)"),
                                             QRegularExpression::MultilineOption);
    for (auto achado = inclusao.match(texto); achado.hasMatch(); achado = inclusao.match(texto))
        texto.replace(achado.capturedStart(), achado.capturedLength(), textoSql(achado.captured(1)));
    static const QRegularExpression nome(QStringLiteral(R"((?<!:):([A-Za-z_]+))"));
    texto.replace(nome, QStringLiteral("#\\1#"));
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        const QString literal = it.value().typeId() == QMetaType::QString
                                    ? u'\'' + it.value().toString().replace(u'\'', QStringLiteral("''")) + u'\''
                                    : it.value().toString();
        texto.replace(u'#' + it.key() + u'#', literal, Qt::CaseInsensitive);
    }
    return texto;
}

// The engine's plan of an output statement, run (PostgreSQL) or not (SQLite).
void mostraPlano(const FiltrosRelatorio& f, const FiguraDetalhe& figura, const QString& recurso, qlonglong ordem)
{
    const bool pg = qEnvironmentVariable("ZEMOR_BENCH_URL").startsWith(QStringLiteral("postgres"));
    zemor::db::Query q;
    q.setSql((pg ? QStringLiteral("explain (analyze, costs off) ") : QStringLiteral("explain query plan ")) +
             comValores(f, figura, textoSql(recurso), ordem));
    q.open();
    std::printf("---- %s ordem %lld\n", qPrintable(recurso), ordem);
    for (int r = 0; r < q.rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < q.fieldCount(); ++c) l << q.valueAt(r, c).toString();
        std::printf("%s\n", qPrintable(l.join(u' ')));
    }
}

Abertura abre(const FiltrosRelatorio& f, const FiguraDetalhe& figura)
{
    Abertura a;
    OrigemValor origem(f, figura);
    qlonglong ordem = 0;
    a.ordens = mede([&] {
        zemor::db::Query& ordens = origem.abre(NivelDetalhe::Ordens);
        if (ordens.rowCount() > 0) ordem = ordens.valueAt(0, ordens.fieldIndex(QStringLiteral("ORDEM"))).toLongLong();
    }).wall;
    if (ordem == 0) return a;
    OrigemValor daOrdem(f, figura);
    daOrdem.usaRateioDe(origem);  // as the dialog does
    a.lotes = mede([&] { daOrdem.abre(NivelDetalhe::Lotes, ordem); }).wall;
    a.pesagens = mede([&] { daOrdem.abre(NivelDetalhe::Pesagens, ordem); }).wall;
    return a;
}

// The click's whole wait: the dialog built (it reads the same levels), shown
// and painted once.
double abreDialogo(const FiltrosRelatorio& f, const FiguraDetalhe& figura)
{
    return mede([&] {
        DialogoOrigemValor dialogo(f, figura);
        dialogo.show();
        QApplication::processEvents();
        dialogo.close();
    }).wall;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        const ConexaoPlanta conexao(urlDaPlanta());
        PedidoRelatorio pedido;
        pedido.filtros = filtrosDaPlanta();
        const bool contrato = !qEnvironmentVariableIsEmpty("ZEMOR_BENCH_CONTRATO");
        pedido.filtros.quebraContratoVendaExportacao = contrato;
        const int rodadas = variavel("ZEMOR_BENCH_RODADAS", "5").toInt();
        ExecucaoRelatorio execucao;
        execucao.executa(pedido);

        // The fill, its model's size (items and their texts) and the peak
        // memory so far; ZEMOR_BENCH_SO_PREENCHIMENTO stops here, for an
        // alternated comparison with a build that records no sources.
        zemor::report::PageModel paginas;
        std::vector<double> fills;
        const int preenchimentos = variavel("ZEMOR_BENCH_PREENCHIMENTOS", "30").toInt();
        for (int r = 0; r < preenchimentos; ++r) fills.push_back(mede([&] { paginas = execucao.paginas(); }).wall);
        size_t itens = 0, textos = 0;
        for (const auto& p : paginas.pages) {
            itens += p.items.size();
            for (const auto& item : p.items) textos += size_t(item.text.capacity()) * sizeof(QChar);
        }
        std::printf("pages %d, items %zu, walks %zu; fill min %.1f ms, median %.1f ms over %d; "
                    "model %zu KB (items %zu bytes each, texts %zu KB); peak after fill %.1f MB\n",
                    paginas.pageCount(), itens, paginas.dataSets.size(), *std::min_element(fills.begin(), fills.end()),
                    mediana(fills), preenchimentos, (itens * sizeof(zemor::report::PageItem) + textos) / 1024,
                    sizeof(zemor::report::PageItem), textos / 1024, picoMb());
        if (!qEnvironmentVariableIsEmpty("ZEMOR_BENCH_SO_PREENCHIMENTO")) return 0;

        // The biggest figures of each kind: the largest raw-material row and
        // its family's total (its weight, and its boxes); the largest output
        // product, group and parent group (their footers), and a family's
        // whole output (its records' weight on the command line; its pieces
        // are the summary's produced pieces).
        std::vector<std::pair<const char*, FiguraDetalhe>> figuras;
        double maiorMp = -1, maiorProduto = -1, maiorGrupo = -1, maiorPai = -1, maiorFamilia = -1;
        qlonglong maiorCalculado = -1, maiorSubProdutos = -1;
        std::vector<double> caminhadas;  // the band calculation's weights found again at the click
        FiguraDetalhe linhaMp, produto, grupo, pai, familiaSaida, calculado, subProdutos;
        execucao.percorreConjuntos([&](const ConjuntoDados& c) {
            zemor::db::Query& q = c.consulta;
            const auto v = [&q](int r, const char* campo) { return q.valueAt(r, q.fieldIndex(QString::fromLatin1(campo))); };
            FiguraDetalhe saida;
            saida.codigoFamilia = c.codigoFamilia;
            saida.operacao = c.operacao;
            saida.contrato = contrato && c.numero != 0;
            if (c.numero != 0) {
                PesosCalculados pesos;
                caminhadas.push_back(mede([&] { pesos = pesosCalculados(q); }).wall);
                for (const PesoGrupoCalculado& g : pesos.grupos)
                    if (g.gramas > maiorCalculado) {
                        maiorCalculado = g.gramas;
                        calculado = saida;
                        calculado.idGrupoCalculado = g.idGrupo;
                        calculado.gramasCalculados = g.gramas;
                    }
                if (pesos.gramasSubProdutos && *pesos.gramasSubProdutos > maiorSubProdutos) {
                    maiorSubProdutos = *pesos.gramasSubProdutos;
                    subProdutos = saida;
                    subProdutos.tipo = QStringLiteral("SUB-PRODUTO");
                    subProdutos.gramasCalculados = pesos.gramasSubProdutos;
                }
            }
            for (int r = 0; r < q.rowCount(); ++r) {
                const double peso = v(r, "PESO").toDouble();
                if (c.numero == 0) {
                    if (peso <= maiorMp) continue;
                    maiorMp = peso;
                    linhaMp = FiguraDetalhe{};
                    linhaMp.lado = LadoFigura::MateriaPrima;
                    linhaMp.codigoFamilia = v(r, "CODIGO_FAMILIA").toLongLong();
                    linhaMp.operacao = v(r, "OPERACAO").toString();
                    linhaMp.codigoProduto = v(r, "CODIGO_PRODUTO").toLongLong();
                    linhaMp.procedencia = v(r, "PROCEDENCIA").toString();
                    linhaMp.classificacao = v(r, "CLASSIFICACAO").toString();
                    linhaMp.soEstaOperacao = true;
                    continue;
                }
                if (v(r, "ORDENA_GRUPO").toLongLong() != 0) continue;
                if (peso > maiorProduto) {
                    maiorProduto = peso;
                    produto = saida;
                    produto.codigoProduto = v(r, "CODIGO_PRODUTO").toLongLong();
                    if (contrato) {
                        produto.referenciaContrato = v(r, "NUMERO_REFERENCIA_FRIGORIFICO").toString();
                        produto.clienteContrato = v(r, "CLIENTE").toString();
                    }
                }
                if (v(r, "PESO_TOTAL_GRUPO").toDouble() > maiorGrupo) {
                    maiorGrupo = v(r, "PESO_TOTAL_GRUPO").toDouble();
                    grupo = saida;
                    grupo.idGrupo = v(r, "ID_GRUPO").toLongLong();
                }
                if (!v(r, "GRUPO_PAI").isNull() && v(r, "PESO_TOTAL_GRUPO_PAI").toDouble() > maiorPai) {
                    maiorPai = v(r, "PESO_TOTAL_GRUPO_PAI").toDouble();
                    pai = saida;
                    pai.grupoPai = v(r, "GRUPO_PAI").toLongLong();
                }
                if (v(r, "PESO_TOTAL_PRODUCAO").toDouble() > maiorFamilia) {
                    maiorFamilia = v(r, "PESO_TOTAL_PRODUCAO").toDouble();
                    familiaSaida = saida;
                }
            }
        });
        FiguraDetalhe familia;
        familia.lado = LadoFigura::MateriaPrima;
        familia.codigoFamilia = linhaMp.codigoFamilia;
        familia.operacao = linhaMp.operacao;
        figuras = {{"raw-material row", linhaMp}, {"family raw total", familia}, {"output product", produto},
                   {"output group", grupo},       {"output parent", pai},        {"family output", familiaSaida}};
        if (!contrato) {
            FiguraDetalhe caixas = familia;
            caixas.medida = QStringLiteral("CAIXAS");
            FiguraDetalhe pecas = familiaSaida;
            pecas.medida = QStringLiteral("PECAS_PRODUZIDAS");
            figuras.push_back({"family raw boxes", caixas});
            figuras.push_back({"summary pieces", pecas});
        }
        if (maiorCalculado >= 0) figuras.push_back({"standard group", calculado});
        if (maiorSubProdutos >= 0) figuras.push_back({"by-products line", subProdutos});
        if (!caminhadas.empty())
            std::printf("computed weights found in a family's output: median %.2f ms, max %.2f ms over %zu outputs\n",
                        mediana(caminhadas), *std::max_element(caminhadas.begin(), caminhadas.end()),
                        caminhadas.size());

        if (!qEnvironmentVariableIsEmpty("ZEMOR_BENCH_PLANO")) {
            for (const auto& [nome, figura] : figuras) {
                if (QString::fromLatin1(nome) != qEnvironmentVariable("ZEMOR_BENCH_PLANO")) continue;
                OrigemValor o(execucao.filtros(), figura);
                zemor::db::Query& ordens = o.abre(NivelDetalhe::Ordens);
                const qlonglong ordem = ordens.valueAt(0, ordens.fieldIndex(QStringLiteral("ORDEM"))).toLongLong();
                if (!qEnvironmentVariableIsEmpty("ZEMOR_BENCH_SQL")) {
                    // A statement to try: its time and rows on the figure, for the first order or all (0).
                    QFile arquivo(qEnvironmentVariable("ZEMOR_BENCH_SQL"));
                    if (!arquivo.open(QIODevice::ReadOnly)) return 2;
                    const QString texto = QString::fromUtf8(arquivo.readAll());
                    for (const qlonglong o : {qlonglong(0), ordem})
                        for (int r = 0; r < rodadas; ++r) {
                            zemor::db::Query q;
                            q.setSql(comValores(execucao.filtros(), figura, texto, o));
                            const double ms = mede([&] { q.open(); }).wall;
                            std::printf("ordem %lld: %.1f ms, %d rows\n", o, ms, q.rowCount());
                            if (r == 0 && !qEnvironmentVariableIsEmpty("ZEMOR_BENCH_LINHAS"))
                                for (int l = 0; l < q.rowCount(); ++l) {
                                    QStringList c;
                                    for (int k = 0; k < q.fieldCount(); ++k) c << q.valueAt(l, k).toString();
                                    std::printf("  %s\n", qPrintable(c.join(u' ')));
                                }
                        }
                    return 0;
                }
                const QString prefixo = figura.contrato ? QStringLiteral("detalhe_contrato_") : QStringLiteral("detalhe_saida_");
                mostraPlano(execucao.filtros(), figura, prefixo + QStringLiteral("ordens.sql"), 0);
                mostraPlano(execucao.filtros(), figura, prefixo + QStringLiteral("lotes.sql"), ordem);
            }
            return 0;
        }
        for (const auto& [nome, figura] : figuras) {
            std::vector<double> tempos, ordens, lotes, pesagens, dialogos;
            for (int r = 0; r < rodadas; ++r) {
                const Abertura a = abre(execucao.filtros(), figura);
                tempos.push_back(a.total());
                ordens.push_back(a.ordens);
                lotes.push_back(a.lotes);
                pesagens.push_back(a.pesagens);
                dialogos.push_back(abreDialogo(execucao.filtros(), figura));
            }
            std::printf("%-18s reads median %4.0f ms (orders %3.0f, lots %3.0f, weighings %3.0f), max %4.0f; "
                        "dialog shown median %4.0f ms, max %4.0f\n",
                        nome, mediana(tempos), mediana(ordens), mediana(lotes), mediana(pesagens),
                        *std::max_element(tempos.begin(), tempos.end()), mediana(dialogos),
                        *std::max_element(dialogos.begin(), dialogos.end()));
        }
        execucao.fechaConsultas();
        std::printf("peak resident memory %.0f MB\n", picoMb());
    }
    return 0;
}
