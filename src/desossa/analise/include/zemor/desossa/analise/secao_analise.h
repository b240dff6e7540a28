#pragma once

// The analysis as an added section of a run: after the report's pages, the
// pages "Balanço" and "Verificações"; in the export, the data sets "balanco"
// and "verificacoes". Computed once the run is prepared, from its run tables.

#include <memory>
#include <optional>
#include <vector>

#include "zemor/db/query.h"
#include "zemor/desossa/analise/balanco.h"
#include "zemor/desossa/analise/limites_analise.h"
#include "zemor/desossa/analise/verificacoes.h"
#include "zemor/desossa/secoes/secao_adicional.h"
#include "zemor/desossa/valores/pedido_valores.h"

namespace zemor::desossa {

class SecaoAnalise : public SecaoAdicional {
public:
    // `valores`: the run values its output too; the checks read the same prices.
    explicit SecaoAnalise(std::optional<PedidoValores> valores = std::nullopt,
                          LimitesAnalise limites = LimitesAnalise::carrega());
    ~SecaoAnalise() override;

    void calcula(const ContextoSecao& contexto) override;
    report::PageModel paginas(const report::FillOptions& opcoes) override;
    std::vector<ConjuntoSecao> conjuntos() override;

    // Of the last calcula().
    const Balanco& balanco() const { return balanco_; }
    const std::vector<Verificacao>& verificacoes() const { return verificacoes_; }

private:
    std::optional<PedidoValores> valores_;
    LimitesAnalise limites_;
    Balanco balanco_;
    std::vector<Verificacao> verificacoes_;
    QString empresa_, periodo_, linha_;  // the pages' header
    std::unique_ptr<db::Query> dadosBalanco_;
    std::unique_ptr<db::Query> dadosVerificacoes_;
};

}  // namespace zemor::desossa
