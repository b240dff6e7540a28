/*
 * Connects a preview window's printed items to the dialog that explains a figure. Both the test
 * for what can be clicked and the click itself go through figura(), so they follow the same rule.
 * The figure is looked up in the run's data, using the pages the document holds at that moment.
 */
#include "detalhe_visualizacao.h"

#include "zemor/app/application.h"
#include "zemor/desossa/detalhe/dialogo_origem_valor.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/forms/report_document.h"
#include "zemor/forms/report_viewer.h"

namespace zemor::desossa {

// The document is captured by reference and must outlive this object.
DetalheDaVisualizacao::DetalheDaVisualizacao(ExecucaoRelatorio& execucao, forms::ReportDocument& documento)
    : execucao_(execucao), figuras_(execucao, [&documento]() -> const report::PageModel& { return documento.pages(); })
{
}

DetalheDaVisualizacao::~DetalheDaVisualizacao() = default;

std::optional<FiguraDetalhe> DetalheDaVisualizacao::figura(int pagina, const report::PageItem& item)
{
    (void)pagina;
    return figuras_.figura(item);
}

void DetalheDaVisualizacao::liga(forms::TReportViewer& visualizador)
{
    visualizador.setActivatable(
        [this](int pagina, const report::PageItem& item) { return figura(pagina, item).has_value(); });
    // The handler captures this object, which must therefore exist for as long as the viewer can
    // emit.
    app::connectGuarded(&visualizador, &forms::TReportViewer::itemActivated, &visualizador,
                        [this, &visualizador](int pagina, const report::PageItem& item) {
                            const std::optional<FiguraDetalhe> f = figura(pagina, item);
                            if (!f) return;
                            DialogoOrigemValor dialogo(execucao_.filtros(), *f, visualizador.window());
                            dialogo.exec();
                        });
}

}  // namespace zemor::desossa
