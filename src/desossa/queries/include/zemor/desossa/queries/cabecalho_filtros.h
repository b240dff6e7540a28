#pragma once

#include <QString>

#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {

// The header's company and mother-order texts, read from the filters alone:
// what the raw-material query would repeat on its rows, for a run that finds
// none. Database errors propagate.
struct CabecalhoFiltros {
    QString empresa;    // P_EMPRESA
    QString tabelaMae;  // P_TABELA_MAE
};
CabecalhoFiltros leCabecalhoFiltros(const FiltrosRelatorio& filtros);

}  // namespace zemor::desossa
