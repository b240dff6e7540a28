/*
 * Writes spreadsheets from the fixture's rows, reads them back with lePlanilha and compares cells,
 * headings, sheet names and column widths. Three exports are told apart: the report types a cell
 * by its field and turns null numbers into 0, the text export makes numbers and dates of text that
 * reads as one, and the workbook puts one query on each sheet and can leave nulls empty. The
 * heading is row 0 when read back, so the record with CODIGO 3 sits at index 3. The last test
 * writes cells straight through XlsxWorkbook and needs no database.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fixture_exportacao.h"
#include "zemor/test/planilha_lida.h"
#include "zemor/forms/exportacao/erro_exportacao.h"
#include "zemor/forms/exportacao/planilha.h"
#include "zemor/forms/exportacao/xlsx_workbook.h"

using namespace zemor::forms;

namespace {

// These helpers build a cell as lePlanilha returns it: type, value and number format. Whole
// objects are compared, so a changed format fails a test just as a changed value does.
QJsonObject numero(double v)
{
    return {{"t", "n"}, {"v", v}, {"f", "General"}};
}

QJsonObject texto(const QString& v)
{
    return {{"t", "s"}, {"v", v}, {"f", "General"}};
}

QJsonObject data(const QString& iso, const QString& formato)
{
    return {{"t", "d"}, {"v", iso}, {"f", formato}};
}

QJsonValue vazio()
{
    return QJsonValue::Null;
}

QJsonArray linha(std::initializer_list<QJsonValue> celulas)
{
    return QJsonArray(celulas);
}

// Reads row 0 as text. On a sheet without rows, at(0) gives an undefined value and the list comes
// out empty.
QStringList titulos(const PlanilhaLida& p, int folha)
{
    QStringList t;
    for (const QJsonValue& c : p.linhas(folha).at(0).toArray()) t << c.toObject().value("v").toString();
    return t;
}

class Planilha : public ExportacaoTest {};

TEST_P(Planilha, ReportSpreadsheetTypesEachCellByItsFieldAndEndsWithAnEmptySheet)
{
    auto q = consulta();
    const QString caminho = arquivo("relatorio.xlsx");
    gravaPlanilhaRelatorio(caminho, *q, colunasPorRotulo(*q));

    const PlanilhaLida p = lePlanilha(caminho);
    ASSERT_EQ(p.nomes(), (QStringList{"Relatório", "Sheet2"}));
    EXPECT_EQ(titulos(p, 0),
              (QStringList{"CODIGO", "DESCRICAO", "PESO", "COD", "DATA_PRODUCAO", "MOMENTO", "TEXTO_NUMERO"}));
    const QJsonArray linhas = p.linhas(0);
    // The heading and the four records.
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas.at(1), linha({numero(1), texto("Picanha;Especial"), numero(1234.567), numero(10),
                                   data("2026-12-01T00:00:00", "dd/mm/yyyy"),
                                   data("2026-12-01T10:30:00", "dd/mm/yyyy hh:mm:ss"), texto("123")}));
    // Nulls: numbers 0, dates and text empty.
    EXPECT_EQ(linhas.at(2), linha({numero(2), vazio(), numero(0), numero(0), vazio(), vazio(), vazio()}));
    // The report goes by the field's type, so this text stays text although it reads as a date;
    // the text export below turns the same value into one.
    EXPECT_EQ(linhas.at(3).toArray().at(6), texto("01/02/2026"));
    EXPECT_TRUE(p.linhas(1).isEmpty());
    // Dates fit their columns.
    EXPECT_GE(p.larguras(0).value("E").toDouble(), 10.0);
    // E is DATA_PRODUCAO and F is MOMENTO: dd/mm/yyyy takes 10 characters, and 19 with the time.
    EXPECT_GE(p.larguras(0).value("F").toDouble(), 19.0);
}

TEST_P(Planilha, EmptyQueryGivesTheHeadingRowOnly)
{
    auto q = consulta("codigo < 0");
    const QString caminho = arquivo("vazia.xlsx");
    gravaPlanilhaRelatorio(caminho, *q, colunasPorRotulo(*q));
    const PlanilhaLida p = lePlanilha(caminho);
    ASSERT_EQ(p.nomes(), (QStringList{"Relatório", "Sheet2"}));
    ASSERT_EQ(p.linhas(0).size(), 1);
    EXPECT_EQ(titulos(p, 0).size(), 7);
}

TEST_P(Planilha, FieldListSelectsWholeDisplayNamesInFieldOrder)
{
    auto q = consulta();
    // The commas at both ends let the first and last names match as ",NAME," too. The order of
    // this list has no effect: CODIGO still comes out before DESCRICAO.
    const QString pFields = ",DESCRICAO,CODIGO,";
    const QString caminho = arquivo("filtrada.xlsx");
    gravaPlanilhaRelatorio(caminho, *q, colunasPorRotulo(*q, [&](const QString& titulo) {
                               return pFields.contains(u',' + titulo + u',');
                           }));
    const PlanilhaLida p = lePlanilha(caminho);
    // "COD" is not selected by ",CODIGO,".
    EXPECT_EQ(titulos(p, 0), (QStringList{"CODIGO", "DESCRICAO"}));
    EXPECT_EQ(p.linhas(0).at(3), linha({numero(3), texto("Fraldinha")}));
}

TEST_P(Planilha, TextRulesMakeNumbersAndDatesOfTextAndWidenColumns)
{
    auto q = consulta();
    const QString caminho = arquivo("texto.xlsx");
    // A count of 0 takes all the fields: the checks below reach index 6, the seventh column.
    gravaPlanilhaPorTexto(caminho, *q, 0);
    const PlanilhaLida p = lePlanilha(caminho);
    ASSERT_EQ(p.nomes().size(), 1);
    const QJsonArray linhas = p.linhas(0);
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas.at(1).toArray().at(6), numero(123));                                // text "123"
    // Day comes before month: 01/02/2026 is 1 February.
    EXPECT_EQ(linhas.at(3).toArray().at(6), data("2026-02-01T00:00:00", "dd/mm/yyyy"));  // text "01/02/2026"
    EXPECT_EQ(linhas.at(4).toArray().at(6), texto("abc"));
    EXPECT_EQ(linhas.at(1).toArray().at(2), numero(1234.567));
    EXPECT_EQ(linhas.at(1).toArray().at(5), data("2026-12-01T10:30:00", "dd/mm/yyyy hh:mm:ss"));
    EXPECT_EQ(linhas.at(2).toArray().at(1), vazio());
    // Heading longer than the default width: its length plus 3; "Picanha;Especial"
    // (16) wider than that: its length plus 10.
    EXPECT_NEAR(p.larguras(0).value("G").toDouble(), 12 + 3, 1);  // stored with the padding
    EXPECT_NEAR(p.larguras(0).value("B").toDouble(), 16 + 10, 1);
    // CODIGO and its values are short enough for the default width, so no width is stored for
    // column A.
    EXPECT_FALSE(p.larguras(0).contains("A"));

    // Without rows there is no heading either; a column count limits the fields.
    auto vazia = consulta("codigo < 0");
    gravaPlanilhaPorTexto(arquivo("texto_vazia.xlsx"), *vazia, 2);
    EXPECT_TRUE(lePlanilha(arquivo("texto_vazia.xlsx")).linhas(0).isEmpty());
    gravaPlanilhaPorTexto(arquivo("duas.xlsx"), *q, 2);
    EXPECT_EQ(lePlanilha(arquivo("duas.xlsx")).linhas(0).at(0).toArray().size(), 2);
    // The query has seven fields, so asking for eight is an error and not a shorter sheet.
    EXPECT_THROW(gravaPlanilhaPorTexto(arquivo("demais.xlsx"), *q, 8), ErroExportacao);
}

TEST_P(Planilha, WorkbookOfDataSetsHeadsByUpperCaseNameAndLeavesNullsEmpty)
{
    auto todas = consulta();
    // This label must not show up: colunasPorNome heads the column with the field's name, as the
    // check on DESCRICAO below proves.
    todas->setDisplayLabel("DESCRICAO", "Descrição");
    auto uma = consulta("codigo = 2");
    const QString caminho = arquivo("dados.xlsx");
    gravaPastaDeTrabalho(
        caminho,
        {{"relatorio", todas.get(), colunasPorNome(*todas)}, {"sub_relatorio_001", uma.get(), colunasPorNome(*uma)}},
        Nulos::EmBranco);
    const PlanilhaLida p = lePlanilha(caminho);
    ASSERT_EQ(p.nomes(), (QStringList{"relatorio", "sub_relatorio_001"}));
    EXPECT_EQ(titulos(p, 0).at(1), "DESCRICAO");
    EXPECT_EQ(p.linhas(0).size(), 5);
    const QJsonArray soNulos = p.linhas(1).at(1).toArray();
    EXPECT_EQ(soNulos.at(0), numero(2));
    // With Nulos::EmBranco the null PESO and QUANTIDADE stay empty too, where the report export
    // writes 0. The column index is printed on failure.
    for (int c = 1; c < soNulos.size(); ++c) EXPECT_EQ(soNulos.at(c), vazio()) << c;
}

TEST_P(Planilha, LibreOfficeReadsTheSameCells)
{
    if (!libreOfficeInstalado()) GTEST_SKIP() << "LibreOffice is not installed";
    if (backend() != zemor::test::Backend::SQLite) GTEST_SKIP() << "the file is the same on both engines";
    auto q = consulta();
    const QString caminho = arquivo("office.xlsx");
    gravaPlanilhaRelatorio(caminho, *q, colunasPorRotulo(*q));
    const QStringList linhas = converteComLibreOffice(caminho, pasta.path());
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_TRUE(linhas.at(0).startsWith("CODIGO,DESCRICAO,PESO,COD,DATA_PRODUCAO")) << linhas.at(0).toStdString();
    // The separator in the converted text is a comma, so the semicolon inside the description does
    // not split the cell.
    EXPECT_TRUE(linhas.at(1).startsWith("1,Picanha;Especial,1234.567,10,01/12/2026,01/12/2026 10:30:00,123"))
        << linhas.at(1).toStdString();
    // The record of nulls: an empty description, 0 for both numbers, then two empty dates and an
    // empty text.
    EXPECT_TRUE(linhas.at(2).startsWith("2,,0,0,,,")) << linhas.at(2).toStdString();
}

// Runs the TEST_P cases above once per database engine; the calendar test below is a plain TEST
// and runs once.
ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(Planilha);

// The spreadsheet's calendar counts a 29 February 1900 that never was: dates
// on either side of it must still read back as themselves.
TEST(CelulasData, DatesAtTheEdgesOfTheSpreadsheetCalendarReadBackAsWritten)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("calendario.xlsx");
    {
        // The workbook has a block of its own, so it is saved and destroyed before the file is
        // read back.
        XlsxWorkbook pastaTrabalho(caminho);
        XlsxSheet folha = pastaTrabalho.addSheet("Datas");
        const XlsxNumberFormat formato = pastaTrabalho.numberFormat("dd/mm/yyyy");
        const XlsxNumberFormat comHora = pastaTrabalho.numberFormat("dd/mm/yyyy hh:mm:ss");
        // In the spreadsheet's count 28 February 1900 is day 59 and 1 March is day 61, because day
        // 60 is the false 29 February. An offset applied to one side only would shift the other by
        // a day.
        const QDate datas[] = {QDate(1900, 1, 1),  QDate(1900, 2, 28),  QDate(1900, 3, 1),
                               QDate(2024, 2, 29), QDate(9999, 12, 31), QDate(1899, 12, 31)};
        const QDateTime momentos[] = {QDateTime(QDate(1900, 3, 1), QTime(6, 30, 15)),
                                      QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))};
        for (int i = 0; i < int(std::size(datas)); ++i) {  // rows in order: one row in memory at a time
            folha.writeDate(i, 0, datas[i], formato);
            // The two date-times go beside the first two dates in the same pass; writing them
            // afterwards would mean going back to row 0, which breaks the row order.
            if (i < int(std::size(momentos))) folha.writeDateTime(i, 1, momentos[i], comHora);
        }
        pastaTrabalho.save();
    }
    const PlanilhaLida p = lePlanilha(caminho);
    const QJsonArray linhas = p.linhas(0);
    ASSERT_EQ(linhas.size(), 6);
    const char* esperadas[] = {"1900-01-01T00:00:00", "1900-02-28T00:00:00", "1900-03-01T00:00:00",
                               "2024-02-29T00:00:00", "9999-12-31T00:00:00"};
    // Stops before the sixth date, which lies before the calendar's first day and is checked as
    // text below.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(linhas.at(i).toArray().at(0), data(esperadas[i], "dd/mm/yyyy")) << i;
    EXPECT_EQ(linhas.at(5).toArray().at(0), texto("1899-12-31T00:00:00"));  // before the calendar: text
    EXPECT_EQ(linhas.at(0).toArray().at(1), data("1900-03-01T06:30:15", "dd/mm/yyyy hh:mm:ss"));
    EXPECT_EQ(linhas.at(1).toArray().at(1), data("2026-12-31T23:59:59", "dd/mm/yyyy hh:mm:ss"));
}

}  // namespace
