#pragma once

#include <optional>
#include <vector>

namespace zemor::desossa {

// A point of a series with the control band its earlier points draw: their
// mean plus and minus two (sample) standard deviations. A point needs at
// least `minimoAnteriores` earlier points with a value to have a band; a
// point without a value has none and is never outside.
struct PontoControle {
    std::optional<double> valor;
    std::optional<double> media;
    std::optional<double> limiteInferior;
    std::optional<double> limiteSuperior;
    bool fora = false;  // outside its band
};

inline constexpr int minimoAnteriores = 3;

std::vector<PontoControle> bandaControle(const std::vector<std::optional<double>>& serie);

}  // namespace zemor::desossa
