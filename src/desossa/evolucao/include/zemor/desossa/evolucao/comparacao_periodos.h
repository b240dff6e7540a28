#pragma once

#include <optional>
#include <vector>

#include "zemor/desossa/evolucao/figuras_periodo.h"

namespace zemor::desossa {

// A line of the report's figures in this period beside the same line in the
// other one. The changes are this period's less the other's: in points, and in
// kg at this period's raw material (the family's, as the report's variation
// columns are); the loss only for families. A change needs both periods.
struct LinhaComparacao {
    FiguraRendimento linha;  // names the line (this period's when it has one)
    std::optional<FiguraRendimento> atual;
    std::optional<FiguraRendimento> outro;
    std::optional<double> variacaoPontos;
    std::optional<double> variacaoKg;
    std::optional<double> variacaoQuebraPontos;
    std::optional<double> variacaoQuebraKg;
};

// This period's lines in its print order, then the lines only the other has.
std::vector<LinhaComparacao> comparaPeriodos(const FigurasPeriodo& atual, const FigurasPeriodo& outro);

}  // namespace zemor::desossa
