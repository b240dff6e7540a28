#pragma once

// A section added after the report: pages of its own that follow the report's
// pages in the same document (preview, printer, PDF), and data sets of its own
// in the export (CSV folder, workbook). A section reads the same run as the
// report, so it can never disagree with the report's table.
//
// The run calls, in order: calculaOutrosPeriodos() before it prepares its own
// data, calcula() once it has, then paginas() and conjuntos() for each
// destination. An exception from any of them ends the run like the report's
// own: ErroFiltro for input, anything else for the error window.

#include <QString>

#include <vector>

#include "zemor/db/query.h"
#include "zemor/desossa/bandas/rotulos_relatorio.h"
#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/report/fill.h"
#include "zemor/report/page_model.h"

namespace zemor::desossa {

// What a section reads of the run.
struct ContextoSecao {
    const FiltrosRelatorio& filtros;  // checked, the company resolved
    const RotulosRelatorio& rotulos;  // the header labels as the report prints them
    QString nomeBanco;                // the database component the run tables live on
};

// One data set of a section's export: "<nome>.csv" in the CSV folder and the
// sheet "<nome>" in the workbook.
struct ConjuntoSecao {
    QString nome;
    db::Query* dados = nullptr;  // open, rows fetched (one built in memory opens with db::Query::openOn())
};

class SecaoAdicional {
public:
    virtual ~SecaoAdicional() = default;

    // Before the run writes its own order list and run tables: a section that
    // needs other periods computes them here, and may write the order list and
    // the run tables for them freely, since the run writes its own afterwards.
    virtual void calculaOutrosPeriodos(const ContextoSecao& contexto) { (void)contexto; }

    // After the run is prepared: reads the run tables of this run, which live
    // until the run's queries close. Must not rewrite them.
    virtual void calcula(const ContextoSecao& contexto) = 0;

    // Its pages, on the report's paper (A4 landscape), filled with `opcoes`.
    // An empty model adds no page. Page numbers are patched afterwards over
    // the whole document, so "Página N de M" counts every page.
    virtual report::PageModel paginas(const report::FillOptions& opcoes) = 0;

    // Its data sets for the export, in print order.
    virtual std::vector<ConjuntoSecao> conjuntos() = 0;
};

}  // namespace zemor::desossa
