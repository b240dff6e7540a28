// Charts are laid out into the page model: bars as tall as their figures on
// the value axis, the reference where its figure is, points outside the band
// crossed, stacked bars piled up.
#include <gtest/gtest.h>

#include "samples.h"
#include "zemor/report/layout_loader.h"

using namespace zemor::report;
using namespace zemor::report::test;

namespace {

std::unique_ptr<Report> chartReport(const char* type)
{
    const QString json = QStringLiteral(R"({
      "name": "relGrafico",
      "paper": {"size": "A4", "orientation": "landscape", "margins": 10},
      "pipeline": {"name": "Dados", "columns": ["X"]},
      "detail": {"name": "det", "height": 80,
                 "elements": [{"name": "grafico", "kind": "chart", "chart": "%1", "x": 5, "y": 2, "w": 150, "h": 70}]}
    })")
                             .arg(QLatin1String(type));
    return parseLayout(json.toUtf8(), QStringLiteral("grafico.json"));
}

struct Chart {
    PageModel model;
    std::vector<const PageItem*> items(const QString& role) const { return model.find(0, "grafico." + role); }
    // The vertical scale: mm per unit, from two axis figures' grid lines.
    double baseline() const
    {
        // the zero line is the last "eixo" line drawn horizontally
        const auto eixo = items(QStringLiteral("eixo"));
        for (auto it = eixo.rbegin(); it != eixo.rend(); ++it)
            if ((*it)->kind == ItemKind::Line && std::abs((*it)->rect.height()) < 1e-9) return (*it)->rect.y();
        return -1;
    }
};

Chart fillChart(const char* type, const ChartData& data)
{
    auto report = chartReport(type);
    MemoryPipeline rows({QStringLiteral("X")});
    rows.addRow({1});
    report->setPipeline(QStringLiteral("Dados"), &rows);
    report->element(QStringLiteral("grafico")).setChart(data);
    return {fill(*report, pinnedOptions())};
}

TEST(Chart, BarHeightsAreTheirFiguresAndTheReferenceSitsAtItsFigure)
{
    ChartData d;
    d.categories = QStringList{"101.1", "101.2"};
    d.series = {{QStringLiteral("Real"), {25.0, 10.0}, QColor(0x40, 0x40, 0x40)},
                {QStringLiteral("Padrão"), {20.0, std::nullopt}, QColor(0xa0, 0xa0, 0xa0)}};
    d.reference = {20.0, 12.5};
    d.referenceName = QStringLiteral("Padrão ponderado");
    d.notes = QStringList{"+5,000", "-2,500"};
    const Chart c = fillChart("bars", d);

    const auto barras = c.items(QStringLiteral("barra"));
    ASSERT_EQ(barras.size(), 3u);  // the missing figure draws no bar
    const double base = c.baseline();
    const double perUnit = barras[0]->rect.height() / 25.0;
    ASSERT_GT(perUnit, 0);
    EXPECT_NEAR(barras[0]->rect.bottom(), base, 1e-6);  // bars stand on zero
    EXPECT_NEAR(barras[1]->rect.height(), 20.0 * perUnit, 1e-6);
    EXPECT_NEAR(barras[2]->rect.height(), 10.0 * perUnit, 1e-6);
    EXPECT_EQ(barras[2]->value.toDouble(), 10.0);
    // Side by side in the first category, alone in the second.
    EXPECT_LT(barras[0]->rect.right(), barras[1]->rect.left() + 1e-6);
    EXPECT_GT(barras[2]->rect.left(), barras[1]->rect.right());

    const auto referencias = c.items(QStringLiteral("referencia"));
    ASSERT_EQ(referencias.size(), 2u);
    EXPECT_NEAR(referencias[1]->rect.top(), base - 12.5 * perUnit, 1e-6);
    EXPECT_LT(referencias[1]->rect.left(), barras[2]->rect.left());  // across the bar, wider than it
    EXPECT_GT(referencias[1]->rect.right(), barras[2]->rect.right());
    EXPECT_GE(referencias[1]->lineWidth, 2.0f);  // a thick tick, not a colour

    QStringList notas, categorias;
    for (const PageItem* i : c.items(QStringLiteral("nota"))) notas << i->text;
    for (const PageItem* i : c.items(QStringLiteral("categoria"))) categorias << i->text;
    EXPECT_EQ(notas, d.notes);
    EXPECT_EQ(categorias, d.categories);
    // Axis figures in the fill's formats.
    EXPECT_TRUE(c.model.texts(QStringLiteral("grafico.eixo")).contains(QStringLiteral("25,0")));
}

TEST(Chart, StackedBarsPileUpFromZero)
{
    ChartData d;
    d.categories = QStringList{"TRASEIRO"};
    d.stacked = true;
    d.series = {{QStringLiteral("Cortes"), {60.0}},
                {QStringLiteral("Subprodutos"), {30.0}},
                {QStringLiteral("Quebra"), {10.0}}};
    const Chart c = fillChart("bars", d);
    const auto barras = c.items(QStringLiteral("barra"));
    ASSERT_EQ(barras.size(), 3u);
    const double perUnit = barras[0]->rect.height() / 60.0;
    EXPECT_NEAR(barras[0]->rect.bottom(), c.baseline(), 1e-6);
    EXPECT_NEAR(barras[1]->rect.bottom(), barras[0]->rect.top(), 1e-6);
    EXPECT_NEAR(barras[2]->rect.bottom(), barras[1]->rect.top(), 1e-6);
    EXPECT_NEAR(barras[2]->rect.top(), c.baseline() - 100.0 * perUnit, 1e-6);
    EXPECT_NEAR(barras[0]->rect.left(), barras[2]->rect.left(), 1e-9);
}

