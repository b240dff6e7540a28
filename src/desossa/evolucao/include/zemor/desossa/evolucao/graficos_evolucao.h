#pragma once

#include <vector>

#include "zemor/desossa/evolucao/comparacao_periodos.h"
#include "zemor/desossa/evolucao/series_tendencia.h"
#include "zemor/numbers/format_settings.h"
#include "zemor/report/chart.h"

namespace zemor::desossa {

// A family's groups in this period: real yield bars beside the other
// period's, this period's weighted standard as a tick across them, and over
// each group its real yield less its standard, signed ("+0,125").
report::ChartData graficoGruposDaFamilia(const std::vector<LinhaComparacao>& linhasDaFamilia, const QString& esteRotulo,
                                         const QString& outroRotulo, const numbers::FormatSettings& formatos);

// A trend line: real yield per period, the weighted standard, the control
// band, and a cross on each period outside its band.
report::ChartData graficoTendencia(const SerieTendencia& serie, const QStringList& rotulosPeriodos);

// "+0,125" / "-0,250" / "0,000": a change that reads without colour.
QString textoComSinal(double valor, const numbers::FormatSettings& formatos);

}  // namespace zemor::desossa
