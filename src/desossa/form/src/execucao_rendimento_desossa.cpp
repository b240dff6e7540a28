// Visualiza and Imprime of the deboning-yield form: the filters read from the
// controls, then one run to the preview or the printer.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

#include "zemor/app/message_box.h"
#include "zemor/db/query.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/opcao_analise.h"
#include "zemor/desossa/opcoes_evolucao.h"
#include "zemor/desossa/opcoes_valores.h"
#include "zemor/desossa/u_rrendimento_desossa.h"
#include "zemor/forms/query_combo_box.h"
#include "zemor/widgets/numedit.h"

namespace zemor::desossa {

namespace {

// A field of the query's current row, or `padrao` while it has none.
QVariant valorCorrente(const db::Query& consulta, const QString& campo, const QVariant& padrao)
{
    if (!consulta.isOpen() || consulta.isEmpty()) return padrao;
    return consulta.value(campo);
}

}  // namespace

FiltrosRelatorio TF_RRendimentoDesossa::filtros() const
{
    FiltrosRelatorio f;
    f.dataMovimento = dtMovimento->date();
    f.dataMovimentoFinal = dtMovimentoFinal->date();
    f.codigoEmpresa = empresaSelecionada();
    f.metodoRendimentoPonderado = valorCorrente(*Q_Empresa, QStringLiteral("METODO_RENDIMENTO_PONDERADO"), 0).toInt();
    f.idLinhaProducao = linhaSelecionada();
    f.codigoFamilia = codigoDe(nedtFamilia);
    f.numeroLote = codigoDe(nedtLote);
    f.idTabelaPcpMae = codigoDe(edtOpMae);
    f.ordensProducao = edtOrdemProducao->toPlainText();
    f.quebraLinhaAbate = ckQuebrarPorLinhaAbate->isChecked();
    f.quebraContratoVendaExportacao = ckbQuebraContratoVendaExportacao->isChecked();
    f.ordemProdutos = rbPorOrdemAlfabetica->isChecked() ? OrdemProdutos::PorOrdemAlfabetica : OrdemProdutos::PorCodigo;
    return f;
}

RotulosRelatorio TF_RRendimentoDesossa::rotulos() const
{
    RotulosRelatorio r;
    r.descricaoLinha = valorCorrente(*Q_Linha, QStringLiteral("DESCRICAO"), QStringLiteral("<Todas>")).toString();
    r.familia = lblFamilia->text();
    r.lote = lblLote->text();
    r.mostraRecepcao = !pnlRecepcao->isHidden();
    r.recepcaoProduto = codigoDe(nedtRecepcaoProduto);
    r.recepcao = LblRecepcao->text();
    r.ordensProducao = lblOrdemProducao->text();
    return r;
}

void TF_RRendimentoDesossa::B_VisualizaClick(QObject* sender)
{
    forms::TF_Print_Form5::B_VisualizaClick(sender);
    ExecutaRelatorio(sender);
}

void TF_RRendimentoDesossa::B_ImprimeClick(QObject* sender)
{
    // One handler serves both buttons; the pressed one comes as the sender.
    B_VisualizaClick(sender);
}

void TF_RRendimentoDesossa::ExecutaRelatorio(QObject* sender)
{
    // Without a company the report would mix every company's orders.
    if (DBLookupComboBox1->keyValue().isNull()) {
        app::warning(QStringLiteral("Selecione a empresa."), {}, this);
        DBLookupComboBox1->setFocus();
        return;
    }
    verificaFiltros();
    PedidoRelatorio pedido;
    pedido.filtros = filtros();
    pedido.rotulos = rotulos();
    OpcaoAnalise::aplica(this, pedido.secoes);
    grbEvolucao->aplica(pedido);
    pedido.secoes.valores = grbValores->pedido();
    pedido.destinos.imprime = sender == B_Imprime;
    pedido.destinos.visualiza = !pedido.destinos.imprime;
    pedido.destinos.janela = this;
    if (!execucao_) execucao_ = std::make_unique<ExecucaoRelatorio>();
    execucao_->executa(pedido);
}

}  // namespace zemor::desossa
