#pragma once

#include "opcoes_comando.h"
#include "zemor/desossa/execucao/pedido_relatorio.h"

namespace zemor::host {

// A command that runs the report: the host's connection (--url, or the demo
// database) handed to the run, the run itself, then the files written, one a
// line on standard output. Needs an application.
int executaPedido(const OpcoesLidas& opcoes, const desossa::PedidoRelatorio& pedido);

// The run on the host's connection, its result for the command to print.
desossa::ResultadoRelatorio executaNoBanco(const OpcoesLidas& opcoes, const desossa::PedidoRelatorio& pedido);

}  // namespace zemor::host
