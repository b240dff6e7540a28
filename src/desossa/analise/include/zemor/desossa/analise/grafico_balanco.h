#pragma once

// Where each family's raw material went, drawn: one stacked bar per family of
// the run -- cuts, each by-product parent group the report counts,
// condemnation, what the report does not count ("Fora do relatório"),
// leftover carried to later days and the real loss -- each segment as a
// percentage of the family's raw material, the same figures the balance's
// table prints.

#include "zemor/desossa/analise/balanco.h"
#include "zemor/numbers/format_settings.h"
#include "zemor/report/chart.h"

namespace zemor::desossa {

// Families without raw material have no percentages and no bar.
report::ChartData graficoBalanco(const Balanco& balanco, const numbers::FormatSettings& formatos);

}  // namespace zemor::desossa
