#pragma once

#include <QString>

#include <stdexcept>

#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {

// A line of the production-order box that is not an integer.
class ErroConversao : public std::runtime_error {
public:
    explicit ErroConversao(const QString& texto);
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// Key-1 rows of the key table := the non-blank lines of the production-order
// box, in order, duplicates kept. A line that is not an integer raises
// ErroConversao; the rows written before it stay.
void GravaOrdensProducao(const QString& ordensProducao);

// Key-1 rows := the box's orders, or, when the box is blank, every production
// order of the company, period, line and family.
void PreparaOrdensProducao(const FiltrosRelatorio& filtros);

}  // namespace zemor::desossa
