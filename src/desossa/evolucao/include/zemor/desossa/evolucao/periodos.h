#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace zemor::desossa {

// A span of programming days, both ends included.
struct Periodo {
    QDate inicio;
    QDate fim;
    qint64 dias() const { return inicio.daysTo(fim) + 1; }
    bool operator==(const Periodo&) const = default;
};

enum class UnidadePeriodo { Semana, Mes };

// What the comparison is asked to compare the run's period with: the period
// of the same length just before it (no `periodo`), or the one given.
struct ComparacaoPedida {
    std::optional<Periodo> periodo;
};

// The last `periodos` calendar weeks (Monday to Sunday) or months, the last
// one holding the run's final day and ending with it.
struct TendenciaPedida {
    int periodos = 0;
    UnidadePeriodo por = UnidadePeriodo::Semana;
};

// The period of the same number of days that ends the day before `atual` begins.
Periodo periodoAnterior(const Periodo& atual);

// The periods of a trend, oldest first; the last one ends on `ultimoDia`.
std::vector<Periodo> periodosTendencia(const QDate& ultimoDia, const TendenciaPedida& pedido);

// How a period is named on pages and in files: "dd/mm/aaaa a dd/mm/aaaa".
QString textoPeriodo(const Periodo& periodo);
// The short name on a chart's axis: the week's first day "dd/mm", or the month "mm/aaaa".
QString rotuloCurto(const Periodo& periodo, UnidadePeriodo por);

}  // namespace zemor::desossa
