/*
 * Turns the balance's families into a stacked bar chart, one bar for each family with raw
 * material. A first pass picks those families and gathers the parent groups found among them,
 * which fixes the series. A second pass then gives each series one value for each bar, so values
 * and categories stay aligned by position. Series that end up without a value are dropped at the
 * end.
 */
#include "zemor/desossa/analise/grafico_balanco.h"

#include <map>
#include <set>

#include "zemor/report/picture.h"

namespace zemor::desossa {

namespace {

// Neighbouring segments alternate light and dark and are parted by lines;
// each segment is named inside it where it fits, so no grey carries meaning
// alone. All light enough for black text.
QColor cinza(int nivel)
{
    return QColor(nivel, nivel, nivel);
}
// Taken in turn, so a fifth parent group gets the first grey again.
const int cinzasSubprodutos[] = {0xd8, 0xb8, 0xe8, 0xc8};

// A weight of zero gives no value instead of 0 %. That keeps an empty segment out of the bar and
// lets the clean-up at the end recognise a series nobody uses.
std::optional<double> parcela(const BalancoFamilia& f, qint64 gramas)
{
    return gramas == 0 ? std::nullopt : std::optional(f.percentual(gramas));
}

// The process name is added only when the chart mixes operations, since the same family can then
// have a bar under each.
QString rotuloFamilia(const BalancoFamilia& f, bool variasOperacoes)
{
    const QString familia = QStringLiteral("%1 %2").arg(f.codigoFamilia).arg(f.nomeFamilia);
    return variasOperacoes ? QStringLiteral("%1 (%2)").arg(familia, tipoProcesso(f.operacao)) : familia;
}

}  // namespace

report::ChartData graficoBalanco(const Balanco& balanco, const numbers::FormatSettings& formatos)
{
    // The pointers refer to entries of balanco.familias, which stays unchanged during the call.
    std::vector<const BalancoFamilia*> familias;
    std::set<QString> operacoes;
    // By-product parent groups in code order, across the families.
    std::map<qlonglong, QString> gruposPai;
    for (const BalancoFamilia& f : balanco.familias) {
        // Skipped before its operation and by-products are noted, so a family without a bar
        // affects neither the labels nor the list of series.
        if (f.entradaGramas <= 0) continue;
        familias.push_back(&f);
        operacoes.insert(f.operacao);
        for (const SubprodutoBalanco& s : f.subprodutos)
            if (!s.foraDoRelatorio)
                gruposPai.try_emplace(s.grupoPai, s.grupoPai == 0 ? QStringLiteral("Subproduto sem grupo")
                                                                  : QStringLiteral("%1 %2").arg(s.grupoPai).arg(s.descricao));
    }

    report::ChartData d;
    d.title = QStringLiteral("Para onde foi a matéria-prima (% da matéria-prima de cada família)");
    d.stacked = true;
    d.labelSegments = true;
    d.axisPicture = QStringLiteral("0");
    d.segmentPicture = QStringLiteral("0.0 %");

    report::ChartSeries cortes{QStringLiteral("Cortes"), {}, cinza(0xa0)};
    std::vector<report::ChartSeries> subprodutos;
    // Series are made in the map's order, and the second pass walks the same map, so position k
    // there is the same parent group as position i here.
    int i = 0;
    for (const auto& [pai, nome] : gruposPai)
        subprodutos.push_back({nome, {}, cinza(cinzasSubprodutos[i++ % std::size(cinzasSubprodutos)])});
    report::ChartSeries condenacao{QStringLiteral("Condenação"), {}, cinza(0x90)};
    report::ChartSeries fora{QStringLiteral("Fora do relatório"), {}, cinza(0xf0)};
    report::ChartSeries sobra{QStringLiteral("Sobra para períodos seguintes"), {}, cinza(0xc0)};
    report::ChartSeries perda{QStringLiteral("Perda real"), {}, cinza(0x80)};

    for (const BalancoFamilia* f : familias) {
        d.categories << rotuloFamilia(*f, operacoes.size() > 1);
        cortes.values.push_back(parcela(*f, f->cortesGramas));
        int k = 0;
        for (const auto& [pai, nome] : gruposPai) {
            // A family can lack this group. The sum then stays 0 and an empty value is still
            // pushed, because skipping it would shift the values of later families onto the wrong
            // bars.
            qint64 gramas = 0;
            for (const SubprodutoBalanco& s : f->subprodutos)
                if (!s.foraDoRelatorio && s.grupoPai == pai) gramas += s.gramas;
            subprodutos[size_t(k++)].values.push_back(parcela(*f, gramas));
        }
        condenacao.values.push_back(parcela(*f, f->condenacaoGramas));
        fora.values.push_back(parcela(*f, f->foraDoRelatorioGramas()));
        sobra.values.push_back(parcela(*f, f->sobraPeriodoGramas));
        // A negative loss stays negative here, and the note below has its own negative picture to
        // show the sign.
        perda.values.push_back(parcela(*f, f->perdaGramas()));
        // The loss is the figure to watch, and mostly too thin to name inside its bar.
        d.notes << QStringLiteral("perda real ") +
                       report::formatPicture(QStringLiteral("0.00 %;-0.00 %"), f->percentual(f->perdaGramas()), formatos);
    }

    d.series.push_back(cortes);
    for (report::ChartSeries& s : subprodutos) d.series.push_back(std::move(s));
    for (report::ChartSeries* s : {&condenacao, &fora, &sobra, &perda}) d.series.push_back(*s);
    // A kind no family has would only lengthen the legend.
    std::erase_if(d.series, [](const report::ChartSeries& s) {
        // One family with a value is enough to keep the series, even when its other entries are
        // empty.
        for (const auto& v : s.values)
            if (v) return false;
        return true;
    });
    return d;
}

}  // namespace zemor::desossa
