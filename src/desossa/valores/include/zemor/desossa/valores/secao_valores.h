#pragma once

#include <vector>

#include "zemor/db/query.h"
#include "zemor/desossa/secoes/secao_adicional.h"
#include "zemor/desossa/valores/desvios_valor.h"
#include "zemor/desossa/valores/pedido_valores.h"
#include "zemor/desossa/valores/valoracao.h"

namespace zemor::desossa {

// The added section of money: the pages "Maiores desvios em valor" and the
// data set "valores" (valores.csv, sheet "valores"), from the run's own
// outputs valued at the prices in force on the period's last day.
class SecaoValores : public SecaoAdicional {
public:
    explicit SecaoValores(PedidoValores pedido);

    void calcula(const ContextoSecao& contexto) override;
    report::PageModel paginas(const report::FillOptions& opcoes) override;
    std::vector<ConjuntoSecao> conjuntos() override;

    // After calcula: each family under each operation, valued.
    const std::vector<FamiliaValorada>& familias() const { return familias_; }

private:
    PedidoValores pedido_;
    std::vector<FamiliaValorada> familias_;
    QString empresa_;
    QString linha_;
    QDate inicio_, fim_;
    db::Query dados_;
};

}  // namespace zemor::desossa
