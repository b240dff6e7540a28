#include "zemor/desossa/execucao/figuras_da_execucao.h"

#include "zemor/desossa/bandas/elementos_saida.h"
#include "zemor/desossa/detalhe/figura_da_fonte.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"

namespace zemor::desossa {

struct FigurasDaExecucao::Conjunto {
    ConjuntoDaFonte fonte;
    db::Query dados;  // a copy of the rows, the run's queries move on
};

FigurasDaExecucao::FigurasDaExecucao(ExecucaoRelatorio& execucao, std::function<const report::PageModel&()> paginas)
    : execucao_(execucao), paginas_(std::move(paginas))
{
}

FigurasDaExecucao::~FigurasDaExecucao() = default;

const FigurasDaExecucao::Conjunto* FigurasDaExecucao::conjunto(int indice)
{
    if (!lidos_) {
        lidos_ = true;
        const bool contrato = execucao_.filtros().quebraContratoVendaExportacao;
        // The raw material first, then each family's output in print order:
        // the fill walked them in that order (the k-th walk of the output's
        // source is its k-th opening).
        execucao_.percorreConjuntos([this, contrato](const ConjuntoDados& c) {
            auto copia = std::make_unique<Conjunto>();
            copia->dados.openOn(c.consulta.fetched());
            copia->fonte = ConjuntoDaFonte{c.numero == 0, c.codigoFamilia, c.operacao, &copia->dados,
                                           c.numero != 0 && contrato};
            conjuntos_.push_back(std::move(copia));
        });
    }
    const auto& walks = paginas_().dataSets;
    if (indice < 0 || indice >= int(walks.size())) return nullptr;
    const report::DataSetRun& walk = walks[size_t(indice)];
    if (walk.pipeline == QStringLiteral("PipelineRelatorio")) return conjuntos_.empty() ? nullptr : conjuntos_[0].get();
    // The run hands over the output of the layout it printed: the contract
    // break's when it breaks by export sales order.
    const QString saida = execucao_.filtros().quebraContratoVendaExportacao
                              ? QStringLiteral("PipelineSubRelatorioContrato")
                              : QStringLiteral("PipelineSubRelatorio");
    if (walk.pipeline != saida) return nullptr;
    const size_t k = size_t(walk.run) + 1;
    return k < conjuntos_.size() ? conjuntos_[k].get() : nullptr;
}

std::optional<FiguraDetalhe> FigurasDaExecucao::figura(const report::PageItem& item)
{
    if (!item.source.known()) return std::nullopt;
    // Of the output's summary its total weight and its sums open; its
    // averages and the "100%" are neither.
    if (item.source.band == report::BandKind::Summary && item.name != ElementosSaida::porGrupo().pesoTotalGeral &&
        item.name != ElementosSaida::porContrato().pesoTotalGeral &&
        !medidaDaColuna(LadoFigura::Saida, item.field))
        return std::nullopt;
    const Conjunto* c = conjunto(item.source.dataSet);
    if (c == nullptr) return std::nullopt;
    return figuraDaFonte(item.source, c->fonte, execucao_.filtros().quebraLinhaAbate, item.field);
}

}  // namespace zemor::desossa
