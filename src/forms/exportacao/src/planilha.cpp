/*
 * Writes query results as spreadsheets, in two ways. escreveFolhaTipada picks the kind of cell
 * from the field's type and serves PastaDeTrabalho, for several sheets, and
 * gravaPlanilhaRelatorio. gravaPlanilhaPorTexto formats the value as text first and lets the look
 * of that text decide between number, date and text. Both put titles in row 0 and data from row 1,
 * going down row by row as the workbook's constant-memory mode requires. The target changes when
 * the workbook is saved, so an error before that publishes nothing.
 */
#include "zemor/forms/exportacao/planilha.h"

#include <algorithm>

#include "zemor/app/format_settings.h"
#include "zemor/db/query.h"
#include "zemor/forms/exportacao/erro_exportacao.h"
#include "zemor/forms/exportacao/texto_campo.h"
#include "zemor/forms/exportacao/xlsx_workbook.h"

namespace zemor::forms {

namespace {

// The module's short date ("dd/MM/yyyy") as a spreadsheet number format.
QString formatoData(const app::FormatSettings& formatos)
{
    QString formato = formatos.shortDateFormat;
    // In Qt's formats M is the month and m the minute; in a spreadsheet format, m beside a day or
    // year is the month.
    formato.replace(u'M', u'm');
    return formato;
}

QString formatoDataHora(const app::FormatSettings& formatos)
{
    // Here mm follows hh, so the spreadsheet reads it as minutes although formatoData uses mm for
    // the month.
    return formatoData(formatos) + QStringLiteral(" hh:mm:ss");
}

QString tituloDoCampo(const db::FieldInfo& campo)
{
    return campo.displayLabel.isEmpty() ? campo.name : campo.displayLabel;
}

bool nulo(const QVariant& valor)
{
    return !valor.isValid() || valor.isNull();
}

}  // namespace

// The filter sees the title, not the field name, and an empty function accepts all fields. The
// query's field index is kept with the title: if fields 0 and 2 pass, sheet column 1 still reads
// field 2.
std::vector<ColunaPlanilha> colunasPorRotulo(const db::Query& dados,
                                             const std::function<bool(const QString&)>& seleciona)
{
    std::vector<ColunaPlanilha> colunas;
    for (int c = 0; c < dados.fieldCount(); ++c) {
        const QString titulo = tituloDoCampo(dados.fieldInfo(c));
        if (!seleciona || seleciona(titulo)) colunas.push_back({c, titulo});
    }
    return colunas;
}

std::vector<ColunaPlanilha> colunasPorNome(const db::Query& dados)
{
    std::vector<ColunaPlanilha> colunas;
    for (int c = 0; c < dados.fieldCount(); ++c) colunas.push_back({c, dados.fieldInfo(c).name.toUpper()});
    return colunas;
}

// A sheet column c maps to query field dados.colunas[c].campo, and the two indexes differ once
// columns are filtered or reordered. dados.dados must point to a query, as it is dereferenced
// without a test.
void escreveFolhaTipada(XlsxSheet& folha, const FolhaDados& dados, Nulos nulos)
{
    const app::FormatSettings& formatos = app::formatSettings();
    const QString soData = formatoData(formatos);
    const QString comHora = formatoDataHora(formatos);
    const XlsxNumberFormat formatoSoData = folha.workbook().numberFormat(soData);
    const XlsxNumberFormat formatoComHora = folha.workbook().numberFormat(comHora);
    const db::Query& q = *dados.dados;
    const int colunas = int(dados.colunas.size());
    std::vector<db::FieldType> tipos;
    // Runs parallel to dados.colunas, so tipos[c] is indexed by sheet column.
    for (const ColunaPlanilha& c : dados.colunas) tipos.push_back(q.fieldInfo(c.campo).type);

    for (int c = 0; c < colunas; ++c) {
        folha.writeText(0, c, dados.colunas[c].titulo);
        // A date in a column too narrow for it shows as "#####".
        if (tipos[c] == db::FieldType::Date) folha.setColumnWidth(c, soData.size() + 2);
        // Two characters of slack over the format's length: dd/MM/yyyy with the time has 19
        // characters and gets a width of 21.
        if (tipos[c] == db::FieldType::DateTime) folha.setColumnWidth(c, comHora.size() + 2);
    }
    for (int linha = 0; linha < q.rowCount(); ++linha) {
        for (int c = 0; c < colunas; ++c) {
            const QVariant valor = q.valueAt(linha, dados.colunas[c].campo);
            const int celula = linha + 1;
            switch (tipos[c]) {
            case db::FieldType::Number:
            case db::FieldType::Integer:
                // A null number leaves the cell empty unless the caller asked for ZeroNosNumeros,
                // which writes 0.
                if (!nulo(valor))
                    folha.writeNumber(
                        celula, c, tipos[c] == db::FieldType::Integer ? double(valor.toLongLong()) : valor.toDouble());
                else if (nulos == Nulos::ZeroNosNumeros)
                    folha.writeNumber(celula, c, 0.0);
                break;
            case db::FieldType::Date:
            case db::FieldType::DateTime:
                // A missing date stays empty: the zero date would read as 1899 or 1900.
                if (nulo(valor)) break;
                // The value's own type picks the writer and the column's type picks the format. A
                // plain QDate in a DateTime column therefore shows with 00:00:00.
                if (valor.typeId() == QMetaType::QDate)
                    folha.writeDate(celula, c, valor.toDate(),
                                    tipos[c] == db::FieldType::Date ? formatoSoData : formatoComHora);
                else
                    folha.writeDateTime(celula, c, valor.toDateTime(),
                                        tipos[c] == db::FieldType::Date ? formatoSoData : formatoComHora);
                break;
            case db::FieldType::Text:
            case db::FieldType::Unknown:
                // This goes in as a string cell, which a spreadsheet does not evaluate, so no
                // apostrophe is added as in the CSV exports.
                if (!nulo(valor)) folha.writeText(celula, c, textoCampo(valor, tipos[c], formatos));
                break;
            }
        }
    }
}

PastaDeTrabalho::PastaDeTrabalho(const QString& caminho, Nulos nulos)
    : pasta_(std::make_unique<XlsxWorkbook>(caminho)), nulos_(nulos)
{
}

PastaDeTrabalho::~PastaDeTrabalho() = default;

void PastaDeTrabalho::adicionaFolha(const QString& nome, const db::Query& dados,
                                    const std::vector<ColunaPlanilha>& colunas)
{
    // nomes_ keeps the names as adjusted, so a later sheet is compared with those really in use: a
    // second "Vendas" becomes "Vendas (2)".
    nomes_ << XlsxWorkbook::sheetName(nome, nomes_);
    XlsxSheet folha = pasta_->addSheet(nomes_.back());
    escreveFolhaTipada(folha, {nomes_.back(), &dados, colunas}, nulos_);
}

void PastaDeTrabalho::grava()
{
    pasta_->save();
}

void PastaDeTrabalho::fecha()
{
    // Finishes the file under its temporary name without publishing it. A later grava() skips the
    // closing and goes straight to the commit.
    pasta_->close();
}

TemporarySibling& PastaDeTrabalho::arquivo()
{
    return pasta_->file();
}

void gravaPastaDeTrabalho(const QString& caminho, const std::vector<FolhaDados>& folhas, Nulos nulos)
{
    PastaDeTrabalho pasta(caminho, nulos);
    for (const FolhaDados& dados : folhas) pasta.adicionaFolha(dados.nome, *dados.dados, dados.colunas);
    pasta.grava();
}

// Null numbers are written as 0 in this report.
void gravaPlanilhaRelatorio(const QString& caminho, const db::Query& dados, const std::vector<ColunaPlanilha>& colunas)
{
    XlsxWorkbook pasta(caminho);
    XlsxSheet folha = pasta.addSheet(QStringLiteral("Relatório"));
    escreveFolhaTipada(folha, {QStringLiteral("Relatório"), &dados, colunas}, Nulos::ZeroNosNumeros);
    // A second sheet follows the report and stays empty.
    pasta.addSheet();
    pasta.save();
}

void gravaPlanilhaPorTexto(const QString& caminho, const db::Query& dados, int numeroColunas)
{
    const app::FormatSettings& formatos = app::formatSettings();
    // Zero asks for all fields. Another count takes that many from the first, and one beyond the
    // query's fields is refused before the workbook is created.
    const int n = numeroColunas == 0 ? dados.fieldCount() : numeroColunas;
    if (n < 0 || n > dados.fieldCount())
        throw ErroExportacao(QStringLiteral("A consulta tem %1 campos; foram pedidas %2 colunas.")
                                 .arg(dados.fieldCount())
                                 .arg(numeroColunas));
    XlsxWorkbook pasta(caminho);
    XlsxSheet folha = pasta.addSheet();
    std::vector<double> larguras(n, XlsxWorkbook::defaultColumnWidth);
    const XlsxNumberFormat soData = pasta.numberFormat(formatoData(formatos));
    const XlsxNumberFormat comHora = pasta.numberFormat(formatoDataHora(formatos));

    // With no rows the titles are left out too, and the sheet stays empty.
    for (int c = 0; c < n && dados.rowCount() > 0; ++c) {
        const QString titulo = tituloDoCampo(dados.fieldInfo(c));
        // Widths grow only when something does not fit, with 3 characters to spare for a title and
        // 10 for a value. From a width of 12, a 15-character title gives 18; a 17-character value
        // then fits, while one of 19 gives 29.
        if (larguras[c] < titulo.size()) larguras[c] = titulo.size() + 3;
        folha.writeText(0, c, titulo);
    }
    for (int linha = 0; linha < dados.rowCount(); ++linha) {
        for (int c = 0; c < n; ++c) {
            const db::FieldInfo& campo = dados.fieldInfo(c);
            const QVariant valor = dados.valueAt(linha, c);
            const QString texto = textoCampo(valor, campo.type, formatos);
            if (!nulo(valor) && larguras[c] < texto.size()) larguras[c] = texto.size() + 10;
            // The number test comes before the date test and applies to text fields as well:
            // "00123" is written as 123.
            if (const auto numero = numeroDoTexto(texto, formatos)) {
                const bool doCampo = campo.type == db::FieldType::Number || campo.type == db::FieldType::Integer;
                // A numeric field supplies its own value, so digits lost in formatting the text
                // are kept in the cell.
                folha.writeNumber(linha + 1, c, doCampo ? valor.toDouble() : *numero);
            } else if (const auto data = dataDoTexto(texto, formatos)) {
                // Midnight counts as no time, and the cell shows the date alone.
                folha.writeDateTime(linha + 1, c, *data, data->time() == QTime(0, 0) ? soData : comHora);
            } else if (!texto.isEmpty()) {
                folha.writeText(linha + 1, c, texto);
            }
        }
    }
    // The widths are known only after the last row, so they are set here. Columns still at the
    // default are left alone.
    for (int c = 0; c < n; ++c)
        if (larguras[c] != XlsxWorkbook::defaultColumnWidth) folha.setColumnWidth(c, larguras[c]);
    pasta.save();
}

}  // namespace zemor::forms
