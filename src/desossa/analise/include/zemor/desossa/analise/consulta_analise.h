#pragma once

#include <QString>

#include "zemor/db/query.h"
#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {

// One of the analysis' statements (a resource of sql/, with its shared levels
// put in place), bound from the run's filters and opened on `nomeBanco`.
// Only the parameters the statement names are bound.
void abreConsultaAnalise(db::Query& q, const QString& recurso, const FiltrosRelatorio& filtros);
// The same, bound but not run: for a statement without rows.
void preparaConsultaAnalise(db::Query& q, const QString& recurso, const FiltrosRelatorio& filtros);

// A weight read from a statement, in whole grams.
qint64 gramas(const QVariant& kg);

}  // namespace zemor::desossa
