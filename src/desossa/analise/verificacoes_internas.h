#pragma once

// The checks' functions, for the catalogue (catalogo_verificacoes.cpp).

#include <QLocale>

#include "zemor/desossa/analise/verificacoes.h"

namespace zemor::desossa {

// from the balance (verificacoes_balanco.cpp)
void verificaSaidaAcimaEntrada(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
void verificaPerdaNegativa(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
void verificaPerdaAcimaLimite(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
void verificaSobraAnteriorAlta(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
// from the products and their standards (verificacoes_padroes.cpp)
void verificaProducaoSemPadrao(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
void verificaProdutoSemPadrao(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
void verificaGrupoSemMeta(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
void verificaPadraoForaDoMetodo(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
void verificaRendimentoGrupoAcima100(const ContextoVerificacoes&, const DefinicaoVerificacao&,
                                     std::vector<Verificacao>&);
void verificaVariacaoGrupo(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
// from the prices the output is valued at (verificacoes_precos.cpp)
void verificaProdutoSemPreco(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
// from the orders, weighings and lots (verificacoes_ordens.cpp)
void verificaOrdemSemSaida(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
void verificaOrdemSemEntrada(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
void verificaOrdemAberta(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
void verificaPesagensDescartadas(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
void verificaLoteOutraFamilia(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);
void verificaPesoMedioCaixa(const ContextoVerificacoes&, const DefinicaoVerificacao&, std::vector<Verificacao>&);

// Figures in the texts: Brazilian Portuguese, like the report's pages.
QString kg(qint64 gramas);
QString pct(double valor);
// "família 100 (Produção)"; "a execução" when familia is 0 and operacao empty.
QString onde(const QString& operacao, qlonglong familia);

}  // namespace zemor::desossa
