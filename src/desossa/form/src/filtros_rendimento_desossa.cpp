// The filters of the deboning-yield form: showing it, the company and line
// lists, and the family, lot, reception, mother-order and production-order
// lookups with their checks.
#include <QLabel>
#include <QStringList>

#include <stdexcept>

#include "zemor/data/rotinas_banco.h"
#include "zemor/db/query.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/desossa/u_rrendimento_desossa.h"
#include "zemor/forms/query_combo_box.h"
#include "zemor/widgets/numedit.h"
#include "zemor/lookup/pesquisa_global5.h"
#include "zemor/lookup/pesquisa_global5_report.h"
#include "zemor/lookup/pesquisa_multipla_selecao.h"

namespace zemor::desossa {

namespace {

// Must stay equal to the chave = 1 written into the SQL of consultaOrdensProducao.
constexpr std::int32_t kChaveOrdensProducao = 1;
const QString kTodas = QStringLiteral("<Todas>");
const QString kTodos = QStringLiteral("<Todos>");

// A code a lookup returned, as the number the field holds.
double codigoEscolhido(const QVariant& valor)
{
    // Surrounding spaces are accepted, so " 42 " gives 42; an empty text or "4x" throws instead of
    // silently becoming 0, which would mean no filter.
    bool ok = false;
    const qlonglong codigo = valor.toString().trimmed().toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("'%1' não é um código válido").arg(valor.toString()).toStdString());
    return double(codigo);
}

void abre(db::Query& consulta, const ConsultaFormulario& c)
{
    consulta.setSql(c.sql);
    consulta.bind(c.parametros);
    consulta.open();
}

lookup::TF_PesquisaGlobal5& pesquisaGlobal5()
{
    // The shared dialog has to be created before the form's lookup buttons are used; a missing one
    // is a programming error, not a user's mistake.
    if (lookup::F_PesquisaGlobal5 == nullptr) throw std::logic_error("lookup dialogs not created");
    return *lookup::F_PesquisaGlobal5;
}

}  // namespace

int TF_RRendimentoDesossa::codigoDe(const widgets::TNumEdit* campo)
{
    // The control holds a floating value, so it is rounded rather than cut: 41.9999999 reads as
    // 42, not 41.
    return int(qRound64(campo->Value()));
}

int TF_RRendimentoDesossa::empresaSelecionada() const
{
    // A null key also reads as 0 here, so ExecutaRelatorio tests the key itself for null before a
    // run.
    return DBLookupComboBox1->keyValue().toInt();
}

int TF_RRendimentoDesossa::linhaSelecionada() const
{
    // With nothing selected this gives 0, which the queries take as every line.
    return dblLinhaProducao->keyValue().toInt();
}

PeriodoLinha TF_RRendimentoDesossa::periodoLinha() const
{
    return {dtMovimento->date(), dtMovimentoFinal->date(), linhaSelecionada()};
}

void TF_RRendimentoDesossa::FormShow()
{
    forms::TF_Print_Form5::FormShow();
    // The line list opens with the company's close-up below.
    Q_Empresa->open();
    // The order matters: the company is selected first, its close-up then opens the matching line
    // list, and only after that can the line entry 0 be set.
    const QVariant empresaAtual = data::EmpresaAtual();
    DBLookupComboBox1->setKeyValue(empresaAtual);
    DBLookupComboBox1CloseUp();
    // The dates come from the server, not from the workstation's clock, and the period starts as a
    // single day.
    dtMovimentoFinal->setDate(data::DataHoraServidor().date());
    dtMovimento->setDate(data::DataHoraServidor().date());
    dblLinhaProducao->setKeyValue(0);
    data::LimpaClausulaIn(kChaveOrdensProducao);
    // A missing or null setting converts to 0, which hides the panel. rotulos() reads that
    // visibility to decide whether the report shows the reception.
    const bool recepcao =
        data::BuscaValor(QStringLiteral("zemor_pcp.parametros"), QStringLiteral("relaciona_recepcao_com_op"),
                         QStringLiteral("codigo_empresa"), {}, empresaAtual)
            .toInt() == 1;
    pnlRecepcao->setEnabled(recepcao);
    pnlRecepcao->setVisible(recepcao);
}

void TF_RRendimentoDesossa::DBLookupComboBox1CloseUp()
{
    // The list depends on :empresa, so it is closed, bound to the new company and opened again.
    Q_Linha->close();
    Q_Linha->bind(QStringLiteral("empresa"), DBLookupComboBox1->keyValue());
    Q_Linha->open();
    // A line of the company chosen before is not on the new list.
    if (dblLinhaProducao->keyValue().isNull()) dblLinhaProducao->setKeyValue(0);
}

