#pragma once

// The balance and the checks as rows: the data sets "balanco" and
// "verificacoes" of the export, which the added pages print too.

#include <vector>

#include "zemor/db/query.h"
#include "zemor/desossa/analise/balanco.h"
#include "zemor/desossa/analise/verificacoes.h"

namespace zemor::desossa {

// One block per family under its operation, then one per operation, then the
// whole run; in each block the raw material, the leftover carried in, the
// cuts, each by-product parent group, the condemnation, the leftover carried
// out and the real loss, each in pieces (where counted), kg and % of the raw
// material.
db::FetchedResult linhasBalanco(const Balanco& balanco);

// One row per finding, in catalogue order.
db::FetchedResult linhasVerificacoes(const std::vector<Verificacao>& verificacoes);

}  // namespace zemor::desossa
