/*
 * Works out the spans of days that the sections compare, and their names, by plain date arithmetic
 * with no state. Both ends of a span count as part of it.
 */
#include "zemor/desossa/evolucao/periodos.h"

namespace zemor::desossa {

Periodo periodoAnterior(const Periodo& atual)
{
    // For 13/05 to 19/05, dias() is 7, which gives 06/05 to 12/05.
    return {atual.inicio.addDays(-atual.dias()), atual.inicio.addDays(-1)};
}

std::vector<Periodo> periodosTendencia(const QDate& ultimoDia, const TendenciaPedida& pedido)
{
    std::vector<Periodo> periodos;
    // Counting down puts the oldest period first; a count of zero or less gives an empty list.
    for (int atras = pedido.periodos - 1; atras >= 0; --atras) {
        if (pedido.por == UnidadePeriodo::Semana) {
            // dayOfWeek() is 1 on Monday, so Thursday 16/05 goes back 3 days to 13/05, and with
            // atras 2 to 29/04.
            const QDate segunda = ultimoDia.addDays(1 - ultimoDia.dayOfWeek()).addDays(-7 * atras);
            periodos.push_back({segunda, segunda.addDays(6)});
        } else {
            // Starting from day 1 keeps addMonths from clipping the day in short months.
            const QDate primeiro = QDate(ultimoDia.year(), ultimoDia.month(), 1).addMonths(-atras);
            periodos.push_back({primeiro, primeiro.addMonths(1).addDays(-1)});
        }
    }
    // Days after the run's last one are not the user's question: orders
    // already scheduled for them must not enter the last period.
    if (!periodos.empty())
        periodos.back().fim = ultimoDia;
    return periodos;
}

QString textoPeriodo(const Periodo& periodo)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return periodo.inicio.toString(formato) + QStringLiteral(" a ") + periodo.fim.toString(formato);
}

QString rotuloCurto(const Periodo& periodo, UnidadePeriodo por)
{
    return periodo.inicio.toString(por == UnidadePeriodo::Semana ? QStringLiteral("dd/MM") : QStringLiteral("MM/yyyy"));
}

}  // namespace zemor::desossa