void TF_RRendimentoDesossa::btnFamiliaClick()
{
    nedtFamilia->setFocus();
    if (lookup::F_PesquisaGlobal5Report == nullptr) throw std::logic_error("lookup dialogs not created");
    lookup::TF_PesquisaGlobal5Report& pesquisa = *lookup::F_PesquisaGlobal5Report;
    pesquisa.parametrosPesquisa.Sql = sqlFamilias();
    const std::optional<QStringList> lista = pesquisa.Open();
    // Cancelling the dialog keeps the present family and label.
    if (!lista || lista->isEmpty()) return;
    nedtFamilia->setValue(codigoEscolhido(lista->at(0)));
    // The focus is still in the field, so its exit is run by hand to refresh the label at once.
    nedtFamiliaExit();
}

void TF_RRendimentoDesossa::nedtFamiliaExit()
{
    const int familia = codigoDe(nedtFamilia);
    if (familia == 0) {
        lblFamilia->setText(kTodas);
        return;
    }
    // An unknown code is not refused at this point; a null result just leaves the label blank.
    lblFamilia->setText(data::BuscaValor(QStringLiteral("ZEMOR_PCP.FAMILIA"), QStringLiteral("DESCRICAO"),
                                         QStringLiteral("CODIGO_FAMILIA"), {}, familia)
                            .toString());
}

ConsultaFormulario TF_RRendimentoDesossa::MontaSqlLotes() const
{
    // The family and line given here are the same ones nedtLoteExit checks against, so a lot
    // picked from this list is tested under the conditions that listed it.
    return consultaLotes(codigoDe(nedtFamilia), linhaSelecionada());
}

void TF_RRendimentoDesossa::btnLoteClick()
{
    nedtLote->setFocus();
    const ConsultaFormulario lotes = MontaSqlLotes();
    const QVariant lote =
        pesquisaGlobal5().Open(lotes.sql, 1, 2, 3, lookup::pgStyle::pgWordSearch, {}, lotes.parametros);
    if (lote.isNull()) return;
    nedtLote->setValue(codigoEscolhido(lote));
    nedtLoteExit();
}

void TF_RRendimentoDesossa::nedtLoteExit()
{
    const int lote = codigoDe(nedtLote);
    if (lote == 0) {
        lblLote->setText(kTodos);
        return;
    }
    // The lot is looked up within the current family and line, so one accepted earlier can be
    // refused after either of them changes.
    if (const std::optional<QString> descricao = descricaoLote(lote, codigoDe(nedtFamilia), linhaSelecionada())) {
        lblLote->setText(*descricao);
        return;
    }
    // The label would name another lot: nothing may run on it.
    recusa(nedtLote, QStringLiteral("Lote não encontrado!"), QStringLiteral(".:: Advertência ::."));
}

void TF_RRendimentoDesossa::btnRecepcaoClick()
{
    const ConsultaFormulario recepcoes = consultaRecepcoes(empresaSelecionada());
    const QVariant recepcao =
        pesquisaGlobal5().Open(recepcoes.sql, 1, 3, 3, lookup::pgStyle::pgWordSearch, {}, recepcoes.parametros);
    nedtRecepcaoProduto->setFocus();
    if (recepcao.isNull()) return;
    nedtRecepcaoProduto->setValue(codigoEscolhido(recepcao));
    nedtRecepcaoProdutoExit();
}

void TF_RRendimentoDesossa::nedtRecepcaoProdutoExit()
{
    const int recepcao = codigoDe(nedtRecepcaoProduto);
    // Clearing the reception resets the label but leaves the orders already in the box.
    if (recepcao == 0) {
        LblRecepcao->setText(kTodos);
        return;
    }
    db::Query nome;
    abre(nome, consultaNomeRecepcao(empresaSelecionada(), recepcao));
    // An unknown reception blanks the label and does not touch the order box.
    if (nome.isEmpty()) {
        LblRecepcao->clear();
        return;
    }
    LblRecepcao->setText(nome.value(QStringLiteral("NOME")).toString());
    CarregaOrdensRecepcao();
}

void TF_RRendimentoDesossa::CarregaOrdensRecepcao()
{
    // The query has no company test of its own; nedtRecepcaoProdutoExit has already found the
    // reception in the selected company.
    substituiOrdens(consultaOrdensRecepcao(codigoDe(nedtRecepcaoProduto)));
}

