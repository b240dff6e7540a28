/*
 * Checks the CSV export driven by a JSON column list: gravaCsvColunas walks a dataset from its
 * current row, and the file is compared byte for byte, byte order mark and line ends included. The
 * Csv cases run on both database backends through the shared fixture. A separate table of cases
 * calls textoCampo directly, alternating formats and values to catch text carried over from an
 * earlier call.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "fixture_exportacao.h"
#include "zemor/forms/exportacao/csv_colunas.h"
#include "zemor/forms/exportacao/erro_exportacao.h"
#include "zemor/forms/exportacao/texto_campo.h"

using namespace zemor::forms;

namespace {

// A missing file gives a marker text, so a failed comparison tells "nothing written" from "written
// empty".
QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

class Csv : public ExportacaoTest {};

TEST_P(Csv, WritesTheDescribedColumnsFromTheCurrentRowOn)
{
    auto q = consulta();
    q->setRecNo(2);  // the third row
    const QString caminho = arquivo("dados.csv");
    // NAO_EXISTE matches no field and lower-case peso is dropped while PESO stays, so seven
    // descriptions give five columns.
    gravaCsvColunas(*q, caminho, leColunasCsv(R"j([{"campo": "DESCRICAO", "descricao": "Descrição"},
                                     {"campo": "NAO_EXISTE", "descricao": "Fantasma"},
                                     {"campo": "peso", "descricao": "Peso em minúsculas"},
                                     {"campo": "PESO", "descricao": "Peso (kg)"},
                                     {"campo": "DATA_PRODUCAO", "descricao": "Data"},
                                     {"campo": "MOMENTO", "descricao": "Momento"},
                                     {"campo": "QUANTIDADE", "descricao": "Qtd"}])j"));
    EXPECT_EQ(conteudo(caminho), QByteArray("\xEF\xBB\xBF"
                                            "Descrição;Peso (kg);Data;Momento;Qtd;\r\n"
                                            "Fraldinha;0,5;03/12/2026;03/12/2026;3;\r\n"
                                            "Cupim;7;04/12/2026;04/12/2026 23:59:59;0;\r\n"));
    // The export leaves the dataset at its end and does not return to the row it started from.
    EXPECT_TRUE(q->eof());
}

TEST_P(Csv, SemicolonsAndLineBreaksLeaveValuesAndNullsAreEmpty)
{
    auto q = consulta("codigo <= 2");
    q->setValue("DESCRICAO", "Picanha;Especial\r\nNova");
    const QString caminho = arquivo("limpo.csv");
    gravaCsvColunas(*q, caminho, leColunasCsv(R"j([{"campo": "DESCRICAO", "descricao": "Des;crição"},
                                                  {"campo": "PESO", "descricao": "Peso"}])j"));
    // Semicolons are removed, not quoted, in headings as in values. CR and LF each become a space,
    // hence the two spaces before Nova. A row of nulls still writes its separators, one per
    // column.
    EXPECT_EQ(conteudo(caminho), QByteArray("\xEF\xBB\xBF"
                                            "Descrição;Peso;\r\n"
                                            "PicanhaEspecial  Nova;1234,567;\r\n"
                                            ";;\r\n"));
}

TEST_P(Csv, ABadColumnDescriptionFailsBeforeAnyFileExists)
{
    const char* ruins[] = {
        R"j({"campo": "CODIGO", "descricao": "Código"})j",   // not an array
        R"j([{"campo": "CODIGO"}])j",                        // no heading
        R"j([{"campo": 1, "descricao": "Código"}])j",        // not text
        R"j(["CODIGO"])j",                                   // not an object
        R"j([{"campo": "CODIGO", "descricao": "Código"})j",  // cut short
    };
    // The parser is given no path, so a description it rejects stops the export before a file can
    // be created.
    for (const char* json : ruins) EXPECT_THROW(leColunasCsv(json), ErroExportacao) << json;
    // An empty array is valid and simply describes no columns.
    EXPECT_TRUE(leColunasCsv("[]").empty());
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(Csv);

}  // namespace

// Date texts are kept between values: the text must still follow the format
// it is asked for, and the time of day each value's own.
TEST(TextoCampo, DatesAndTimesFollowTheFormatAskedForEachTime)
{
    zemor::app::FormatSettings brasil = zemor::app::FormatSettings::brazilian();
    zemor::app::FormatSettings iso = brasil;
    iso.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    const QDate dia(2026, 12, 1);
    using zemor::db::FieldType;
    struct Caso {
        QVariant valor;
        FieldType tipo;
        const zemor::app::FormatSettings* formatos;
        const char* esperado;
    };
    // The order of the cases matters. The same day is asked for in brasil, iso and brasil again,
    // so a text kept from the other format would show; then it comes with three different times.
    // Midnight prints the date alone, and a null value gives an empty text.
    const Caso casos[] = {
        {QVariant(dia), FieldType::Date, &brasil, "01/12/2026"},
        {QVariant(dia), FieldType::Date, &iso, "2026-12-01"},
        {QVariant(dia), FieldType::Date, &brasil, "01/12/2026"},
        {QVariant(QDateTime(dia, QTime(7, 5, 9))), FieldType::DateTime, &brasil, "01/12/2026 07:05:09"},
        {QVariant(QDateTime(dia, QTime(23, 59, 59))), FieldType::DateTime, &iso, "2026-12-01 23:59:59"},
        {QVariant(QDateTime(dia, QTime(0, 0))), FieldType::DateTime, &brasil, "01/12/2026"},
        {QVariant(dia.addDays(1)), FieldType::Date, &brasil, "02/12/2026"},
        {QVariant(), FieldType::Date, &brasil, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textoCampo(c.valor, c.tipo, *c.formatos).toStdString(), c.esperado) << c.esperado;
}
