#include <QFile>

#include <gtest/gtest.h>

#include "samples.h"
#include "zemor/report/layout_loader.h"
#include "zemor/report/renderers.h"
#include "zemor/report/text_ink.h"

using namespace zemor::report;
using namespace zemor::report::test;

namespace {

// Compares with a stored dump; ZEMOR_UPDATE_GOLDEN=1 rewrites it instead.
void expectGolden(const PageModel& model, const QString& name)
{
    const QString path = QStringLiteral(REPORT_TEST_DIR "/golden/") + name;
    const QString dump = dumpPageModel(model);
    if (qEnvironmentVariableIntValue("ZEMOR_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(dump.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList expected = QString::fromUtf8(in.readAll()).split(u'\n');
    const QStringList actual = dump.split(u'\n');
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual[i].toStdString(), expected[i].toStdString())
            << "line " << i + 1 << " of " << name.toStdString();
    EXPECT_EQ(actual.size(), expected.size());
}

// Pages (1-based) on which a text item of `name` reads `text`.
std::vector<int> pagesWith(const PageModel& model, const QString& name, const QString& text)
{
    std::vector<int> pages;
    for (int p = 0; p < model.pageCount(); ++p)
        for (const PageItem* item : model.find(p, name))
            if (item->text == text && (pages.empty() || pages.back() != p + 1)) pages.push_back(p + 1);
    return pages;
}

QString milliText(qlonglong milli)
{
    return formatPicture(QStringLiteral("#,0.000;-#,0.000"),
                         Decimal::fromString(QString::number(milli / 1000.0, 'f', 3)),
                         zemor::numbers::FormatSettings::brazilian());
}

TEST(SalesReport, MatchesItsGoldenDump)
{
    SalesSample sample;
    expectGolden(sample.run(), QStringLiteral("vendas.txt"));
}

TEST(SalesReport, GroupsBreakPagesAndKeepClientsTogether)
{
    SalesSample sample;
    const PageModel model = sample.run();
    ASSERT_EQ(model.pageCount(), 4);
    // Each region starts a page; its header is not repeated on continuation pages.
    EXPECT_EQ(pagesWith(model, "regiao", "Norte"), std::vector<int>{1});
    EXPECT_EQ(pagesWith(model, "regiao", "Sul"), std::vector<int>{3});
    // Beta does not fit under Alfa, so it moves whole to the next page.
    EXPECT_EQ(pagesWith(model, "cliente", "Alfa"), std::vector<int>{1});
    EXPECT_EQ(pagesWith(model, "cliente", "Beta"), std::vector<int>{2});
    // Gama is longer than a page: it flows on, its header repeated.
    EXPECT_EQ(pagesWith(model, "cliente", "Gama"), (std::vector<int>{3, 4}));
    // Headers and page footers are numbered after the fill.
    EXPECT_EQ(model.texts("pagina"), (QStringList{"Página 1 de 4", "Página 2 de 4", "Página 3 de 4", "Página 4 de 4"}));
    // Hidden by the layout and by a handler: nothing prints, sums still count the rows.
    EXPECT_TRUE(model.texts("lblOculto").isEmpty());
    for (const QString& product : model.texts("produto"))
        EXPECT_FALSE(product.startsWith(QStringLiteral("X-"))) << product.toStdString();
    EXPECT_EQ(model.texts("somaPesoGeral"), QStringList{milliText(sample.totalWeightMilli)});
    EXPECT_EQ(model.texts("lblFiltro").size(), 4);
    EXPECT_EQ(model.texts("lblFiltro").first(), QStringLiteral("Filtro: todas as regiões"));
    EXPECT_EQ(model.texts("emissao").first(), QStringLiteral("15/03/2024 14:30"));
}

TEST(SalesReport, EventsFireOncePerBandInstanceOnTheirRows)
{
    SalesSample sample;
    const PageModel model = sample.run();
    const int clients = static_cast<int>(sample.clients.size());
    EXPECT_EQ(sample.events["beforeGenerate"], 1);
    EXPECT_EQ(sample.events["cabecalho"], 4);
    EXPECT_EQ(sample.events["rodape"], 4);
    EXPECT_EQ(sample.events["cabRegiao"], 2);
    EXPECT_EQ(sample.events["rodRegiao"], 2);
    EXPECT_EQ(sample.events["rodCliente"], clients);  // Beta's footer moved pages with its group, once
    EXPECT_EQ(sample.events["somaPesoCliente.print"], clients);
    EXPECT_EQ(sample.events["rodOculto"], clients);       // fires, then stays hidden
    EXPECT_EQ(sample.events["cabCliente"], clients + 1);  // plus Gama's repeat on page 4
    EXPECT_EQ(sample.events["detalhe"], sample.sales.rowCount());
    EXPECT_EQ(sample.events["sumResumo"], 2);
    EXPECT_EQ(sample.events["resumoGeral"], 1);
    EXPECT_EQ(model.texts("cliente").size(), clients + 1);

    ASSERT_EQ(sample.footerRows.size(), sample.clients.size());
    std::vector<int> firstRows;
    for (size_t i = 0; i < sample.clients.size(); ++i) {
        const auto& span = sample.clients[i];
        EXPECT_EQ(sample.footerRows[i], span.lastRow) << span.client.toStdString();
        EXPECT_EQ(sample.footerSums[i], Decimal::fromString(QString::number(span.weightMilli / 1000.0, 'f', 3)));
        firstRows.push_back(span.firstRow);
    }
    // The first header of each client sees its first row.
    std::vector<int> headerRows = sample.headerRows;
    std::erase_if(headerRows,
                  [&](int r) { return std::find(firstRows.begin(), firstRows.end(), r) == firstRows.end(); });
    EXPECT_EQ(headerRows, firstRows);
}

TEST(SalesReport, SumsRestartAtTheirGroupAndSubReportsReadTheirSourceAfresh)
{
    SalesSample sample;
    const PageModel model = sample.run();
    QStringList clientSums;
    for (const auto& span : sample.clients) clientSums << milliText(span.weightMilli);
    EXPECT_EQ(model.texts("somaPesoCliente"), clientSums);
    qlonglong north = sample.clients[0].weightMilli + sample.clients[1].weightMilli;
    qlonglong south = sample.totalWeightMilli - north;
    EXPECT_EQ(model.texts("somaPesoRegiao"), (QStringList{milliText(north), milliText(south)}));
    // The region header re-opens the summary source: each region lists its own rows.
    EXPECT_EQ(model.texts("resumoCategoria"), (QStringList{"Cortes", "Miúdos", "Cortes", "Osso", "Sebo"}));
    EXPECT_EQ(model.texts("somaResumo"), (QStringList{"120,750", "360,126"}));
    // Zero boxes print nothing under a blank-when-zero count.
    EXPECT_TRUE(model.texts("caixas").contains(QString()));
    EXPECT_EQ(model.texts("preco").first(), QStringLiteral("2,68%"));
}

TEST(SalesReport, HandlerErrorsEndTheFill)
{
    SalesSample sample;
    sample.report->onBeforePrint(QStringLiteral("rodRegiao"), [] { throw std::runtime_error("falha ao reabrir"); });
    EXPECT_THROW(sample.run(), std::runtime_error);
}

TEST(SalesReport, ASourceWithoutADeclaredColumnIsRefused)
{
    SalesSample sample;
    MemoryPipeline narrow({"TIPO", "CATEGORIA"});
    sample.report->setPipeline(QStringLiteral("PipelineResumo"), &narrow);
    try {
        sample.run();
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PESO"))) << e.message().toStdString();
    }
}

TEST(ListReport, MatchesItsGoldenDumpAndStretchesTheMemo)
{
    ListSample sample;
    const PageModel model = sample.run();
    expectGolden(model, QStringLiteral("lista.txt"));
    ASSERT_EQ(model.pageCount(), 2);
    EXPECT_EQ(model.texts("numPagina"), (QStringList{"1", "2"}));
    EXPECT_EQ(model.texts("pplbEmpresa").first(), QStringLiteral("1 - Frigorífico Exemplo"));

    // The long description wraps over several lines inside its column and
    // pushes the next row down by as much.
    const auto memo = model.find(0, QStringLiteral("descricao"));
    const auto keys = model.find(0, QStringLiteral("chave"));
    int longLines = 0;
    for (const PageItem* item : memo) {
        EXPECT_LE(item->rect.right(), 6.35 + 108.0 + 85.5 + 0.01);
        if (item->rect.top() >= keys[2]->rect.top() - 0.01 && item->rect.top() < keys[3]->rect.top()) ++longLines;
    }
    EXPECT_GT(longLines, 5);
    EXPECT_NEAR(keys[3]->rect.top() - keys[2]->rect.top(), longLines * memo[0]->rect.height(), 0.01);
    EXPECT_NEAR(keys[2]->rect.top() - keys[1]->rect.top(), 3.7, 0.01);
    // Text wider than its column, even at the smallest size, is cut and says so.
    const QString especie = model.texts("especie").first();
    EXPECT_TRUE(especie.endsWith(QChar(0x2026))) << especie.toStdString();
    EXPECT_TRUE(QStringLiteral("NF SAÍDA COM NOME LONGO DEMAIS PARA A COLUNA").startsWith(especie.chopped(1)));
    EXPECT_LT(model.texts("especie").first().size(), 44);
}

}  // namespace

namespace {

const char* const cleanFillLayout = R"json({
  "name": "relLimpo",
  "paper": {"size": "A4", "orientation": "landscape", "margins": 10},
  "pipeline": {"name": "P", "columns": ["DIA", "PESO"]},
  "detail": {"name": "det", "height": 5, "elements": [
    {"name": "dia", "kind": "field", "field": "DIA", "dateFormat": "shortDate", "x": 0, "y": 0, "w": 30, "h": 4},
    {"name": "total", "kind": "label", "caption": "-", "numeric": true, "x": 40, "y": 0, "w": 5, "h": 4, "align": "right"},
    {"name": "texto", "kind": "label", "caption": "um texto comprido", "x": 60, "y": 0, "w": 5, "h": 4},
    {"name": "soma", "kind": "sum", "field": "PESO", "x": 80, "y": 0, "w": 20, "h": 4}
  ]}
})json";

}  // namespace

