/*
 * Checks that layout JSON loads into a report whose parts are found by name, and that a faulty
 * layout is refused with a LayoutError pointing at the fault. One small valid layout is the base:
 * the first test loads it unedited, and each parameterised case swaps one fragment of it and
 * searches the message for file, element and problem. The last test covers a path with no file
 * behind it.
 */
#include <gtest/gtest.h>

#include "samples.h"
#include "zemor/report/layout_loader.h"

using namespace zemor::report;

namespace {

// A valid layout; each bad case below edits one spot of it.
const char* kLayout = R"({
  "name": "rel",
  "pipeline": {"name": "P", "columns": ["A", "B"]},
  "groups": [{"name": "g", "field": "A", "footer": {"name": "rod", "height": 4, "elements": [
    {"name": "soma", "kind": "sum", "field": "B", "resetGroup": "g", "picture": "0.00"}]}}],
  "detail": {"name": "det", "height": 4, "elements": [
    {"name": "campo", "kind": "field", "field": "b", "picture": "#,0.000"},
    {"name": "rotulo", "kind": "label", "caption": "x"}]}
})";

std::unique_ptr<Report> parse(QString json)
{
    return parseLayout(json.toUtf8(), QStringLiteral("teste.json"));
}

TEST(Layout, LoadsTheSamplesAndFindsThingsByName)
{
    auto report = loadLayout(test::layoutPath(QStringLiteral("vendas.json")));
    EXPECT_TRUE(report->paper.landscape);
    // The 297 mm long side of A4 less 25.4 mm for both side margins together.
    EXPECT_DOUBLE_EQ(report->paper.printableWidth(), 271.6);
    EXPECT_EQ(report->group(QStringLiteral("gCliente")).field, QStringLiteral("CLIENTE"));
    EXPECT_TRUE(report->group(QStringLiteral("gCliente")).keepTogether);
    EXPECT_FALSE(report->group(QStringLiteral("gRegiao")).repeatHeader);
    EXPECT_EQ(report->subReport(QStringLiteral("subResumo")).subReport->pipeline, QStringLiteral("PipelineResumo"));
    EXPECT_EQ(report->band(QStringLiteral("detResumo")).kind, BandKind::Detail);  // inside the sub-report
    const Element& title = report->element(QStringLiteral("titulo"));
    EXPECT_EQ(title.font.points, 14.0);
    EXPECT_TRUE(title.font.bold);
    EXPECT_EQ(title.font.family, QStringLiteral("Arial"));                        // inherited from the report
    EXPECT_EQ(report->element(QStringLiteral("somaPesoCliente")).resetLevel, 1);  // its footer's group
    EXPECT_EQ(report->element(QStringLiteral("somaPesoGeral")).resetLevel, -1);   // the whole run
    EXPECT_THROW(report->element(QStringLiteral("naoExiste")), ReportError);
    // The element titulo exists, as the lookup above shows, but is no sub-report: the kind has to
    // match too.
    EXPECT_THROW(report->subReport(QStringLiteral("titulo")), ReportError);
    EXPECT_THROW(report->onBeforePrint(QStringLiteral("bandaQueNaoExiste"), [] {}), ReportError);
    // The unedited base has to load, or a bad case could fail for a reason other than its edit.
    // Its field "b" finds column "B", so case is ignored there.
    EXPECT_NO_THROW(parse(QString::fromUtf8(kLayout)));
}

struct BadCase {
    const char* from;
    const char* to;
    // Given with its quotes for a one-letter name, since a bare g could match inside another word.
    const char* element;
    const char* problem;
};

class BadLayouts : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLayouts, FailWithOneMessageNamingFileAndElement)
{
    const BadCase& c = GetParam();
    QString json = QString::fromUtf8(kLayout);
    // Without a match the replace would change nothing, and the case would only report that the
    // layout loaded.
    ASSERT_TRUE(json.contains(QString::fromUtf8(c.from)));
    // The replace is case-sensitive, so editing field "b" leaves the sum's "B" alone.
    json.replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
    try {
        parse(json);
        FAIL() << "loaded";
    } catch (const LayoutError& e) {
        const QString message = e.message();
        EXPECT_TRUE(message.contains(QStringLiteral("teste.json"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.element))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.problem))) << message.toStdString();
    }
}

// Names are unique across kinds: renaming det to g makes the detail band clash with the group. The
// last case breaks the JSON syntax itself, so it expects the file name in place of an element.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayouts,
    ::testing::Values(BadCase{R"("kind": "label")", R"("kind": "etiqueta")", "rotulo", "tipo desconhecido"},
                      BadCase{R"("field": "b")", R"("field": "C")", "campo", "coluna \"C\""},
                      BadCase{R"("field": "A")", R"("field": "Z")", "\"g\"", "coluna \"Z\""},
                      BadCase{R"("name": "rotulo")", R"("name": "campo")", "campo", "nome duplicado"},
                      BadCase{R"("name": "det")", R"("name": "g")", "\"g\"", "nome duplicado"},
                      BadCase{R"("picture": "#,0.000")", R"("picture": "0;0;0")", "campo", "máscara"},
                      BadCase{R"("resetGroup": "g")", R"("resetGroup": "h")", "soma", "grupo de reinício"},
                      BadCase{R"("caption": "x")", R"("captoin": "x")", "rotulo", "captoin"},
                      BadCase{R"("detail":)", R"("detail" "x":)", "teste.json", "JSON"}));

TEST(Layout, MissingFileNamesTheFile)
{
    try {
        loadLayout(QStringLiteral("/nao/existe.json"));
        FAIL();
    } catch (const LayoutError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nao/existe.json")));
    }
}

}  // namespace
