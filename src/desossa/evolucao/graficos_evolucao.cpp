/*
 * Turns comparison lines and trend series into chart data, leaving the drawing to others. The
 * lists of a chart run in step with its categories, so a missing figure is pushed as an empty
 * value and not skipped; skipping it would shift later values under the wrong label.
 */
#include "zemor/desossa/evolucao/graficos_evolucao.h"

#include "zemor/report/picture.h"

namespace zemor::desossa {

namespace {

const QColor cinzaEscuro(0x40, 0x40, 0x40);
const QColor cinzaClaro(0xb4, 0xb4, 0xb4);

}  // namespace

QString textoComSinal(double valor, const numbers::FormatSettings& formatos)
{
    // The part after the semicolon serves negative values, so a change shows its sign either way.
    return report::formatPicture(QStringLiteral("+0.000;-0.000"), valor, formatos);
}

report::ChartData graficoGruposDaFamilia(const std::vector<LinhaComparacao>& linhasDaFamilia, const QString& esteRotulo,
                                         const QString& outroRotulo, const numbers::FormatSettings& formatos)
{
    report::ChartData d;
    d.axisPicture = QStringLiteral("0");
    report::ChartSeries este{QStringLiteral("Real ") + esteRotulo, {}, cinzaEscuro};
    report::ChartSeries outro{QStringLiteral("Real ") + outroRotulo, {}, cinzaClaro};
    d.referenceName = QStringLiteral("Padrão ponderado ") + esteRotulo;
    for (const LinhaComparacao& l : linhasDaFamilia) {
        // Skipped before anything is pushed, so that all lists grow together.
        if (l.linha.nivel != NivelFigura::Grupo) continue;
        d.categories << l.linha.codigoGrupo.trimmed();
        este.values.push_back(l.atual ? std::optional(l.atual->rendimentoReal) : std::nullopt);
        outro.values.push_back(l.outro ? std::optional(l.outro->rendimentoReal) : std::nullopt);
        // A zero standard counts as none and leaves both reference and note empty. A real yield of
        // 71.2 against a standard of 70 is noted as a difference of 1.2.
        const bool temPadrao = l.atual && l.atual->padraoPonderado != 0;
        d.reference.push_back(temPadrao ? std::optional(l.atual->padraoPonderado) : std::nullopt);
        d.notes << (temPadrao ? textoComSinal(l.atual->rendimentoReal - l.atual->padraoPonderado, formatos)
                              : QString());
    }
    d.series = {este, outro};
    return d;
}

report::ChartData graficoTendencia(const SerieTendencia& serie, const QStringList& rotulosPeriodos)
{
    report::ChartData d;
    d.categories = rotulosPeriodos;
    d.axisPicture = QStringLiteral("0.0");
    report::ChartSeries real{QStringLiteral("Rendimento real"), {}, Qt::black};
    d.referenceName = QStringLiteral("Padrão ponderado");
    d.bandName = QStringLiteral("Faixa de controle (média ± 2 desvios dos anteriores)");
    d.flaggedName = QStringLiteral("Fora da faixa");
    // One index reads both lists, so controle needs an entry for each period in porPeriodo.
    for (std::size_t p = 0; p < serie.porPeriodo.size(); ++p) {
        const auto& f = serie.porPeriodo[p];
        const PontoControle& c = serie.controle[p];
        real.values.push_back(f ? std::optional(f->rendimentoReal) : std::nullopt);
        d.reference.push_back(f && f->padraoPonderado != 0 ? std::optional(f->padraoPonderado) : std::nullopt);
        // Periods with too few earlier values pass on empty limits, which keeps the band aligned
        // with the periods.
        d.bandLow.push_back(c.limiteInferior);
        d.bandHigh.push_back(c.limiteSuperior);
        d.flagged.push_back(c.fora);
    }
    d.series = {real};
    return d;
}

}  // namespace zemor::desossa
