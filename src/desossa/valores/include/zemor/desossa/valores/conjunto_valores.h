#pragma once

#include <vector>

#include "zemor/db/query.h"
#include "zemor/desossa/valores/valoracao.h"

namespace zemor::desossa {

// The data set "valores" of the export: per family under each operation its
// products (print order), its groups and its total, then each operation's
// total (NIVEL "PRODUTO", "GRUPO", "FAMILIA", "OPERACAO"). Kilograms and
// points rounded to 3 places, money to cents and prices to 4, each once from
// the exact figure; a product without a price has PRECO_KG empty and
// SEM_PRECO 1.
db::FetchedResult conjuntoValores(const std::vector<FamiliaValorada>& familias);

}  // namespace zemor::desossa
