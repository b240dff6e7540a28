#pragma once

// What the balance and the checks read of a prepared run, read once: the
// run's weighed movements (movimentos_analise.sql) summed into the balance,
// the covered orders with their input and output, and each product's net
// output per order with what the report weighs it against.

#include <vector>

#include "zemor/desossa/analise/balanco.h"
#include "zemor/desossa/analise/verificacoes.h"

namespace zemor::desossa {

struct LeituraAnalise {
    Balanco balanco;
    std::vector<OrdemAnalise> ordens;
    std::vector<ProdutoAnalise> produtos;
};

LeituraAnalise leAnalise(const QString& nomeBanco, const FiltrosRelatorio& filtros);

}  // namespace zemor::desossa
