#pragma once

#include <QString>

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace zemor::db {
class Query;
}

namespace zemor::forms {

class TemporarySibling;
class XlsxSheet;
class XlsxWorkbook;

// One column of a sheet: a field of the data set and its heading.
struct ColunaPlanilha {
    int campo = 0;
    QString titulo;
};

// One data set as one sheet: every row of `dados` (its position is neither
// used nor moved), the columns in the order given.
struct FolhaDados {
    QString nome;
    const db::Query* dados = nullptr;
    std::vector<ColunaPlanilha> colunas;
};

// What a null becomes in a typed sheet.
enum class Nulos {
    ZeroNosNumeros,  // numbers and integers 0, dates and text empty (the report forms' export)
    EmBranco,        // every null an empty cell (the host's workbook, like its CSV files)
};

// The columns headed by display label (the field name when it has none), in
// field order; with `seleciona`, only the fields whose heading it accepts.
std::vector<ColunaPlanilha> colunasPorRotulo(const db::Query& dados,
                                             const std::function<bool(const QString&)>& seleciona = {});
// The columns headed by the field names in upper case, as the host's CSV
// files head them.
std::vector<ColunaPlanilha> colunasPorNome(const db::Query& dados);

// Heading row, then one row per record, typed by the field: numbers and
// integers as number cells, dates and date-times as date cells in the
// module's short date format (with the time for date-times), anything else
// as its text. Date columns are made wide enough to show their dates.
void escreveFolhaTipada(XlsxSheet& folha, const FolhaDados& dados, Nulos nulos);

// A workbook of typed sheets written one data set at a time, for data sets
// that are re-opened between sheets (each is read whole when added). Nothing
// appears at `caminho` until grava() has written the whole file; a workbook
// dropped before that leaves nothing. Sheet names are made valid and unique.
class PastaDeTrabalho {
public:
    PastaDeTrabalho(const QString& caminho, Nulos nulos);
    ~PastaDeTrabalho();

    void adicionaFolha(const QString& nome, const db::Query& dados, const std::vector<ColunaPlanilha>& colunas);
    void grava();

    // For a workbook that appears together with other output: fecha() writes
    // and checks the whole file under its temporary name, and arquivo() is
    // then committed with commitTogether().
    void fecha();
    TemporarySibling& arquivo();

private:
    std::unique_ptr<XlsxWorkbook> pasta_;
    Nulos nulos_;
    QStringList nomes_;
};

// A workbook of the given sheets, in order, written atomically at `caminho`.
void gravaPastaDeTrabalho(const QString& caminho, const std::vector<FolhaDados>& folhas, Nulos nulos);

// The report forms' spreadsheet: the sheet "Relatório" with the columns,
// followed by an empty second sheet.
void gravaPlanilhaRelatorio(const QString& caminho, const db::Query& dados, const std::vector<ColunaPlanilha>& colunas);

// The spreadsheet the office program used to get, cell by cell, in the first
// sheet: columns 1..n take fields 0..n-1 (n = `numeroColunas`, or every field
// when 0), headed by display label only when there is a row; a value whose
// text reads as a number is a number cell, else one that reads as a date a
// date cell, else text; a column is widened to its heading plus 3 and to its
// longest value plus 10.
void gravaPlanilhaPorTexto(const QString& caminho, const db::Query& dados, int numeroColunas);

}  // namespace zemor::forms
