#pragma once

#include "zemor/db/query.h"

namespace zemor::desossa {

// The drill-down's captions for the columns a level has.
void rotulaDetalhe(db::Query& q);

}  // namespace zemor::desossa