TEST(Chart, LabelledSegmentsNameWhatFitsAndArePartedByLines)
{
    ChartData d;
    d.categories = QStringList{"TRASEIRO", "DIANTEIRO", "PONTA DE AGULHA"};  // bars a third of the width
    d.stacked = true;
    d.labelSegments = true;
    d.segmentPicture = QStringLiteral("0.0 %");
    d.series = {{QStringLiteral("Cortes"), {70.0}},
                {QStringLiteral("Um nome comprido demais para caber na largura da barra"), {27.5}},
                {QStringLiteral("Perda real"), {0.5}}};
    const Chart c = fillChart("bars", d);
    // The name where it fits, the figure alone where it does not, nothing in a sliver.
    EXPECT_EQ(c.model.texts(QStringLiteral("grafico.rotulo")), (QStringList{"Cortes 70,0 %", "27,5 %"}));
    const auto barras = c.items(QStringLiteral("barra"));
    const auto divisas = c.items(QStringLiteral("divisa"));
    ASSERT_EQ(barras.size(), 3u);
    ASSERT_EQ(divisas.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(divisas[i]->rect.y(), barras[i]->rect.top(), 1e-6);
}

TEST(Chart, CategoryNamesTooWideForTheirColumnPrintSmallerNotIntoTheirNeighbours)
{
    // Nine columns of a 150 mm chart: about 15 mm each, the long names wider.
    ChartData d;
    d.stacked = true;
    for (int k = 0; k < 9; ++k) {
        d.categories << (k == 4 ? QStringLiteral("2 SEBO") : QStringLiteral("3 PONTA DE AGULHA (Reclassificacao)"));
        d.notes << QStringLiteral("perda real 1,00 %");
    }
    d.series = {{QStringLiteral("Cortes"), std::vector<std::optional<double>>(9, 70.0)}};
    const Chart c = fillChart("bars", d);
    const auto categorias = c.items(QStringLiteral("categoria"));
    ASSERT_EQ(categorias.size(), 9u);
    for (size_t k = 0; k < categorias.size(); ++k) {
        SCOPED_TRACE(k);
        const double pontos = c.model.fonts.at(categorias[k]->font).points;
        if (k == 4) {  // a short name keeps its size
            EXPECT_FALSE(categorias[k]->fitted);
            EXPECT_EQ(pontos, 6.0);
            continue;
        }
        EXPECT_TRUE(categorias[k]->fitted);
        EXPECT_LT(pontos, 6.0);
        EXPECT_GE(pontos, 4.0);  // not below the report's smallest size; cut there instead
        EXPECT_TRUE(categorias[k]->text == d.categories[qsizetype(k)] || categorias[k]->text.endsWith(u'…'))
            << categorias[k]->text.toStdString();
    }
}

TEST(Chart, TrendLinePointsOutsideTheBandAreCrossed)
{
    ChartData d;
    d.categories = QStringList{"01/04", "08/04", "15/04", "22/04", "29/04"};
    d.series = {{QStringLiteral("Rendimento real"), {71.0, 71.5, std::nullopt, 71.2, 68.0}, Qt::black}};
    d.reference = {72.0, 72.0, 72.0, 72.0, 72.0};
    d.bandLow = {std::nullopt, std::nullopt, std::nullopt, 70.5, 70.4};
    d.bandHigh = {std::nullopt, std::nullopt, std::nullopt, 72.0, 72.1};
    d.flagged = {false, false, false, false, true};
    const Chart c = fillChart("lines", d);

    const auto pontos = c.items(QStringLiteral("ponto"));
    ASSERT_EQ(pontos.size(), 4u);  // no point for the week without figures
    // The week without figures breaks the line: 01/04-08/04 and 22/04-29/04 join, nothing crosses the gap.
    const auto linhas = c.items(QStringLiteral("linha"));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_NEAR(linhas[0]->rect.right(), pontos[1]->rect.center().x(), 1e-6);
    EXPECT_NEAR(linhas[1]->rect.left(), pontos[2]->rect.center().x(), 1e-6);
    // Heights follow the figures: 71.5 above 71.0 by half as much as 71.0 above 70.0 would be.
    const double y71 = pontos[0]->rect.center().y(), y715 = pontos[1]->rect.center().y(),
                 y68 = pontos[3]->rect.center().y();
    EXPECT_NEAR((y68 - y71) / (y71 - y715), 3.0 / 0.5, 1e-6);

    const auto faixas = c.items(QStringLiteral("faixa"));
    ASSERT_EQ(faixas.size(), 2u);
    EXPECT_LT(faixas[1]->rect.bottom(), y68);  // the last point lies below its band
    const auto fora = c.items(QStringLiteral("fora"));
    ASSERT_EQ(fora.size(), 2u);  // one cross, two strokes, on the last point
    EXPECT_NEAR(fora[0]->rect.center().y(), y68, 1e-6);
}

TEST(Chart, AnUnknownChartTypeFailsTheLoad)
{
    EXPECT_THROW(chartReport("pie"), LayoutError);
}

}  // namespace
