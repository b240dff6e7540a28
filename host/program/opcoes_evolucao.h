#pragma once

#include <vector>

#include "opcoes_comando.h"
#include "zemor/desossa/execucao/pedido_relatorio.h"

namespace zemor::host {

// "--comparar-com anterior|AAAA-MM-DD:AAAA-MM-DD", "--tendencia N", "--por semana|mes".
std::vector<Opcao> opcoesDaEvolucao();

// The comparison and the trend the options ask for, into the request's
// sections. Throws EntradaRecusada for a malformed value, --por without
// --tendencia, and either together with an order list (they take every
// order of each period).
void leEvolucao(const OpcoesLidas& opcoes, desossa::PedidoRelatorio& pedido);

}  // namespace zemor::host
