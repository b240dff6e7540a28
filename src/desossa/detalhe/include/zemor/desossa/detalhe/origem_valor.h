#pragma once

// Where a printed figure comes from: the production orders behind it, each
// order's lots or boxes, and their weighings.
//
// Reads a prepared run on the same connection: the orders from the run's
// tables (zemor_pesagens_execucao and its siblings, which live until the run
// closes its queries), the lots and weighings from the orders' own records
// under the same rules. Every level's PESO adds up to the printed figure to
// the gram (PESO is the weight the row adds to the figure; earlier leftover
// subtracts, condemnation stays apart in PESO_CONDENACAO). Database errors
// throw the database layer's error.

#include <QString>

#include "zemor/db/query.h"
#include "zemor/desossa/detalhe/figura_detalhe.h"
#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {

enum class NivelDetalhe {
    Ordens,    // one row per production order, with its share of the figure
    Lotes,     // raw material: the entry lots read; output: each lot, leftover weighing, condemnation, stock entry
    Pesagens,  // raw material: each weighing (gross, returns, net, time); output: as Lotes (a lot is weighed once)
};

class OrigemValor {
public:
    OrigemValor(const FiltrosRelatorio& filtros, const FiguraDetalhe& figura,
                const QString& nomeBanco = db::moduleDatabaseName());

    // The level's rows, open and fetched, with captions for a grid; `ordem`
    // narrows to one production order (0: every order of the figure).
    db::Query& abre(NivelDetalhe nivel, qlonglong ordem = 0);

    const FiguraDetalhe& figura() const { return figura_; }

private:
    db::Query& consulta(NivelDetalhe nivel);

    FiltrosRelatorio filtros_;
    FiguraDetalhe figura_;
    db::Query ordens_;
    db::Query lotes_;
    db::Query pesagens_;
    qlonglong ordemDosLotes_ = -1;
};

// The sum of a weight column in whole grams, as the figure is printed.
qlonglong somaEmGramas(const db::Query& consulta, const QString& coluna = QStringLiteral("PESO"));

}  // namespace zemor::desossa
