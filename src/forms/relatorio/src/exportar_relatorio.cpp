/*
 * Opens the export dialog as a child of the report form and hands it the query and the report.
 * Both are passed as plain pointers and must stay valid while the dialog is shown; they are set
 * before showing because saving reads them.
 */
#include "zemor/forms/global_form5.h"
#include "zemor/forms/print_form5.h"
#include "zemor/forms/relatorio_exportar.h"

namespace zemor::forms {

void TF_Print_Form5::exportar_relatorio(db::Query* Q_Registro, ReportDocument* ppRelatorio, int NumeroTotalColunas)
{
    auto* F_RelatorioExportar = new TF_RelatorioExportar(this);
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    showModalAndRelease(F_RelatorioExportar);
}

}  // namespace zemor::forms