void TF_RRendimentoDesossa::substituiOrdens(const ConsultaFormulario& consulta)
{
    db::Query ordens;
    abre(ordens, consulta);
    QStringList linhas;
    // Orders 101 and 102 become "101\n102", one per line as the box expects. An empty result
    // empties the box, and whatever was typed before is replaced. The key table is not written
    // here; that is left to GravaOrdensProducao.
    for (ordens.first(); !ordens.eof(); ordens.next()) linhas << ordens.value(0).toString();
    edtOrdemProducao->setPlainText(linhas.join(u'\n'));
}

void TF_RRendimentoDesossa::btnOpMaeClick()
{
    data::LimpaClausulaIn(kChaveOrdensProducao);
    edtOpMae->setFocus();
    const ConsultaFormulario maes = consultaOrdensMae(empresaSelecionada(), periodoLinha());
    const QVariant mae = pesquisaGlobal5().Open(maes.sql, 1, 2, 3, lookup::pgStyle::pgWordSearch, {}, maes.parametros);
    if (mae.isNull()) return;
    edtOpMae->setValue(codigoEscolhido(mae));
    edtOpMaeExit();
}

void TF_RRendimentoDesossa::edtOpMaeExit()
{
    const int mae = codigoDe(edtOpMae);
    if (mae == 0) {
        lblOpMae->setText(kTodas);
        return;
    }
    const QVariant descricao = descricaoOpMae(mae);
    // recusaOpMae does not return, so a refused code leaves the order box as it was.
    if (descricao.isNull()) recusaOpMae();
    substituiOrdens(consultaOrdensDaMae(mae));
    // Writes the new orders to the key table and updates their label. If that throws, the mother
    // order's label below is not changed.
    edtOrdemProducaoExit();
    lblOpMae->setText(descricao.toString());
}

QVariant TF_RRendimentoDesossa::descricaoOpMae(int mae) const
{
    const ConsultaFormulario condicao = condicaoOrdemMae(periodoLinha());
    // The alias T in the table name is what the condition's column prefixes refer to.
    return data::BuscaValor(QStringLiteral("ZEMOR_PCP.TABELA_PCP_MAE T"), QStringLiteral("DESCRICAO"),
                            QStringLiteral("ID_TABELA_PCP_MAE"), condicao.sql, mae, condicao.parametros);
}

void TF_RRendimentoDesossa::recusaOpMae()
{
    // The field and label are reset first because recusa does not return. With 0 in the field,
    // leaving it again passes as no mother order.
    lblOpMae->setText(kTodas);
    edtOpMae->setValue(0);
    recusa(edtOpMae, QStringLiteral("Ordem de Produção Mãe não cadastrada no Sistema!"));
}

void TF_RRendimentoDesossa::GravaOrdensProducao()
{
    try {
        // The qualification picks the free function that takes the text; the bare name would find
        // this member instead.
        desossa::GravaOrdensProducao(edtOrdemProducao->toPlainText());
    } catch (...) {
        // The error window names the line; the box is where to mend it.
        edtOrdemProducao->setFocus();
        throw;
    }
}

void TF_RRendimentoDesossa::edtOrdemProducaoExit()
{
    // Saving comes first: a line it rejects throws, and the label keeps its previous text. The
    // label is blank when the box lists orders, and rotulos() passes it on to the report.
    GravaOrdensProducao();
    lblOrdemProducao->setText(edtOrdemProducao->toPlainText().trimmed().isEmpty() ? kTodas : QString());
}

void TF_RRendimentoDesossa::btnOrdemProducaoClick()
{
    // The query excludes the orders stored under key 1, so the box is saved first; otherwise
    // orders just typed would be offered again.
    GravaOrdensProducao();
    edtOrdemProducao->setFocus();
    const ConsultaFormulario ordens = consultaOrdensProducao(periodoLinha(), codigoDe(nedtFamilia), codigoDe(edtOpMae));
    lookup::TF_PesquisaMultiplaSelecao dialogo(this);
    const std::optional<QStringList> lista = dialogo.Open(ordens.sql, 1, 2, 3, {}, ordens.parametros);
    if (!lista) return;
    // Each chosen order goes on a line of its own after the existing ones, and the exit below
    // saves the enlarged list.
    for (const QString& ordem : *lista) edtOrdemProducao->appendPlainText(ordem);
    edtOrdemProducaoExit();
}

}  // namespace zemor::desossa
