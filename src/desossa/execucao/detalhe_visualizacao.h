#pragma once

#include <optional>

#include "zemor/desossa/execucao/figuras_da_execucao.h"

namespace zemor::forms {
class ReportDocument;
class TReportViewer;
}  // namespace zemor::forms

namespace zemor::desossa {

class ExecucaoRelatorio;

// The preview's figures opened on "Origem do valor": which printed items
// open (the report's own pages only), and the dialog on a click.
class DetalheDaVisualizacao {
public:
    DetalheDaVisualizacao(ExecucaoRelatorio& execucao, forms::ReportDocument& documento);
    ~DetalheDaVisualizacao();

    void liga(forms::TReportViewer& visualizador);
    std::optional<FiguraDetalhe> figura(int pagina, const report::PageItem& item);

private:
    ExecucaoRelatorio& execucao_;
    FigurasDaExecucao figuras_;
};

}  // namespace zemor::desossa
