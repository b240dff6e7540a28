/*
 * Gathers the figures of separate periods into one series per family or group line, matched by
 * chave(). A second pass then works out the control band of each series.
 */
#include "zemor/desossa/evolucao/series_tendencia.h"

#include <QHash>

namespace zemor::desossa {

std::vector<SerieTendencia> montaSeries(const std::vector<FigurasPeriodo>& periodos)
{
    std::vector<SerieTendencia> series;
    QHash<QString, std::size_t> indice;
    // Latest first, so that a line is named and placed by its latest figures.
    for (std::size_t p = periodos.size(); p-- > 0;) {
        for (const FiguraRendimento& f : periodos[p].figuras) {
            if (f.nivel == NivelFigura::Produto) continue;
            auto achada = indice.find(f.chave());
            if (achada == indice.end()) {
                achada = indice.insert(f.chave(), series.size());
                // Every period gets a slot at once, so a line found in periods 0 and 2 of 3 keeps
                // slot 1 empty.
                series.push_back({f, std::vector<std::optional<FiguraRendimento>>(periodos.size()), {}});
            }
            series[*achada].porPeriodo[p] = f;
        }
    }
    for (SerieTendencia& s : series) {
        // Gaps are passed on as nullopt, so positions still match the periods and a missing period
        // is not read as a yield of 0.
        std::vector<std::optional<double>> valores;
        for (const auto& f : s.porPeriodo)
            valores.push_back(f ? std::optional<double>(f->rendimentoReal) : std::nullopt);
        s.controle = bandaControle(valores);
    }
    return series;
}

}  // namespace zemor::desossa
