/*
 * Follows each family and group over the last weeks or months and gives the result as pages and as
 * a data set. calculaOutrosPeriodos sets the periods and works out their figures, except for a
 * last period equal to the run's own; calcula adds that one from the run's tables and turns the
 * figures into series_. conjuntos then writes every period, while paginas shows only the latest
 * ones. Throughout, position p in a series means position p in periodos_.
 */
#include "zemor/desossa/evolucao/secao_tendencia.h"

#include <QHash>

#include <algorithm>
#include <map>

#include "zemor/desossa/evolucao/graficos_evolucao.h"
#include "zemor/desossa/evolucao/paginas_evolucao.h"
#include "zemor/desossa/evolucao/tabela_memoria.h"
#include "zemor/desossa/queries/cabecalho_filtros.h"
#include "zemor/report/fill.h"
#include "zemor/report/picture.h"
#include "zemor/report/pipeline.h"

namespace zemor::desossa {

namespace {

// The page's column elements cabP1 to cabP12 and the fields V1 to V12 are named by counting up to
// this number, so the layout has to change along with it.
constexpr int colunasNaPagina = 12;

// Each family's series together (its own line first), families in the order they first appear.
std::vector<std::vector<const SerieTendencia*>> porFamilia(const std::vector<SerieTendencia>& series)
{
    std::vector<std::vector<const SerieTendencia*>> familias;
    QHash<QString, std::size_t> indice;
    for (const SerieTendencia& s : series) {
        const QString chave = chaveFamilia(s.linha);
        if (!indice.contains(chave)) {
            indice.insert(chave, familias.size());
            familias.emplace_back();
        }
        familias[indice.value(chave)].push_back(&s);
    }
    // A family's own line goes to the front wherever it was met; the stable partition leaves the
    // groups behind it in their order.
    for (auto& f : familias)
        std::stable_partition(f.begin(), f.end(),
                              [](const SerieTendencia* s) { return s->linha.nivel == NivelFigura::Familia; });
    return familias;
}

// The last `n` periods of a series.
SerieTendencia ultimos(const SerieTendencia& s, std::size_t n)
{
    // Needs n to be at most the number of periods, since the unsigned subtraction below would wrap
    // otherwise. With 15 periods and n = 12 the cut starts at position 3. The control points are
    // cut, not worked out again, so they still rest on the whole series and match the marks in the
    // table.
    SerieTendencia corte{s.linha, {}, {}};
    const std::size_t de = s.porPeriodo.size() - n;
    corte.porPeriodo.assign(s.porPeriodo.begin() + std::ptrdiff_t(de), s.porPeriodo.end());
    corte.controle.assign(s.controle.begin() + std::ptrdiff_t(de), s.controle.end());
    return corte;
}

}  // namespace

SecaoTendencia::SecaoTendencia(TendenciaPedida pedido) : pedido_(pedido) {}

// Must run before calcula, which relies on how many periods were worked out here to know whether
// the run's own is still to be added.
void SecaoTendencia::calculaOutrosPeriodos(const ContextoSecao& contexto)
{
    periodos_ = periodosTendencia(contexto.filtros.dataMovimentoFinal, pedido_);
    empresa_ = leCabecalhoFiltros(contexto.filtros).empresa;
    // A trend of no periods has no last one to look at.
    if (periodos_.empty()) return;
    // A last period that is the run's own is read off the run's tables in calcula().
    const bool ultimoDaExecucao =
        periodos_.back() == Periodo{contexto.filtros.dataMovimento, contexto.filtros.dataMovimentoFinal};
    // A weekly trend for a run from Monday to Thursday ends with exactly those four days, so that
    // period is dropped here. A run of only Wednesday and Thursday differs from its week, which
    // began on Monday, so the last period is worked out like the others.
    const std::vector<Periodo> antes(periodos_.begin(), periodos_.end() - (ultimoDaExecucao ? 1 : 0));
    figuras_ = calculaFigurasPeriodos(contexto.nomeBanco, contexto.filtros, antes, false);
}

void SecaoTendencia::calcula(const ContextoSecao& contexto)
{
    // Fewer figures than periods means the last one was held back. It is the latest, so appending
    // it keeps the order oldest first and the positions equal to those in periodos_.
    if (figuras_.size() < periodos_.size())
        figuras_.push_back(figurasDaExecucao(contexto.nomeBanco, contexto.filtros, false));
    series_ = montaSeries(figuras_);
    // The series hold their own copies of the figures, so these can go. A further calcula needs
    // calculaOutrosPeriodos before it.
    figuras_.clear();
}

// Writes one row per line and period, also for periods in which the line has no figures, so each
// line has as many rows as there are periods. dados_ owns the query behind the returned pointer,
// which is valid until the next call or the end of the section.
std::vector<ConjuntoSecao> SecaoTendencia::conjuntos()
{
    using db::FieldType;
    std::vector<TabelaMemoria::Coluna> colunas = colunasDaLinha();
    colunas.insert(colunas.end(), {{"PERIODO", FieldType::Integer},
                                   {"DATA_INICIAL", FieldType::Date},
                                   {"DATA_FINAL", FieldType::Date},
                                   {"PESO_MATERIA_PRIMA", FieldType::Number},
                                   {"RENDIMENTO_REAL", FieldType::Number},
                                   {"RENDIMENTO_PONDERADO", FieldType::Number},
                                   {"QUEBRA_REAL", FieldType::Number},
                                   {"MEDIA_ANTERIORES", FieldType::Number},
                                   {"LIMITE_INFERIOR", FieldType::Number},
                                   {"LIMITE_SUPERIOR", FieldType::Number},
                                   {"FORA_DA_FAIXA", FieldType::Integer}});
    TabelaMemoria t(std::move(colunas));
    const auto n = [](const std::optional<double>& v) { return TabelaMemoria::numero(v); };
    for (const auto& familia : porFamilia(series_)) {
        for (const SerieTendencia* s : familia) {
            const FiguraRendimento& l = s->linha;
            for (std::size_t p = 0; p < periodos_.size(); ++p) {
                // Empty when the line was absent in this period; its figure cells are then null,
                // not zero.
                const auto& f = s->porPeriodo[p];
                const PontoControle& c = s->controle[p];
                std::vector<QVariant> valores = valoresDaLinha(l);
                // Same order as the columns above. PERIODO counts from 1, the oldest, and
                // FORA_DA_FAIXA is 1 or 0.
                valores.insert(valores.end(),
                               {qlonglong(p + 1), QDateTime(periodos_[p].inicio, QTime(0, 0)),
                                QDateTime(periodos_[p].fim, QTime(0, 0)), f ? QVariant(f->pesoEntrada) : QVariant(),
                                f ? QVariant(f->rendimentoReal) : QVariant(),
                                f ? QVariant(f->padraoPonderado) : QVariant(), f ? n(f->quebraReal) : QVariant(),
                                n(c.media), n(c.limiteInferior), n(c.limiteSuperior), qlonglong(c.fora ? 1 : 0)});
                t.linha(std::move(valores));
            }
        }
    }
    dados_ = t.abre();
    return {{QStringLiteral("tendencia"), dados_.get()}};
}

report::PageModel SecaoTendencia::paginas(const report::FillOptions& opcoes)
{
    // Lays the latest periods out as columns, one row per series, with a chart for each family.
    auto relatorio = carregaLayoutEvolucao(QStringLiteral("tendencia.json"));
    report::Report& r = *relatorio;
    QStringList colunas{"CHAVE_SERIE", "TITULO_SERIE", "LINHA"};
    for (int i = 1; i <= colunasNaPagina; ++i) colunas << QStringLiteral("V%1").arg(i);
    colunas << QStringLiteral("PADRAO");
    report::MemoryPipeline dados(colunas);

    // The page holds the last periods; the data set has them all.
    const std::size_t naPagina = std::min<std::size_t>(periodos_.size(), colunasNaPagina);
    // With 15 periods, 12 fit and the first shown is at position 3; with 5, all are shown from
    // position 0 and seven columns stay blank.
    const std::size_t primeiro = periodos_.size() - naPagina;
    QStringList rotulos;
    for (std::size_t i = 0; i < naPagina; ++i) rotulos << rotuloCurto(periodos_[primeiro + i], pedido_.por);
    // value() gives an empty string past the end of the list, which blanks the headings of columns
    // without a period.
    for (int i = 0; i < colunasNaPagina; ++i)
        r.element(QStringLiteral("cabP%1").arg(i + 1)).setCaption(rotulos.value(i));

    // Cells are formatted here as text because a yield outside its band gets a " *" after the
    // number.
    const auto texto = [&](double v) { return report::formatPicture(QStringLiteral("0.000"), v, opcoes.formats); };
    std::map<QString, report::ChartData> graficos;
    for (const auto& familia : porFamilia(series_)) {
        const QString chave = chaveFamilia(familia.front()->linha);
        for (const SerieTendencia* s : familia) {
            QVariantList linha{chave, tituloFamilia(s->linha), textoLinha(s->linha)};
            for (std::size_t i = 0; i < colunasNaPagina; ++i) {
                // Adds an empty cell rather than skipping it, so that later periods stay under
                // their own headings.
                if (i >= naPagina || !s->porPeriodo[primeiro + i]) {
                    linha << QString();
                    continue;
                }
                linha << texto(s->porPeriodo[primeiro + i]->rendimentoReal) +
                             (s->controle[primeiro + i].fora ? QStringLiteral(" *") : QString());
            }
            // The standard shown is that of the last period alone, and is blank if the line is
            // missing there. back() is sound because a series is only made from the figures of
            // some period.
            const auto& ultimo = s->porPeriodo.back();
            linha << (ultimo ? texto(ultimo->padraoPonderado) : QString());
            dados.addRow(linha);
            // Only a family's own line gets a chart. The cut series and the labels have the same
            // length, naPagina.
            if (s->linha.nivel == NivelFigura::Familia)
                graficos[chave] = graficoTendencia(ultimos(*s, naPagina), rotulos);
        }
    }
    r.setPipeline(QStringLiteral("PipelineTendencia"), &dados);
    r.element(QStringLiteral("lblEmpresaTendencia")).setCaption(empresa_);
    // The caption needs a first and a last period, so it is left as the layout has it when there
    // are none.
    if (!periodos_.empty())
        r.element(QStringLiteral("lblPeriodosTendencia"))
            .setCaption(
                QStringLiteral("%1 %2, de %3 a %4")
                    .arg(periodos_.size())
                    .arg(pedido_.por == UnidadePeriodo::Semana ? QStringLiteral("semanas") : QStringLiteral("meses"))
                    .arg(periodos_.front().inicio.toString(QStringLiteral("dd/MM/yyyy")),
                         periodos_.back().fim.toString(QStringLiteral("dd/MM/yyyy"))));
    // The same chart element serves each header. A family with group lines only has no chart, and
    // setting null then keeps the previous family's chart from printing again under its heading.
    r.onBeforePrint(QStringLiteral("cabSerieTendencia"), [&] {
        const auto achado = graficos.find(dados.current(QStringLiteral("CHAVE_SERIE")).toString());
        r.element(QStringLiteral("graficoTendencia")).chartData =
            achado == graficos.end() ? nullptr : std::make_shared<const report::ChartData>(achado->second);
    });
    // The callback above uses `dados`, `graficos` and `r` by reference, so the fill runs while
    // they are still alive.
    return report::fill(r, opcoes);
}

}  // namespace zemor::desossa