// What handlers change and what sums add belong to one fill; a figure written
// into a label is never cut, text is; a date-time prints its date only.
TEST(FillStartsClean, HandlersChangesAndSumsDoNotOutliveTheFill)
{
    auto report = parseLayout(cleanFillLayout, QStringLiteral("limpo"));
    MemoryPipeline rows({QStringLiteral("DIA"), QStringLiteral("PESO")});
    rows.addRow({QDateTime(QDate(2024, 3, 4), QTime(0, 0)), 1.5});
    rows.addRow({QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 2.25});
    report->setPipeline(QStringLiteral("P"), &rows);
    int printed = 0;
    report->onBeforePrint(QStringLiteral("det"), [&] {
        report->element(QStringLiteral("total")).setCaption(QStringLiteral("12.345.678,000"));
        if (++printed == 2) report->element(QStringLiteral("dia")).setVisible(false);
    });
    FillOptions options;
    options.formats = zemor::numbers::FormatSettings::brazilian();
    const PageModel first = fill(*report, options);
    EXPECT_EQ(first.texts(QStringLiteral("dia")), QStringList{"04/03/2024"});
    EXPECT_EQ(first.texts(QStringLiteral("total")).value(0), QStringLiteral("12.345.678,000"));
    EXPECT_NE(first.texts(QStringLiteral("texto")).value(0), QStringLiteral("um texto comprido"));
    EXPECT_EQ(first.texts(QStringLiteral("soma")), (QStringList{"1,5", "3,75"}));
    EXPECT_EQ(report->element(QStringLiteral("total")).caption, QStringLiteral("-"));
    EXPECT_TRUE(report->element(QStringLiteral("dia")).visible);

    printed = 0;
    EXPECT_EQ(dumpPageModel(fill(*report, options)).toStdString(), dumpPageModel(first).toStdString());
}

