/*
 * Pairs the figures of two periods by chave and works out the changes between them, leaving the
 * missing side of an unpaired line empty. The hash holds pointers into the other period's figures,
 * so that vector must stay unchanged while the lines are built.
 */
#include "zemor/desossa/evolucao/comparacao_periodos.h"

#include <QHash>

#include <cmath>

namespace zemor::desossa {

namespace {

// Differences of three-decimal figures, kept at three decimals.
double tresCasas(double valor)
{
    return std::round(valor * 1000.0) / 1000.0;
}

}  // namespace

std::vector<LinhaComparacao> comparaPeriodos(const FigurasPeriodo& atual, const FigurasPeriodo& outro)
{
    QHash<QString, const FiguraRendimento*> doOutro;
    for (const FiguraRendimento& f : outro.figuras) doOutro.insert(f.chave(), &f);

    std::vector<LinhaComparacao> linhas;
    QHash<QString, bool> vistas;
    for (const FiguraRendimento& f : atual.figuras) {
        LinhaComparacao l{f, f, std::nullopt, {}, {}, {}, {}};
        vistas.insert(f.chave(), true);
        if (const FiguraRendimento* o = doOutro.value(f.chave())) {
            l.outro = *o;
            l.variacaoPontos = tresCasas(f.rendimentoReal - o->rendimentoReal);
            // Taken from the rounded points: 71.5 against 70 is 1.5 points, which on 2000 kg of
            // input makes 30 kg.
            l.variacaoKg = tresCasas(*l.variacaoPontos / 100.0 * f.pesoEntrada);
            if (f.quebraReal && o->quebraReal) {
                l.variacaoQuebraPontos = tresCasas(*f.quebraReal - *o->quebraReal);
                l.variacaoQuebraKg = tresCasas(*l.variacaoQuebraPontos / 100.0 * f.pesoEntrada);
            }
        }
        linhas.push_back(l);
    }
    // Lines already paired are skipped here, so none appears twice.
    for (const FiguraRendimento& o : outro.figuras)
        if (!vistas.contains(o.chave())) linhas.push_back({o, std::nullopt, o, {}, {}, {}, {}});
    return linhas;
}

}  // namespace zemor::desossa
