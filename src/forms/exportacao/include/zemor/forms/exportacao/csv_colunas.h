#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zemor::db {
class Query;
}

namespace zemor::forms {

// One column of the CSV file: a field named exactly (case matters) and the
// heading the file gives it.
struct ColunaCsv {
    QString campo;
    QString descricao;
};

// Reads a JSON array of {"campo": ..., "descricao": ...} objects, in column
// order. Throws ErroExportacao for text that is not such an array.
std::vector<ColunaCsv> leColunasCsv(const QString& jsonArray);

// Writes the data set from its current row on (it is not rewound, and is
// left past its last row): a heading line of the descriptions, then one line
// per row; a column whose field the data set lacks is left out. Every value
// and heading ends with ";" and has its own ";" and line breaks taken out;
// lines end in CR LF; UTF-8 with a byte-order mark. The file appears only
// when complete. Throws ErroExportacao.
void gravaCsvColunas(db::Query& dados, const QString& caminho, const std::vector<ColunaCsv>& colunas);

}  // namespace zemor::forms
