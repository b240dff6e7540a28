#pragma once

#include <QStringList>

#include <memory>
#include <vector>

#include "zemor/desossa/execucao/pedido_relatorio.h"
#include "zemor/desossa/secoes/secao_adicional.h"

namespace zemor::desossa {

// The sections a request asks for, in print order.
std::vector<std::unique_ptr<SecaoAdicional>> secoesPedidas(const SecoesRelatorio& secoes);

// Every file any section may write into a CSV folder, so that a folder of an
// earlier run with other sections is still known as a run's output.
QStringList arquivosDasSecoes();

}  // namespace zemor::desossa
