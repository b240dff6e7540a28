#pragma once

#include <QString>

#include <stdexcept>

namespace zemor::desossa {

// A weight in the run's data that is no finite number: an infinite weight
// (SQLite keeps one) or NaN (PostgreSQL's NUMERIC keeps one). Every figure
// summed from it would be one too, printed or exported as if it were a weight.
class PesoInvalido : public std::runtime_error {
public:
    PesoInvalido(const QString& origem, qlonglong ordem, qlonglong produto);
};

// Throws PesoInvalido naming the first order and product of the run table
// `tabela` (schema-qualified) whose weight column `coluna` is not a finite
// number. `origem` says in the message what the rows are.
void verificaPesosExecucao(const QString& databaseName, const QString& tabela, const QString& coluna,
                           const QString& origem);

}  // namespace zemor::desossa
