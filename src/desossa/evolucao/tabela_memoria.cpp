/*
 * Collects rows in memory under a fixed list of columns and hands them out as an open db::Query,
 * so they can be read like a database result.
 */
#include "zemor/desossa/evolucao/tabela_memoria.h"

#include <stdexcept>

namespace zemor::desossa {

TabelaMemoria::TabelaMemoria(std::vector<Coluna> colunas) : colunas_(std::move(colunas)) {}

void TabelaMemoria::linha(std::vector<QVariant> valores)
{
    if (valores.size() != colunas_.size()) throw std::invalid_argument("TabelaMemoria: número de valores");
    linhas_.push_back(std::move(valores));
}

std::unique_ptr<db::Query> TabelaMemoria::abre() const
{
    db::FetchedResult resultado;
    for (const Coluna& c : colunas_) resultado.fields.push_back({c.nome, c.nome, c.tipo});
    // The rows are copied, so the table can be opened again, with rows added in between.
    resultado.rows = linhas_;
    auto q = std::make_unique<db::Query>();
    q->openOn(std::move(resultado));
    return q;
}

}  // namespace zemor::desossa
