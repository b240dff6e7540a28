#pragma once

#include <QString>

#include <vector>

#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/desossa/valores/valoracao.h"

namespace zemor::desossa {

// The outputs of a prepared run as the report prints them, product by
// product: the report's own raw-material and products statements, read again
// over the run's tables (never written here), one output per family under
// each operation, in print order. The products statement serves also a run
// split by sales contract: a product's figures do not depend on the split.
std::vector<SaidaFamilia> leSaidasDaExecucao(const QString& nomeBanco, const FiltrosRelatorio& filtros);

}  // namespace zemor::desossa
