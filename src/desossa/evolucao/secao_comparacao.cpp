/*
 * Sets the run's period beside another and gives the result as pages and as a data set. The work
 * comes in two steps that must keep their order: calculaOutrosPeriodos fixes both periods and
 * works out the other one's figures, then calcula reads the run's own figures and pairs the two
 * into linhas_. After that, conjuntos and paginas only read linhas_, each grouping it by family
 * for itself, and can be called in either order.
 */
#include "zemor/desossa/evolucao/secao_comparacao.h"

#include <QHash>

#include <map>

#include "zemor/desossa/evolucao/graficos_evolucao.h"
#include "zemor/desossa/evolucao/paginas_evolucao.h"
#include "zemor/desossa/evolucao/tabela_memoria.h"
#include "zemor/desossa/queries/cabecalho_filtros.h"
#include "zemor/report/fill.h"
#include "zemor/report/pipeline.h"

namespace zemor::desossa {

namespace {

// A date cell carries midnight of its day, as a date and time value.
QVariant dia(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// Each family's lines together, families in the order they first appear.
std::vector<std::vector<const LinhaComparacao*>> porFamilia(const std::vector<LinhaComparacao>& linhas)
{
    // The groups hold pointers into `linhas`, so they are good only while that vector lives and is
    // not changed. The index maps a family's key to its place in the result, which brings lines of
    // one family together even when others stand between them.
    std::vector<std::vector<const LinhaComparacao*>> familias;
    QHash<QString, std::size_t> indice;
    for (const LinhaComparacao& l : linhas) {
        const QString chave = chaveFamilia(l.linha);
        if (!indice.contains(chave)) {
            indice.insert(chave, familias.size());
            familias.emplace_back();
        }
        familias[indice.value(chave)].push_back(&l);
    }
    return familias;
}

}  // namespace

SecaoComparacao::SecaoComparacao(ComparacaoPedida pedido) : pedido_(std::move(pedido)) {}

// Has to come before the run's own tables are read in calcula. The filters must not name an order
// list here, because calculaFigurasPeriodos refuses one with std::invalid_argument.
void SecaoComparacao::calculaOutrosPeriodos(const ContextoSecao& contexto)
{
    atual_ = {contexto.filtros.dataMovimento, contexto.filtros.dataMovimentoFinal};
    // Without a requested period, the comparison falls back to the same number of days just before
    // the run's.
    outro_ = pedido_.periodo.value_or(periodoAnterior(atual_));
    empresa_ = leCabecalhoFiltros(contexto.filtros).empresa;
    // One period goes in and one entry comes back, empty if nothing was made in it, so front() has
    // something to take.
    outras_ = calculaFigurasPeriodos(contexto.nomeBanco, contexto.filtros, {outro_}, true).front();
}

void SecaoComparacao::calcula(const ContextoSecao& contexto)
{
    // This period's figures are the run's own: read off its tables, not worked out twice.
    linhas_ = comparaPeriodos(figurasDaExecucao(contexto.nomeBanco, contexto.filtros, true), outras_);
    // The pairs in linhas_ are all that is needed from here on. Another call to calcula would need
    // calculaOutrosPeriodos again first, or it would compare with nothing.
    outras_ = {};
}

// Builds one row per compared line. The section keeps the query in dados_ and hands out a bare
// pointer, which is valid until the next call replaces the query or the section is destroyed.
std::vector<ConjuntoSecao> SecaoComparacao::conjuntos()
{
    using db::FieldType;
    std::vector<TabelaMemoria::Coluna> colunas = colunasDaLinha();
    // These names follow the eight shared columns, and the values inserted below must keep the
    // same order, since cells are matched to columns by position.
    colunas.insert(colunas.end(), {{"CODIGO_PRODUTO", FieldType::Integer},
                                   {"DESCRICAO_PRODUTO", FieldType::Text},
                                   {"DATA_INICIAL", FieldType::Date},
                                   {"DATA_FINAL", FieldType::Date},
                                   {"DATA_INICIAL_COMPARADA", FieldType::Date},
                                   {"DATA_FINAL_COMPARADA", FieldType::Date},
                                   {"PESO_MATERIA_PRIMA", FieldType::Number},
                                   {"RENDIMENTO_REAL", FieldType::Number},
                                   {"RENDIMENTO_PONDERADO", FieldType::Number},
                                   {"RENDIMENTO_REAL_COMPARADO", FieldType::Number},
                                   {"RENDIMENTO_PONDERADO_COMPARADO", FieldType::Number},
                                   {"VARIACAO_PONTOS", FieldType::Number},
                                   {"VARIACAO_KG", FieldType::Number},
                                   {"QUEBRA_REAL", FieldType::Number},
                                   {"QUEBRA_REAL_COMPARADA", FieldType::Number},
                                   {"VARIACAO_QUEBRA_PONTOS", FieldType::Number},
                                   {"VARIACAO_QUEBRA_KG", FieldType::Number}});
    TabelaMemoria t(std::move(colunas));
    const auto n = [](const std::optional<double>& v) { return TabelaMemoria::numero(v); };
    for (const auto& familia : porFamilia(linhas_)) {
        for (const LinhaComparacao* l : familia) {
            const FiguraRendimento& f = l->linha;
            // A line may exist in only one of the two periods. The three helpers give nullopt for
            // the missing side, so its cells stay empty instead of showing a yield of 0, which
            // would read as a real result. For the loss, a present line can still be empty, as
            // groups and products have none.
            const auto real = [](const std::optional<FiguraRendimento>& x) {
                return x ? std::optional(x->rendimentoReal) : std::nullopt;
            };
            const auto padrao = [](const std::optional<FiguraRendimento>& x) {
                return x ? std::optional(x->padraoPonderado) : std::nullopt;
            };
            const auto quebra = [](const std::optional<FiguraRendimento>& x) {
                return x ? x->quebraReal : std::nullopt;
            };
            std::vector<QVariant> valores = valoresDaLinha(f);
            // The product code is left empty on family and group lines, where the field holds only
            // its default 0.
            valores.insert(valores.end(),
                           {f.nivel == NivelFigura::Produto ? QVariant(f.codigoProduto) : QVariant(),
                            f.descricaoProduto, dia(atual_.inicio), dia(atual_.fim), dia(outro_.inicio),
                            dia(outro_.fim), l->atual ? QVariant(l->atual->pesoEntrada) : QVariant(), n(real(l->atual)),
                            n(padrao(l->atual)), n(real(l->outro)), n(padrao(l->outro)), n(l->variacaoPontos),
                            n(l->variacaoKg), n(quebra(l->atual)), n(quebra(l->outro)), n(l->variacaoQuebraPontos),
                            n(l->variacaoQuebraKg)});
            t.linha(std::move(valores));
        }
    }
    dados_ = t.abre();
    return {{QStringLiteral("comparacao"), dados_.get()}};
}

report::PageModel SecaoComparacao::paginas(const report::FillOptions& opcoes)
{
    // Fills one row per line and prepares one chart per family. The pipeline and the charts are
    // locals that the layout reaches by pointer and by reference, so the fill has to happen before
    // this method returns.
    auto relatorio = carregaLayoutEvolucao(QStringLiteral("comparacao.json"));
    report::MemoryPipeline dados({"CHAVE_FAMILIA", "TITULO_FAMILIA", "LINHA", "REAL_ATUAL", "PADRAO_ATUAL",
                                  "REAL_OUTRO", "PADRAO_OUTRO", "VAR_PONTOS", "VAR_KG", "QUEBRA_ATUAL", "QUEBRA_OUTRO",
                                  "VAR_QUEBRA_PONTOS", "VAR_QUEBRA_KG"});
    // Turns a missing number into a null cell, so that it is not taken for zero.
    const auto v = [](const std::optional<double>& x) { return x ? QVariant(*x) : QVariant(); };
    std::map<QString, report::ChartData> graficos;
    for (const auto& familia : porFamilia(linhas_)) {
        // The chart function wants the lines by value, while the grouping holds pointers, so each
        // family's lines are copied.
        std::vector<LinhaComparacao> copia;
        for (const LinhaComparacao* l : familia) {
            copia.push_back(*l);
            const auto& a = l->atual;
            const auto& o = l->outro;
            dados.addRow({chaveFamilia(l->linha), tituloFamilia(l->linha), textoLinha(l->linha),
                          a ? v(a->rendimentoReal) : QVariant(), a ? v(a->padraoPonderado) : QVariant(),
                          o ? v(o->rendimentoReal) : QVariant(), o ? v(o->padraoPonderado) : QVariant(),
                          v(l->variacaoPontos), v(l->variacaoKg), a ? v(a->quebraReal) : QVariant(),
                          o ? v(o->quebraReal) : QVariant(), v(l->variacaoQuebraPontos), v(l->variacaoQuebraKg)});
        }
        // Stored under the same key that the rows carry in CHAVE_FAMILIA, which is how the header
        // finds it again.
        graficos[chaveFamilia(familia.front()->linha)] =
            graficoGruposDaFamilia(copia, periodoCurto(atual_), periodoCurto(outro_), opcoes.formats);
    }
    relatorio->setPipeline(QStringLiteral("PipelineComparacao"), &dados);
    relatorio->element(QStringLiteral("lblEmpresaComparacao")).setCaption(empresa_);
    relatorio->element(QStringLiteral("lblPeriodosComparacao"))
        .setCaption(
            QStringLiteral("este período %1, comparado com %2").arg(textoPeriodo(atual_), textoPeriodo(outro_)));
    report::Report& r = *relatorio;
    // Runs during the fill, each time the family header is about to print, and gives the single
    // chart element the chart of the family of the current row. Every row's family got an entry in
    // the loop above, so the lookup meets an existing key.
    r.onBeforePrint(QStringLiteral("cabFamiliaComparacao"), [&] {
        r.element(QStringLiteral("graficoGruposComparacao"))
            .setChart(graficos[dados.current(QStringLiteral("CHAVE_FAMILIA")).toString()]);
    });
    return report::fill(r, opcoes);
}

}  // namespace zemor::desossa
