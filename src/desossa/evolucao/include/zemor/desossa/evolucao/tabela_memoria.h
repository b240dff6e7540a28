#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

#include "zemor/db/field.h"
#include "zemor/db/query.h"

namespace zemor::desossa {

// A data set built in memory, column by column, opened as a query for the
// export (typed cells: numbers as numbers, dates as dates, nulls empty).
class TabelaMemoria {
public:
    struct Coluna {
        QString nome;
        db::FieldType tipo;
    };
    explicit TabelaMemoria(std::vector<Coluna> colunas);

    void linha(std::vector<QVariant> valores);  // in column order
    // A query open on the rows, owned by the caller.
    std::unique_ptr<db::Query> abre() const;

    static QVariant numero(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

private:
    std::vector<Coluna> colunas_;
    std::vector<std::vector<QVariant>> linhas_;
};

}  // namespace zemor::desossa
