/*
 * Holds one run's state and turns it into pages. The constructor ties the layout to the queries
 * once; prepara() then loads a request's filters, opens the queries and sets the layout's
 * switches, and paginas() can fill from that state repeatedly. Sections are made separately by
 * preparaSecoes(), and their pages are appended to the report's own. Filters, labels and options
 * are members that are overwritten in place, because the band handlers were built over them.
 */
#include "zemor/desossa/execucao/execucao_relatorio.h"

#include "zemor/desossa/bandas/bandas_relatorio.h"
#include "zemor/desossa/layouts/layout_relatorio.h"
#include "zemor/desossa/execucao/secoes_pedidas.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/forms/module_fill_options.h"
#include "zemor/forms/query_pipeline.h"

namespace zemor::desossa {

// The report's three data sources over the run's queries.
class QueryPipelines {
public:
    // The pipelines are built over queries owned by the ConsultasRelatorio, which must outlive
    // them; ExecucaoRelatorio declares consultas_ before pipelines_ for this.
    explicit QueryPipelines(ConsultasRelatorio& consultas)
        : relatorio(consultas.Q_Relatorio()), subRelatorio(consultas.Q_SubRelatorio()),
          subRelatorioContrato(consultas.Q_SubRelatorioContrato())
    {
    }
    forms::QueryPipeline relatorio;
    forms::QueryPipeline subRelatorio;
    forms::QueryPipeline subRelatorioContrato;
};

ExecucaoRelatorio::ExecucaoRelatorio(const QString& nomeBanco)
    : nomeBanco_(nomeBanco), consultas_(nomeBanco), relatorio_(carregaLayoutRelatorio()),
      pipelines_(std::make_unique<QueryPipelines>(consultas_)), opcoes_(forms::moduleFillOptions())
{
    relatorio_->setPipeline(QStringLiteral("PipelineRelatorio"), &pipelines_->relatorio);
    relatorio_->setPipeline(QStringLiteral("PipelineSubRelatorio"), &pipelines_->subRelatorio);
    relatorio_->setPipeline(QStringLiteral("PipelineSubRelatorioContrato"), &pipelines_->subRelatorioContrato);
    bandas_ = std::make_unique<BandasRelatorio>(*relatorio_, consultas_, filtros_, rotulos_, opcoes_.formats);
}

// Defaulted here because the header only forward-declares QueryPipelines, and unique_ptr needs the
// complete type to delete it.
ExecucaoRelatorio::~ExecucaoRelatorio() = default;

void ExecucaoRelatorio::prepara(const FiltrosRelatorio& filtros, const RotulosRelatorio& rotulos)
{
    filtros_ = filtros;
    rotulos_ = rotulos;
    PreparaOrdensProducao(filtros_);
    consultas_.abreRelatorio(filtros_);
    report::Report& r = *relatorio_;
    r.element(QStringLiteral("mChkBxQuebrarLinhaAbate")).setChecked(filtros_.quebraLinhaAbate);
    r.band(QStringLiteral("ppGroupHeaderBand10")).setVisible(filtros_.quebraLinhaAbate);
    r.band(QStringLiteral("ppGroupFooterBand10")).setVisible(filtros_.quebraLinhaAbate);
    consultas_.AbreSubRelatorio(filtros_);
    r.element(QStringLiteral("mChkBxQuebrarContrato")).setChecked(filtros_.quebraContratoVendaExportacao);
}

const report::FillOptions& ExecucaoRelatorio::opcoesDoModulo()
{
    // The handlers format with the same locale as the fill: they hold a reference to it.
    opcoes_ = forms::moduleFillOptions();
    return opcoes_;
}

report::PageModel ExecucaoRelatorio::paginas(const QDateTime& emissao)
{
    // This replaces the whole of opcoes_, so the print time has to be set after it.
    opcoesDoModulo();
    opcoes_.printTime = emissao;
    report::PageModel documento = report::fill(*relatorio_, opcoes_);
    if (secoes_.empty()) return documento;
    for (const auto& secao : secoes_) report::appendPages(documento, secao->paginas(opcoes_));
    // Numbering waits until all pages are appended, so the total covers them: 5 report pages and 2
    // section pages are numbered as 7.
    report::numberPages(documento, opcoes_.pageNofMFormat);
    return documento;
}

void ExecucaoRelatorio::adicionaSecao(std::function<std::unique_ptr<SecaoAdicional>()> fabrica)
{
    // The factory is kept, not a section, so that each run gets a new one without results from the
    // run before.
    secoesAdicionadas_.push_back(std::move(fabrica));
}

void ExecucaoRelatorio::preparaSecoes(const PedidoRelatorio& pedido, const ContextoSecao& contexto)
{
    // Replaces the sections of the previous run; pointers obtained from secao() are invalid from
    // here on.
    secoes_ = secoesPedidas(pedido.secoes);
    for (const auto& fabrica : secoesAdicionadas_) secoes_.push_back(fabrica());
    for (const auto& secao : secoes_) secao->calculaOutrosPeriodos(contexto);
}

void ExecucaoRelatorio::fechaConsultas()
{
    consultas_.fechaConsultas();
}

}  // namespace zemor::desossa
