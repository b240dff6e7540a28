/*
 * Builds the analysis section of a report: it reads the run, checks it, and lays out the balance
 * and the findings as pages and as data sets. calcula does the database reading and the checking
 * and leaves its results in members. paginas and conjuntos serve what it left, so it has to run
 * first; until then both return empty. The two queries it opens on the computed rows feed both
 * outputs, so pages and data sets show the same figures.
 */
#include "zemor/desossa/analise/secao_analise.h"

#include <QFile>

#include <functional>

#include "zemor/desossa/analise/conjuntos_analise.h"
#include "zemor/desossa/analise/grafico_balanco.h"
#include "zemor/desossa/analise/leitura_analise.h"
#include "zemor/forms/query_pipeline.h"
#include "zemor/report/layout_loader.h"

// Kept at global scope because Q_INIT_RESOURCE declares the resource's init function where it is
// used; inside a namespace the linker would look for a symbol that does not exist.
static void initLayoutsAnalise()
{
    Q_INIT_RESOURCE(analise_layouts);
}

namespace zemor::desossa {

namespace {

std::unique_ptr<report::Report> carregaLayout(const char* arquivo)
{
    initLayoutsAnalise();
    return report::loadLayout(QStringLiteral(":/zemor/desossa/analise/") + QLatin1String(arquivo));
}

// The pages of one layout over one data set, its header filled in.
report::PageModel preenche(const char* arquivo, const char* pipeline, db::Query& dados, const QString& sufixo,
                           const QString& empresa, const QString& periodo, const QString& linha,
                           const report::FillOptions& opcoes,
                           const std::function<void(report::Report&)>& ajusta = {})
{
    std::unique_ptr<report::Report> r = carregaLayout(arquivo);
    // The report is given only the address of this local, so the fill has to finish before the
    // function returns.
    forms::QueryPipeline fonte(dados);
    r->setPipeline(QLatin1String(pipeline), &fonte);
    r->element(QStringLiteral("ppEmpresa") + sufixo).setCaption(empresa);
    r->element(QStringLiteral("ppPeriodo") + sufixo).setCaption(periodo);
    r->element(QStringLiteral("ppLinha") + sufixo).setCaption(linha);
    if (ajusta) ajusta(*r);
    return report::fill(*r, opcoes);
}

}  // namespace

SecaoAnalise::SecaoAnalise(std::optional<PedidoValores> valores, LimitesAnalise limites)
    : valores_(std::move(valores)), limites_(limites)
{
}

SecaoAnalise::~SecaoAnalise() = default;

void SecaoAnalise::calcula(const ContextoSecao& contexto)
{
    const FiltrosRelatorio& f = contexto.filtros;
    LeituraAnalise leitura = leAnalise(contexto.nomeBanco, f);
    // Stored before the checks run, since they are handed the balance from this member.
    balanco_ = std::move(leitura.balanco);
    std::optional<PrecosVigentes> precos;
    if (valores_) precos = precosDoPedido(contexto.nomeBanco, f, *valores_);
    // The true says that orders and products are already read, so verificaExecucao does not read
    // the run a second time. The prices stay empty when no values were requested.
    verificacoes_ = verificaExecucao({contexto.nomeBanco, f, balanco_, limites_, std::move(leitura.ordens),
                                      std::move(leitura.produtos), true, std::move(precos)});

    db::Query empresa(contexto.nomeBanco);
    empresa.setSql(QStringLiteral("select e.razao_social from zemor_fis.empresa e where e.codigo_empresa = :empresa"));
    empresa.bindInt(QStringLiteral("empresa"), f.codigoEmpresa);
    empresa.open();
    // Company 0 means all of them. Another code is shown even when the lookup finds no row, with
    // the name left blank after the dash.
    empresa_ = f.codigoEmpresa == 0 ? QStringLiteral("< Todas >")
                                    : QStringLiteral("%1 -  %2").arg(f.codigoEmpresa).arg(
                                          empresa.isEmpty() ? QString() : empresa.value(0).toString());
    periodo_ = QStringLiteral("%1 a %2").arg(f.dataMovimento.toString(QStringLiteral("dd/MM/yyyy")),
                                             f.dataMovimentoFinal.toString(QStringLiteral("dd/MM/yyyy")));
    linha_ = contexto.rotulos.descricaoLinha;

    dadosBalanco_ = std::make_unique<db::Query>(contexto.nomeBanco);
    dadosBalanco_->openOn(linhasBalanco(balanco_));
    dadosVerificacoes_ = std::make_unique<db::Query>(contexto.nomeBanco);
    dadosVerificacoes_->openOn(linhasVerificacoes(verificacoes_));
}

report::PageModel SecaoAnalise::paginas(const report::FillOptions& opcoes)
{
    if (!dadosBalanco_) return {};
    report::PageModel paginas =
        preenche("balanco.json", "PipelineBalanco", *dadosBalanco_, QStringLiteral("Balanco"), empresa_, periodo_,
                 linha_, opcoes, [&](report::Report& r) {
                     r.element(QStringLiteral("ppGraficoBalanco")).setChart(graficoBalanco(balanco_, opcoes.formats));
                 });
    report::appendPages(paginas, preenche("verificacoes.json", "PipelineVerificacoes", *dadosVerificacoes_,
                                          QStringLiteral("Verificacoes"), empresa_, periodo_, linha_, opcoes));
    return paginas;
}

// The section keeps ownership of the queries: a further calcula replaces them, and pointers handed
// out earlier then dangle.
std::vector<ConjuntoSecao> SecaoAnalise::conjuntos()
{
    if (!dadosBalanco_) return {};
    return {{QStringLiteral("balanco"), dadosBalanco_.get()}, {QStringLiteral("verificacoes"), dadosVerificacoes_.get()}};
}

}  // namespace zemor::desossa
