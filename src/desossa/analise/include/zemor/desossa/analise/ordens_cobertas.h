#pragma once

#include <QString>

#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {

// Writes the covered production orders of the prepared run (its order list
// under its filters) into the temporary table every statement of the balance
// and the checks reads them from (sql/ordens_cobertas.sql): once per run, not
// worked out again by each statement. Throws db::DbError.
void gravaOrdensCobertas(const QString& nomeBanco, const FiltrosRelatorio& filtros);

}  // namespace zemor::desossa
