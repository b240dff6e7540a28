#pragma once

#include "zemor/desossa/bandas/rotulos_relatorio.h"
#include "zemor/desossa/execucao/pedido_relatorio.h"
#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {

// The company must be one the company list offers (permitted, with its
// parameters) and the line, when one is chosen, a deboning line of it. Fills
// the company's weighting method into the filters. Throws ErroFiltro.
void verificaEmpresaELinha(FiltrosRelatorio& filtros);

// The labels the form would show next to the filters, looked up as it looks
// them up: for a run without a form. A lot the form's lot field would not
// find for the family and line is ErroFiltro.
RotulosRelatorio rotulosDosFiltros(const FiltrosRelatorio& filtros);

}  // namespace zemor::desossa
