#pragma once

#include <QString>

#include "zemor/desossa/bandas/rotulos_relatorio.h"
#include "zemor/desossa/queries/cabecalho_filtros.h"
#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/report/report.h"

namespace zemor::desossa {

// ppHeaderBand1's filter summary: line, family, lot, reception and the
// production orders, written into its labels before every page header.
void preencheCabecalho(report::Report& relatorio, const FiltrosRelatorio& filtros, const RotulosRelatorio& rotulos);

// A run that finds no raw material has no row to name the company, period
// and mother order from: the header names them from the filters instead.
void preencheCabecalhoSemDados(report::Report& relatorio, bool semDados, const FiltrosRelatorio& filtros,
                               const CabecalhoFiltros& cabecalho, const QString& formatoData);

// The production orders as the header lists them: the box's lines trimmed,
// blank ones left out, joined by ", ".
QString listaOrdensProducao(const QString& ordensProducao);

}  // namespace zemor::desossa
