#pragma once

#include <QString>

#include <optional>

#include "zemor/db/query.h"
#include "zemor/desossa/detalhe/figura_detalhe.h"
#include "zemor/report/page_model.h"

namespace zemor::desossa {

// The data set a printed item came from, as the run opened it.
struct ConjuntoDaFonte {
    bool materiaPrima = true;  // Q_Relatorio; else the products output of one family
    qlonglong codigoFamilia = 0;  // the output's family and operation
    QString operacao;
    const db::Query* dados = nullptr;
    bool contrato = false;  // the output broken by export sales order (Q_SubRelatorioContrato)
};

// The figure an item of the report's own pages stands for, read from the row
// its band printed: a raw-material row, group footer or family total ("Total
// Geral"); an output product, group, parent group or the main products' type
// line (also when a standard group ends it); a standard-yield or
// complementary group's parent-group footer and the by-products' type line,
// with the weight the band calculation printed there; the output's summary as
// its total weight. `coluna`, the column the item printed (PageItem::field),
// chooses what the levels add up to (FiguraDetalhe::medida): a count or a
// weight other than the net one opens as the sum of the records, also on a
// standard group's footer, the by-products' line and the summary. Nothing for
// what does not open: headers, the hidden rows of standard groups, a row the
// data set no longer has.
std::optional<FiguraDetalhe> figuraDaFonte(const report::ItemSource& fonte, const ConjuntoDaFonte& conjunto,
                                           bool quebraLinhaAbate, const QString& coluna = {});

}  // namespace zemor::desossa
