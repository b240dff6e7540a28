#pragma once

#include <memory>

#include "zemor/desossa/bandas/acumuladores_rendimento.h"
#include "zemor/desossa/bandas/bandas_saida.h"
#include "zemor/desossa/bandas/rotulos_relatorio.h"
#include "zemor/desossa/queries/cabecalho_filtros.h"
#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/filtros_relatorio.h"
#include "zemor/numbers/format_settings.h"
#include "zemor/report/report.h"

namespace zemor::desossa {

// Every band handler of ppRelatorio, registered once on the report: the
// report start picks the output sub-report, the page header names the
// filters, each family's material-type header re-opens the output query and
// switches the boxes columns, and the two output layouts run their own
// calculations. The handlers read the run's filters and labels and the
// format they print with, which the run may change between fills.
class BandasRelatorio {
public:
    BandasRelatorio(report::Report& relatorio, ConsultasRelatorio& consultas, const FiltrosRelatorio& filtros,
                    const RotulosRelatorio& rotulos, const numbers::FormatSettings& formato);

private:
    void ppRelatorioBeforePrint();
    void ppGroupHeaderBand4BeforePrint();

    report::Report& relatorio_;
    ConsultasRelatorio& consultas_;
    const FiltrosRelatorio& filtros_;
    const RotulosRelatorio& rotulos_;
    const numbers::FormatSettings& formato_;
    bool semDados_ = false;
    CabecalhoFiltros cabecalhoFiltros_;
    AcumuladoresRendimento acumuladores_;
    BandasSaida porGrupo_;
    BandasSaida porContrato_;
};

}  // namespace zemor::desossa
