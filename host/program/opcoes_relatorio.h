#pragma once

#include <QString>

#include <vector>

#include "opcoes_comando.h"
#include "zemor/desossa/execucao/pedido_relatorio.h"

namespace zemor::host {

// The options of a command that runs the report ("exportar", "relatorio"):
// --url, the command's own destination, --xlsx, then the report's filters.
std::vector<Opcao> opcoesDoRelatorio(const Opcao& destino);

// --url and the report's filters only (a command that writes no file).
std::vector<Opcao> opcoesDosFiltros();

// The run the options ask for, its destinations left to the command; the
// balance and checks included unless --sem-analise. Throws
// EntradaRecusada for malformed values, dates out of order and an order list
// that cannot be read; what only the database can tell is the run's to check.
desossa::PedidoRelatorio lePedido(const OpcoesLidas& opcoes);

// "--xlsx": the workbook's file, or empty when not asked for.
QString leArquivoPlanilha(const OpcoesLidas& opcoes);

// "--ordens": numbers separated by commas, or "@ARQUIVO" with one order a
// line ("@-": standard input), for lists longer than a command line can hold.
// Returns the orders one a line, as the form's order box holds them.
QString leListaOrdens(const QString& valor);

}  // namespace zemor::host
