/*
 * Walks a series in order and gives each point the band drawn from the values gathered before it,
 * flagging a value that falls beyond the limits.
 */
#include "zemor/desossa/evolucao/banda_controle.h"

#include <cmath>

namespace zemor::desossa {

std::vector<PontoControle> bandaControle(const std::vector<std::optional<double>>& serie)
{
    std::vector<PontoControle> pontos;
    std::vector<double> anteriores;
    for (const std::optional<double>& valor : serie) {
        PontoControle p;
        p.valor = valor;
        if (int(anteriores.size()) >= minimoAnteriores) {
            double soma = 0;
            for (double v : anteriores) soma += v;
            const double media = soma / double(anteriores.size());
            double quadrados = 0;
            for (double v : anteriores) quadrados += (v - media) * (v - media);
            // The minimum of earlier values keeps this divisor above zero. Earlier values 10, 11,
            // 12 have mean 11 and deviation 1, so the band runs from 9 to 13.
            const double desvio = std::sqrt(quadrados / double(anteriores.size() - 1));
            p.media = media;
            p.limiteInferior = media - 2 * desvio;
            p.limiteSuperior = media + 2 * desvio;
            // The figures carry three decimals: a point on the limit is inside.
            constexpr double folga = 5e-7;
            p.fora = valor && (*valor < *p.limiteInferior - folga || *valor > *p.limiteSuperior + folga);
        }
        // Added only after the band is worked out, so a point never widens its own band; one
        // outside still counts for later points.
        if (valor) anteriores.push_back(*valor);
        pontos.push_back(p);
    }
    return pontos;
}

}  // namespace zemor::desossa
