#pragma once

#include <memory>
#include <vector>

#include "zemor/db/query.h"
#include "zemor/desossa/evolucao/periodos.h"
#include "zemor/desossa/evolucao/series_tendencia.h"
#include "zemor/desossa/secoes/secao_adicional.h"

namespace zemor::desossa {

// The last N weeks or months ending with the run's: per operation, family and
// group, real yield, weighted standard and loss per period, with the control
// band of the real yield and the periods outside it marked. Pages: per family
// its trend chart and the table of its lines (the last 12 periods); data set
// "tendencia" (every period).
class SecaoTendencia : public SecaoAdicional {
public:
    explicit SecaoTendencia(TendenciaPedida pedido);

    void calculaOutrosPeriodos(const ContextoSecao& contexto) override;
    void calcula(const ContextoSecao& contexto) override;
    report::PageModel paginas(const report::FillOptions& opcoes) override;
    std::vector<ConjuntoSecao> conjuntos() override;

    const std::vector<Periodo>& periodos() const { return periodos_; }
    const std::vector<SerieTendencia>& series() const { return series_; }

private:
    TendenciaPedida pedido_;
    std::vector<Periodo> periodos_;
    QString empresa_;
    std::vector<FigurasPeriodo> figuras_;  // until the series are made
    std::vector<SerieTendencia> series_;
    std::unique_ptr<db::Query> dados_;
};

}  // namespace zemor::desossa
