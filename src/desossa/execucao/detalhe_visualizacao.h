#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "zemor/db/query.h"
#include "zemor/desossa/detalhe/figura_detalhe.h"
#include "zemor/report/page_model.h"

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
    struct Conjunto;
    const Conjunto* conjunto(int indice);

    ExecucaoRelatorio& execucao_;
    forms::ReportDocument& documento_;
    // The run's data sets as the fill walked them, read once at the first question.
    std::vector<std::unique_ptr<Conjunto>> conjuntos_;
    bool lidos_ = false;
};

}  // namespace zemor::desossa
