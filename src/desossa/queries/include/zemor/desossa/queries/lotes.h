#pragma once

#include <QString>

#include <optional>

#include "zemor/desossa/queries/consulta_formulario.h"

namespace zemor::desossa {

// The lots of the family and of the line's company (0: no such condition),
// with the "<Todos>" row: "Nº Lote", "Descrição". The form's lot lookup lists
// them.
ConsultaFormulario consultaLotes(int codigoFamilia, int idLinhaProducao);

// The description of lot `numeroLote` as the form's lot field finds it: the
// first row of that number in consultaLotes of the family and line. Empty when
// the lot is not among them (the form says "Lote não encontrado!").
std::optional<QString> descricaoLote(int numeroLote, int codigoFamilia, int idLinhaProducao);

}  // namespace zemor::desossa
