/*
 * Splits a whole number of grams in proportion to weights so that the parts add up to it exactly.
 * Each part is rounded on its own, halves away from zero, and the largest weight takes what
 * rounding leaves over.
 */
#include "zemor/desossa/detalhe/rateio.h"

#include <algorithm>

namespace zemor::desossa {

std::optional<std::vector<qlonglong>> rateia(qlonglong gramas, const std::vector<qlonglong>& pesos)
{
    __int128 total = 0;
    for (const qlonglong p : pesos) total += p;
    if (total <= 0) return std::nullopt;
    std::vector<qlonglong> partes;
    partes.reserve(pesos.size());
    qlonglong soma = 0;
    for (const qlonglong p : pesos) {
        // Exact in 128 bits: grams times a weight in grams overflows 64.
        const __int128 produto = __int128(gramas) * p;
        const __int128 metade = total / 2;
        const __int128 parte = produto >= 0 ? (produto + metade) / total : -((-produto + metade) / total);
        partes.push_back(qlonglong(parte));
        soma += qlonglong(parte);
    }
    // For 100 g over weights 1, 1, 1, each part rounds to 33, the sum is 99 and the first of the
    // equal weights becomes 34.
    const auto maior = std::max_element(pesos.begin(), pesos.end());
    partes[size_t(maior - pesos.begin())] += gramas - soma;
    return partes;
}

}  // namespace zemor::desossa
