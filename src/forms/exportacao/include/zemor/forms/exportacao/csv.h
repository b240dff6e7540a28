#pragma once

#include <QString>
#include <QVariant>

namespace zemor::db {
class Query;
}

namespace zemor::forms {

// One value as a CSV field (RFC 4180): numbers in C-locale decimal notation at
// full precision, dates as YYYY-MM-DD, null as an empty field, text quoted
// when it holds a comma, a quote or a line break.
QString campoCsv(const QVariant& valor);

// Writes every row of an open query: a header of the column names in upper
// case, then one line per row, CR LF line ends, UTF-8. Every write is checked:
// a failure throws std::runtime_error naming the file and the system's reason
// and leaves no file at the path. Messages name the file as nomeNasMensagens
// when given (the place the file is meant for, where it is written elsewhere first).
void escreveCsv(db::Query& consulta, const QString& caminho, const QString& nomeNasMensagens = QString());

}  // namespace zemor::forms
