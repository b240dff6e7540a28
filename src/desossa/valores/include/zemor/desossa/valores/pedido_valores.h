#pragma once

#include <QString>

#include <vector>

#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/desossa/valores/precos_arquivo.h"
#include "zemor/desossa/valores/precos_vigentes.h"

namespace zemor::desossa {

// A run's request for its output valued in money. The prices are those of
// the company's price list in force on the period's last day; prices read
// from a file (leArquivoPrecos) go over them.
struct PedidoValores {
    std::vector<PrecoInformado> precosArquivo;
    QString arquivoPrecos;  // the file they came from, for the page header; empty: none
};

// The prices the run values its output at: the company's list on
// `nomeBanco` in force on the period's last day, the file's over it. The
// money pages and the check of products without a price read the same.
PrecosVigentes precosDoPedido(const QString& nomeBanco, const FiltrosRelatorio& filtros, const PedidoValores& pedido);

}  // namespace zemor::desossa
