#pragma once

#include <memory>
#include <vector>

#include "zemor/db/query.h"
#include "zemor/desossa/evolucao/comparacao_periodos.h"
#include "zemor/desossa/evolucao/periodos.h"
#include "zemor/desossa/secoes/secao_adicional.h"

namespace zemor::desossa {

// The run's period beside another (the one just before it, of the same
// length, or the one asked for): per operation, family, group and product,
// real yield and weighted standard in both, the change in points and in kg,
// and the change of the loss. Pages: per family a chart of its groups and the
// table; data set "comparacao".
class SecaoComparacao : public SecaoAdicional {
public:
    explicit SecaoComparacao(ComparacaoPedida pedido);

    void calculaOutrosPeriodos(const ContextoSecao& contexto) override;
    void calcula(const ContextoSecao& contexto) override;
    report::PageModel paginas(const report::FillOptions& opcoes) override;
    std::vector<ConjuntoSecao> conjuntos() override;

    const Periodo& periodoAtual() const { return atual_; }
    const Periodo& periodoComparado() const { return outro_; }
    const std::vector<LinhaComparacao>& linhas() const { return linhas_; }

private:
    ComparacaoPedida pedido_;
    Periodo atual_;
    Periodo outro_;
    QString empresa_;
    FigurasPeriodo outras_;  // the other period's, until the run's own are in
    std::vector<LinhaComparacao> linhas_;
    std::unique_ptr<db::Query> dados_;
};

}  // namespace zemor::desossa
