#pragma once

#include <QString>

namespace zemor::desossa {

// What the page header shows of the form besides the filter values: the
// description labels next to the filter fields, the chosen production line's
// description, and whether the reception filter is on the form at all. The
// form fills it from its controls; a headless run looks the labels up.
struct RotulosRelatorio {
    QString descricaoLinha;       // DESCRICAO of the chosen line ("<Todas>" for all)
    QString familia;              // lblFamilia
    QString lote;                 // lblLote
    bool mostraRecepcao = false;  // pnlRecepcao visible
    int recepcaoProduto = 0;      // nedtRecepcaoProduto
    QString recepcao;             // LblRecepcao
    QString ordensProducao;       // lblOrdemProducao, shown when the order box is blank
};

}  // namespace zemor::desossa