namespace {

// Narrow columns as the deboning report has them: a figure that must shrink,
// two right-aligned columns whose boxes overlap, a text too long for its box,
// and a page for a source without rows.
const char* const fitLayout = R"json({
  "name": "relAjuste",
  "paper": {"size": "A4", "orientation": "landscape", "margins": 10},
  "font": {"size": 7},
  "pipeline": {"name": "P", "columns": ["PECAS", "PESO", "MEDIO", "TEXTO", "CODIGO"]},
  "detail": {"name": "det", "height": 4, "elements": [
    {"name": "pecas", "kind": "field", "field": "PECAS", "picture": "#,0.###", "x": 0, "y": 0, "w": 6.1, "h": 3, "align": "right"},
    {"name": "peso", "kind": "field", "field": "PESO", "picture": "#,0.000", "x": 6.5, "y": 0, "w": 12.2, "h": 3, "align": "right"},
    {"name": "medio", "kind": "field", "field": "MEDIO", "picture": "#,0.000", "x": 15.9, "y": 0, "w": 11.2, "h": 3, "align": "right"},
    {"name": "texto", "kind": "field", "field": "TEXTO", "x": 30, "y": 0, "w": 20, "h": 3},
    {"name": "codigo", "kind": "field", "field": "CODIGO", "numeric": true, "x": 52, "y": 0, "w": 9, "h": 3}
  ]},
  "noData": {"name": "semDados", "height": 6, "elements": [
    {"name": "nada", "kind": "label", "caption": "Nada encontrado.", "x": 0, "y": 0, "w": 100, "h": 4}
  ]}
})json";

}  // namespace

