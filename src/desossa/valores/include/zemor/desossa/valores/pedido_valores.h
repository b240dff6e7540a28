#pragma once

#include <QString>

#include <vector>

#include "zemor/desossa/valores/precos_arquivo.h"

namespace zemor::desossa {

// A run's request for its output valued in money. The prices are those of
// the company's price list in force on the period's last day; prices read
// from a file (leArquivoPrecos) go over them.
struct PedidoValores {
    std::vector<PrecoInformado> precosArquivo;
    QString arquivoPrecos;  // the file they came from, for the page header; empty: none
};

}  // namespace zemor::desossa
