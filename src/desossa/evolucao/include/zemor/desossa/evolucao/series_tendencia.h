#pragma once

#include <optional>
#include <vector>

#include "zemor/desossa/evolucao/banda_controle.h"
#include "zemor/desossa/evolucao/figuras_periodo.h"

namespace zemor::desossa {

// One line of the report (a family under an operation, or one of its groups)
// across the periods of a trend, with the control band of its real yield.
struct SerieTendencia {
    FiguraRendimento linha;                                   // names the line: its latest period's figures
    std::vector<std::optional<FiguraRendimento>> porPeriodo;  // one per period, oldest first
    std::vector<PontoControle> controle;                      // of the real yield, one per period
};

// The series of every family and group line of the periods (products left
// out), in the latest period's print order, then lines of earlier periods only.
std::vector<SerieTendencia> montaSeries(const std::vector<FigurasPeriodo>& periodos);

}  // namespace zemor::desossa
