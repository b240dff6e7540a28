#pragma once

#include <QString>

#include <stdexcept>

#include "zemor/desossa/bandas/rotulos_relatorio.h"
#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {

// Filters that the form's lists would never offer: the message says which.
class ErroFiltro : public std::runtime_error {
public:
    explicit ErroFiltro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// The company must be one the company list offers (permitted, with its
// parameters) and the line, when one is chosen, a deboning line of it. Fills
// the company's weighting method into the filters. Throws ErroFiltro.
void verificaEmpresaELinha(FiltrosRelatorio& filtros);

// The labels the form would show next to the filters, looked up as it looks
// them up: for a run without a form.
RotulosRelatorio rotulosDosFiltros(const FiltrosRelatorio& filtros);

}  // namespace zemor::desossa
