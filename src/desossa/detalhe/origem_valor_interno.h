#pragma once

#include "zemor/db/query.h"
#include "zemor/desossa/detalhe/origem_valor.h"

namespace zemor::desossa {

// The drill-down's captions for the columns a level has.
void rotulaDetalhe(db::Query& q);

// The output's records by order (Ordens) or one by one (Lotes), from the
// sources of the layout the figure was printed by.
QString recursoRegistrosSaida(const FiguraDetalhe& figura, NivelDetalhe nivel);

}  // namespace zemor::desossa