// The widest figures the columns' types allow print whole and inside their
// boxes; long text gets smaller, then ends in "…"; neighbours never overlap.
TEST(Fitting, FiguresPrintWholeInTheirBoxesAndTextIsCutVisibly)
{
    auto report = parseLayout(fitLayout, QStringLiteral("ajuste"));
    MemoryPipeline rows({QStringLiteral("PECAS"), QStringLiteral("PESO"), QStringLiteral("MEDIO"),
                         QStringLiteral("TEXTO"), QStringLiteral("CODIGO")});
    const QString longo = QStringLiteral("CARNE INDUSTRIAL DIANTEIRO 90 VL EMBALADA A VACUO PARA EXPORTACAO");
    rows.addRow({qlonglong(2147483647), 999999999999.999, 99999999.999, longo, QStringLiteral("CN/2026-3310")});
    rows.addRow({qlonglong(12), 25.5, 2.125, QStringLiteral("CURTO"), QStringLiteral("CN/2026-3325")});
    report->setPipeline(QStringLiteral("P"), &rows);
    const PageModel p = fill(*report, pinnedOptions());

    EXPECT_EQ(p.texts(QStringLiteral("pecas")), (QStringList{"2.147.483.647", "12"}));
    EXPECT_EQ(p.texts(QStringLiteral("peso")), (QStringList{"999.999.999.999,999", "25,500"}));
    EXPECT_EQ(p.texts(QStringLiteral("codigo")), (QStringList{"CN/2026-3310", "CN/2026-3325"}));
    const QStringList textos = p.texts(QStringLiteral("texto"));
    EXPECT_TRUE(textos.value(0).endsWith(QChar(0x2026))) << textos.value(0).toStdString();
    EXPECT_TRUE(longo.startsWith(textos.value(0).chopped(1)));
    EXPECT_EQ(textos.value(1), QStringLiteral("CURTO"));

    TextInk ink(p);
    EXPECT_TRUE(ink.overlaps(0).empty());
    // Two figures printed at one place are found.
    PageModel clash = p;
    clash.pages[0].items.push_back(*p.find(0, QStringLiteral("peso"))[1]);
    EXPECT_EQ(TextInk(clash).overlaps(0).size(), 1u);
    for (const PageItem& item : p.pages[0].items) {
        const QRectF glyphs = ink.of(item);
        if (glyphs.isEmpty()) continue;
        EXPECT_GE(glyphs.left(), item.rect.left() - 0.05) << item.name.toStdString();
        EXPECT_LE(glyphs.right(), item.rect.right() + 0.05) << item.name.toStdString();
    }
    // The second row fits at its own size.
    EXPECT_EQ(p.fonts.at(p.find(0, QStringLiteral("peso"))[1]->font).points, 7.0);

    MemoryPipeline none({QStringLiteral("PECAS"), QStringLiteral("PESO"), QStringLiteral("MEDIO"),
                         QStringLiteral("TEXTO"), QStringLiteral("CODIGO")});
    report->setPipeline(QStringLiteral("P"), &none);
    EXPECT_EQ(fill(*report, pinnedOptions()).texts(QStringLiteral("nada")), QStringList{"Nada encontrado."});
    EXPECT_TRUE(fill(*report, pinnedOptions()).texts(QStringLiteral("pecas")).isEmpty());
}
