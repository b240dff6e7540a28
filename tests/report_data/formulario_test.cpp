// The deboning-yield form as a user meets it: what showing it sets, each
// filter's lookup and check, the production-order list kept in the key table,
// and Visualiza and Imprime. Real widgets, headless, on both engines.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

#include "planta_teste.h"
#include "zemor/app/application.h"
#include "zemor/app/message_box.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/execucao/verificacao_filtros.h"
#include "zemor/desossa/u_rrendimento_desossa.h"
#include "zemor/forms/preview.h"
#include "zemor/forms/print_setup.h"
#include "zemor/forms/query_combo_box.h"
#include "zemor/forms/query_grid.h"
#include "zemor/lookup/dialogo_pesquisa.h"
#include "zemor/widgets/numedit.h"
#include "zemor/lookup/pesquisa_global5.h"
#include "zemor/lookup/pesquisa_global5_report.h"
#include "zemor/lookup/pesquisa_multipla_selecao.h"
#include "zemor/report/renderers.h"
#include "zemor/test/modal_watch.h"

namespace zemor::test {
namespace {

using desossa::TF_RRendimentoDesossa;

// Besides the base plant: a second deboning line, mother orders in and out of
// the period and line (70 holds orders 500 and 501, 73 holds none), a
// reception behind orders 500 and 501, and lots linked to families: lot 2 to
// TRASEIRO, lot 3 to DIANTEIRO only, lot 4 to TRASEIRO but of company 2.
const char* const filtrosPlanta = R"sql(
insert into zemor_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) values (12, 1, 'DESOSSA 2', 'D');
insert into zemor_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) values (20, 2, 'DESOSSA OUTRA', 'D');
insert into zemor_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, id_linha_producao, descricao, data_programacao) values (70, 1, 10, 'MAE DO DIA', '2024-03-04 00:00:00');
insert into zemor_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, id_linha_producao, descricao, data_programacao) values (71, 1, 10, 'MAE ANTIGA', '2024-02-01 00:00:00');
insert into zemor_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, id_linha_producao, descricao, data_programacao) values (72, 1, 12, 'MAE LINHA 2', '2024-03-04 00:00:00');
insert into zemor_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, id_linha_producao, descricao, data_programacao) values (73, 1, 10, 'MAE VAZIA', '2024-03-04 00:00:00');
update zemor_pcp.tabela_pcp set id_tabela_pcp_mae = 70 where id_tabela_pcp in (500, 501);
insert into zemor_ven.entidade (id_entidade, nome) values (900, 'FORNECEDOR BOI');
insert into zemor_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao, numero_nota_entrada) values (800, 1, 900, '2024-03-03 00:00:00', 123);
update zemor_pcp.ordem_producao set id_recepcao_produto = 800 where id_tabela_pcp in (500, 501);
insert into zemor_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, rendimento, sobra_producao) values (4, 2, 4, 'OUTRA EMPRESA', 'P', 1, 0);
insert into zemor_pcp.familia_lote (id_familia, id_parametro_lote) values (1, 2);
insert into zemor_pcp.familia_lote (id_familia, id_parametro_lote) values (2, 3);
insert into zemor_pcp.familia_lote (id_familia, id_parametro_lote) values (1, 4)
)sql";

// Fixture for the form tests. SetUp loads the extra plant rows and swaps message boxes and the
// exception handler for recorders, so a test runs without a user and reads afterwards what the
// form said (mensagens) and what it threw (erros). Tests normally get the form from mostra(),
// drive it with informa(), escolheLinha() and tecla(), and compare the key table through chave1().
class FormularioTest : public PlantaTeste {
protected:
    void SetUp() override
    {
        PlantaTeste::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so this has to
        // stop here before anything uses the database.
        if (HasFatalFailure()) return;
        exec(QString::fromUtf8(filtrosPlanta));
        // Run for the call's effect; the returned value is dropped.
        valor(QStringLiteral("select zemor_set_empresa(1) from dual"));
        // An exception that reaches the application is kept as text, and the test goes on. Tests
        // that expect none compare erros with an empty list at their end. The lambda holds this,
        // so TearDown has to take it out again.
        app::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { erros << QString::fromUtf8(e.what()); });
        // Answers Ok at once, so no message box blocks the test, and keeps the whole request so
        // that title and text can both be checked.
        app::setMessageResponder([this](const app::MessageRequest& r) {
            mensagens.push_back(r);
            return app::MessageAnswer::Ok;
        });
        // The form's F3 searches use these global dialogs, which the fixture creates and TearDown
        // deletes.
        lookup::F_PesquisaGlobal5 = new lookup::TF_PesquisaGlobal5();
        lookup::F_PesquisaGlobal5Report = new lookup::TF_PesquisaGlobal5Report();
    }
    void TearDown() override
    {
        // The form goes first, while the lookup dialogs, the handlers and the plant it may still
        // use are there.
        form.reset();
        delete lookup::F_PesquisaGlobal5;
        delete lookup::F_PesquisaGlobal5Report;
        // A test's chooser may capture locals of the test body by reference, as the Imprime test
        // does with its file name. Those are gone by now, so it must not stay installed.
        forms::setPrinterChooser({});
        app::setMessageResponder({});
        app::Application::instance().setExceptionHandler({});
        PlantaTeste::TearDown();
    }

    // The form shown and active, its period on the plant's day.
    TF_RRendimentoDesossa& mostra()
    {
        // Each call builds a new form and destroys the one before, so a reference from an earlier
        // call must not be used after it. Loops over cases rely on this to start from a fresh
        // form.
        form = std::make_unique<TF_RRendimentoDesossa>();
        form->show();
        // EXPECT, since an ASSERT needs a function that returns void and this one returns the
        // form.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Set after show(), because showing writes the server's date into both fields.
        form->dtMovimento->setDate(QDate(2024, 3, 4));
        form->dtMovimentoFinal->setDate(QDate(2024, 3, 4));
        return *form;
    }

    // Types a code into a field and leaves it, as the user does.
    void informa(widgets::TNumEdit* campo, double codigo)
    {
        // The field's check belongs to leaving it, so the value is set with the focus inside and
        // the focus then moves to a check box that serves just as another place to be. When the
        // form refuses a lot, the focus is back on the field by the time this returns.
        campo->setFocus();
        campo->setValue(codigo);
        form->ckQuebrarPorLinhaAbate->setFocus();
    }

    // Takes the line's id; 0 is the <Todas> row.
    void escolheLinha(int idLinha) { form->dblLinhaProducao->setKeyValue(idLinha); }

    void tecla(QWidget* alvo, int key)
    {
        // sendEvent delivers at once and does not take ownership of the event, so the fixture
        // keeps each one alive. When the key opens a modal dialog, the call comes back after the
        // dialog has closed.
        teclas.push_back(std::make_unique<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier));
        QApplication::sendEvent(alvo, teclas.back().get());
    }

    // The orders stored under key 1, which is where the form keeps its production-order list. They
    // are sorted by number, so a comparison does not depend on the order of insertion.
    QStringList chave1()
    {
        db::Query q;
        q.setSql(QStringLiteral("select numero from zemor.clausula_in where chave = 1 order by numero"));
        q.open();
        QStringList numeros;
        for (q.first(); !q.eof(); q.next()) numeros << QString::number(q.value(0).toLongLong());
        return numeros;
    }

    // The texts in the order the messages came, so one comparison checks both their number and
    // their wording.
    QStringList textosMensagens() const
    {
        QStringList textos;
        for (const auto& m : mensagens) textos << m.text;
        return textos;
    }

    std::unique_ptr<TF_RRendimentoDesossa> form;
    // Owns the events sent by tecla() until the fixture is destroyed.
    std::vector<std::unique_ptr<QKeyEvent>> teclas;
    std::vector<app::MessageRequest> mensagens;
    // Texts of the exceptions that reached the application handler, as opposed to the messages
    // shown to the user in mensagens.
    QStringList erros;
};

TEST_P(FormularioTest, ReceptionRowFollowsTheCompanyParameter)
{
    struct Caso {
        const char* sql;
        bool mostra;
    };
    // The cases run on the same database, one after the other. The delete has to come last: with
    // the row gone, the updates would change nothing. A null and a missing row both count as off.
    const Caso casos[] = {
        {"update zemor_pcp.parametros set relaciona_recepcao_com_op = 1 where codigo_empresa = 1", true},
        {"update zemor_pcp.parametros set relaciona_recepcao_com_op = 0 where codigo_empresa = 1", false},
        {"update zemor_pcp.parametros set relaciona_recepcao_com_op = null where codigo_empresa = 1", false},
        {"delete from zemor_pcp.parametros where codigo_empresa = 1", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sql);
        exec(QString::fromUtf8(caso.sql));
        // A new form for each case, so that the changed parameter is read again.
        TF_RRendimentoDesossa& f = mostra();
        EXPECT_EQ(f.pnlRecepcao->isVisible(), caso.mostra);
        EXPECT_EQ(f.pnlRecepcao->isEnabled(), caso.mostra);
    }
}

TEST_P(FormularioTest, ShowTakesTheServerDateTheCompanyItsLinesAndClearsTheOrderRows)
{
    // The server runs three days ahead of the workstation.
    exec(QStringLiteral("update zemor.configuracao_servidor set deslocamento_minutos = 4320 where id = 1"));
    // A leftover row under key 1, which showing the form must remove.
    exec(QStringLiteral("insert into zemor.clausula_in (chave, numero) values (1, 999)"));
    // Built by hand, because mostra() would overwrite the two dates checked below.
    form = std::make_unique<TF_RRendimentoDesossa>();
    form->show();

    // 4320 minutes are 3 × 1440, hence three days on top of the local clock.
    const QDate servidor = QDateTime::currentDateTime().addDays(3).date();
    EXPECT_EQ(form->dtMovimento->date(), servidor);
    EXPECT_EQ(form->dtMovimentoFinal->date(), servidor);
    EXPECT_EQ(form->DBLookupComboBox1->currentText(), QStringLiteral("01 - FRIGORIFICO TESTE, \"UNIDADE 1\""));
    EXPECT_EQ(form->DBLookupComboBox1->count(), 1);  // company 2 is not permitted
    QStringList linhas;
    for (int i = 0; i < form->dblLinhaProducao->count(); ++i) linhas << form->dblLinhaProducao->itemText(i);
    EXPECT_EQ(linhas, (QStringList{"<Todas>", "10 - DESOSSA 1", "12 - DESOSSA 2"}));
    EXPECT_EQ(form->dblLinhaProducao->keyValue().toInt(), 0);
    EXPECT_TRUE(chave1().isEmpty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_P(FormularioTest, ChoosingAnotherCompanyReloadsItsLines)
{
    // The permission has to exist before the form is shown. With it the company box has a second
    // row, and one Key_Down moves from company 1 to company 2.
    exec(QStringLiteral("insert into zemor.empresas_permitidas (codigo_empresa) values (2)"));
    TF_RRendimentoDesossa& f = mostra();
    escolheLinha(12);
    f.DBLookupComboBox1->setFocus();
    QTest::keyClick(f.DBLookupComboBox1, Qt::Key_Down);

    EXPECT_EQ(f.DBLookupComboBox1->keyValue().toInt(), 2);
    EXPECT_EQ(f.dblLinhaProducao->count(), 2);
    EXPECT_EQ(f.dblLinhaProducao->itemText(1), QStringLiteral("20 - DESOSSA OUTRA"));
    EXPECT_EQ(f.dblLinhaProducao->keyValue().toInt(), 0);  // line 12 is not company 2's
}

TEST_P(FormularioTest, FamilyLabelFollowsTheCode)
{
    TF_RRendimentoDesossa& f = mostra();
    // The order matters: 999 comes after a known family, so an old name left in the label would
    // show, and 0 comes after the emptied label. An unknown family just clears the label, without
    // a message, unlike an unknown lot.
    const std::pair<int, const char*> casos[] = {{100, "TRASEIRO"}, {999, ""}, {0, "<Todas>"}};
    for (const auto& [codigo, rotulo] : casos) {
        informa(f.nedtFamilia, codigo);
        EXPECT_EQ(f.lblFamilia->text(), QString::fromUtf8(rotulo)) << codigo;
    }
    EXPECT_TRUE(mensagens.empty());
}

TEST_P(FormularioTest, LotMustBeOfTheFamilyAndOfTheLinesCompany)
{
    TF_RRendimentoDesossa& f = mostra();
    informa(f.nedtFamilia, 100);
    escolheLinha(10);
    struct Caso {
        int lote;
        const char* rotulo;
        bool encontrado;
    };
    // One form serves all the cases in turn. Lot 2 comes first to put PRODUCAO in the label, which
    // the two refusals must then leave as it is.
    const Caso casos[] = {
        {2, "PRODUCAO", true},
        {3, "PRODUCAO", false},  // DIANTEIRO's lot: the label stays
        {4, "PRODUCAO", false},  // company 2's lot
        {0, "<Todos>", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.lote);
        mensagens.clear();
        informa(f.nedtLote, caso.lote);
        EXPECT_EQ(f.lblLote->text(), QString::fromUtf8(caso.rotulo));
        if (caso.encontrado) {
            EXPECT_TRUE(mensagens.empty());
            continue;
        }
        // Stops the test here if no message came, before mensagens[0] reads past the end of an
        // empty vector.
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].text, QStringLiteral("Lote não encontrado!"));
        EXPECT_EQ(mensagens[0].title, QStringLiteral(".:: Advertência ::."));
        // A refused lot keeps its number and takes the focus back, so the user can correct it. A
        // refused mother order is reset to 0 instead.
        EXPECT_EQ(QApplication::focusWidget(), f.nedtLote);
        EXPECT_EQ(f.nedtLote->Value(), caso.lote);
    }
}

// A run without a form heads its pages with the lot the form's lot field
// shows for the same family and line, also when another company's lot
// carries the same number; a lot the field would not find is refused.
TEST_P(FormularioTest, AHeadlessRunNamesTheLotAsTheFormDoes)
{
    // The new lot has number 2 and family 1 like company 1's own lot, and its description sorts
    // before PRODUCAO. A search by family and number alone would therefore find two rows and could
    // name the wrong one.
    exec(QStringLiteral("insert into zemor_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, "
                        "descricao, origem, rendimento, sobra_producao) values (5, 2, 2, 'AAA OUTRA EMPRESA', 'P', 1, 0);"
                        "insert into zemor_pcp.familia_lote (id_familia, id_parametro_lote) values (1, 5)"));
    TF_RRendimentoDesossa& f = mostra();
    informa(f.nedtFamilia, 100);
    escolheLinha(10);
    informa(f.nedtLote, 2);
    ASSERT_EQ(f.lblLote->text(), QStringLiteral("PRODUCAO"));
    // The same filters go down both paths: the form's label is compared with the one worked out
    // from the filter values alone.
    EXPECT_EQ(desossa::rotulosDosFiltros(f.filtros()).lote, f.lblLote->text());

    desossa::FiltrosRelatorio deOutraFamilia = f.filtros();
    deOutraFamilia.numeroLote = 3;  // DIANTEIRO's lot
    // Without a form the refusal is an exception, not a message. It is caught here, so erros stays
    // empty.
    EXPECT_THROW(desossa::rotulosDosFiltros(deOutraFamilia), desossa::ErroFiltro);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_P(FormularioTest, MotherOrderOutsideThePeriodOrLineIsRefusedAndAValidOneReplacesTheList)
{
    TF_RRendimentoDesossa& f = mostra();
    escolheLinha(10);
    struct Caso {
        int mae;
        const char* rotulo;
        const char* ordens;
        bool recusada;
    };
    // The third column is what the order box must hold afterwards. A refusal leaves the 999 put
    // there beforehand; order 70 replaces it with its two orders; order 73 has none and so empties
    // the box.
    const Caso casos[] = {
        {71, "<Todas>", "999", true},  // programmed a month before
        {72, "<Todas>", "999", true},  // on line 12
        {70, "MAE DO DIA", "500\n501", false},
        {73, "MAE VAZIA", "", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mae);
        mensagens.clear();
        // Each pass starts from the same list and a blank label, so a box left alone can be told
        // from one that was rewritten.
        f.edtOrdemProducao->setPlainText(QStringLiteral("999"));
        f.lblOrdemProducao->setText(QString());
        informa(f.edtOpMae, caso.mae);
        EXPECT_EQ(f.lblOpMae->text(), QString::fromUtf8(caso.rotulo));
        EXPECT_EQ(f.edtOrdemProducao->toPlainText(), QString::fromUtf8(caso.ordens));
        EXPECT_EQ(textosMensagens(),
                  caso.recusada ? QStringList{"Ordem de Produção Mãe não cadastrada no Sistema!"} : QStringList{});
        // After a refusal the field goes back to 0, which matches the <Todas> label checked above.
        if (caso.recusada) {
            EXPECT_EQ(f.edtOpMae->Value(), 0);
            continue;
        }
        // A valid mother order writes the key table as soon as the field is left, with no run
        // needed. A reception does not, as the next test shows.
        EXPECT_EQ(chave1().join(u'\n'), QString::fromUtf8(caso.ordens));
        // The label is blank while orders are listed and reads <Todas> when the list is empty;
        // *caso.ordens is the terminating zero, hence false, for an empty string.
        EXPECT_EQ(f.lblOrdemProducao->text(), *caso.ordens ? QString() : QStringLiteral("<Todas>"));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();  // the refusal is silent
}

TEST_P(FormularioTest, ReceptionFillsTheListButNotItsLabelAndTheRunUsesIt)
{
    // Must come before mostra(), since the reception row is disabled without this parameter and
    // its field could not take the focus.
    exec(QStringLiteral("update zemor_pcp.parametros set relaciona_recepcao_com_op = 1 where codigo_empresa = 1"));
    TF_RRendimentoDesossa& f = mostra();
    // No reception 801 exists. The name stays blank, the order box stays empty, and the check at
    // the end of the test shows that no message came either.
    informa(f.nedtRecepcaoProduto, 801);
    EXPECT_EQ(f.LblRecepcao->text(), QString());
    EXPECT_TRUE(f.edtOrdemProducao->toPlainText().isEmpty());

    informa(f.nedtRecepcaoProduto, 800);
    EXPECT_EQ(f.LblRecepcao->text(), QStringLiteral("FORNECEDOR BOI"));
    EXPECT_EQ(f.edtOrdemProducao->toPlainText(), QStringLiteral("500\n501"));
    // Two orders are in the box, yet the label still says <Todas> and the key table is still
    // empty. The text in the box is what counts once a run starts.
    EXPECT_EQ(f.lblOrdemProducao->text(), QStringLiteral("<Todas>"));
    EXPECT_TRUE(chave1().isEmpty());

    // Returning false refuses the printer. The key table must hold the box's orders after the
    // click even so.
    forms::setPrinterChooser([](QPrinter&, QWidget*) { return false; });
    f.B_Imprime->click();
    EXPECT_EQ(chave1(), (QStringList{"500", "501"}));
    EXPECT_TRUE(mensagens.empty());
}

TEST_P(FormularioTest, OrderDialogNeverOffersAListedOrderAndAddsTheChosenOnes)
{
    TF_RRendimentoDesossa& f = mostra();
    f.edtOrdemProducao->setPlainText(QStringLiteral("500"));
    QStringList oferecidas;
    // whileModal runs the first function and, while that is held up by the modal dialog, calls the
    // second with the dialog's window. Its result tells whether a dialog appeared at all.
    const bool mostrou = whileModal([&] { f.btnOrdemProducao->click(); },
                                    [&](QWidget* janela) {
                                        auto* dialogo = qobject_cast<lookup::TF_PesquisaMultiplaSelecao*>(janela);
                                        ASSERT_NE(dialogo, nullptr);
                                        db::Query& q = *dialogo->QueryConsulta;
                                        // Column 1 holds the order number. The rows are read
                                        // before the choice is confirmed and the dialog closes.
                                        for (int r = 0; r < q.rowCount(); ++r) oferecidas << q.valueAt(r, 1).toString();
                                        dialogo->b_SelecionarTodos->click();
                                        dialogo->B_OK->click();
                                    });
    ASSERT_TRUE(mostrou);
    EXPECT_EQ(oferecidas, (QStringList{"501", "600"}));
    // The chosen orders join 500 instead of replacing it, and here the key table and the label are
    // brought up to date at once, without a run.
    EXPECT_EQ(f.edtOrdemProducao->toPlainText(), QStringLiteral("500\n501\n600"));
    EXPECT_EQ(chave1(), (QStringList{"500", "501", "600"}));
    EXPECT_EQ(f.lblOrdemProducao->text(), QString());
}

TEST_P(FormularioTest, F3OpensEachFiltersLookup)
{
    exec(QStringLiteral("update zemor_pcp.parametros set relaciona_recepcao_com_op = 1 where codigo_empresa = 1"));
    TF_RRendimentoDesossa& f = mostra();
    // The family field opens the Report variant of the search and the order box the multiple
    // selection; the other three share one dialog.
    const std::pair<QWidget*, const char*> casos[] = {
        {f.nedtFamilia, "F_PesquisaGlobal5Report"},        {f.nedtLote, "F_PesquisaGlobal5"},
        {f.nedtRecepcaoProduto, "F_PesquisaGlobal5"},      {f.edtOpMae, "F_PesquisaGlobal5"},
        {f.edtOrdemProducao, "F_PesquisaMultiplaSelecao"},
    };
    for (const auto& [campo, dialogo] : casos) {
        SCOPED_TRACE(campo->objectName().toStdString());
        QString aberto;
        campo->setFocus();
        const bool mostrou = whileModal([&] { tecla(campo, Qt::Key_F3); },
                                        [&](QWidget* janela) {
                                            aberto = janela->objectName();
                                            // The dialogs differ in class but are all cancelled
                                            // through their common base. Cancelling lets the modal
                                            // loop end, so that the next field can be tried.
                                            qobject_cast<lookup::DialogoPesquisa*>(janela)->B_Cancela->click();
                                        });
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(aberto, QString::fromUtf8(dialogo));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_P(FormularioTest, BlankLinesAreIgnoredAndALineWithLettersStopsTheRun)
{
    TF_RRendimentoDesossa& f = mostra();
    // Traced line by line: 500 is stored, the empty line and the one with just spaces are skipped,
    // 501x stops the run, and 600 is not reached.
    f.edtOrdemProducao->setPlainText(QStringLiteral("500\n\n   \n501x\n600"));
    f.edtOrdemProducao->setFocus();
    const bool mostrou = whileModal([&] { f.B_Visualiza->click(); }, [](QWidget* janela) { janela->close(); });
    EXPECT_FALSE(mostrou);
    // The failed conversion arrives as an exception at the application handler, not as a message
    // box.
    EXPECT_EQ(erros, QStringList{"'501x' não é um valor inteiro válido"});
    EXPECT_EQ(chave1(), QStringList{"500"});  // the rows before the bad line stay
    EXPECT_EQ(f.execucao(), nullptr);
    // The button flag must not stay set after a run that stopped on an error.
    EXPECT_FALSE(f.botaoClicado());
}

TEST_P(FormularioTest, VisualizaRewritesTheOrdersFromTheBoxPreviewsAndClosesTheQueries)
{
    TF_RRendimentoDesossa& f = mostra();
    f.edtOrdemProducao->setFocus();
    // Typed and not left: click() on a button does not move the focus, so the run itself has to
    // read the box and store 501.
    QTest::keyClicks(f.edtOrdemProducao, QStringLiteral("501"));
    QStringList chaveDuranteAVisualizacao;
    int paginas = 0;
    const bool mostrou = whileModal([&] { f.B_Visualiza->click(); },
                                    [&](QWidget* janela) {
                                        // Read while the preview is open, to show that the key
                                        // table already holds the typed order when the pages are
                                        // made.
                                        chaveDuranteAVisualizacao = chave1();
                                        auto* preview = qobject_cast<forms::TF_Preview*>(janela);
                                        ASSERT_NE(preview, nullptr);
                                        paginas = f.execucao()->paginas().pageCount();
                                        preview->B_Sair->click();
                                    });
    ASSERT_TRUE(mostrou);
    EXPECT_EQ(chaveDuranteAVisualizacao, QStringList{"501"});
    EXPECT_EQ(f.lblOrdemProducao->text(), QString());
    EXPECT_GE(paginas, 1);
    // The execution outlives the preview but its query is closed, whereas after Imprime it is
    // still open.
    EXPECT_FALSE(f.execucao()->consultas().Q_Relatorio().isOpen());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_P(FormularioTest, ImprimePrintsWithoutPreviewLeavesTheQueriesOpenAndPrintsWhatThePdfHas)
{
    TF_RRendimentoDesossa& f = mostra();
    f.edtOrdemProducao->setPlainText(QStringLiteral("500"));
    f.edtOrdemProducao->setFocus();
    QTemporaryDir pasta;
    const QString impresso = pasta.filePath(QStringLiteral("impresso.pdf"));
    // Accepts the printer but turns its output into a PDF in the temporary folder. The second
    // click on Imprime below uses this chooser again and writes to the same file.
    forms::setPrinterChooser([&](QPrinter& impressora, QWidget*) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(impresso);
        return true;
    });
    const bool mostrou = whileModal([&] { f.B_Imprime->click(); }, [](QWidget* janela) { janela->close(); });
    EXPECT_FALSE(mostrou);
    EXPECT_GT(QFile(impresso).size(), 0);
    ASSERT_NE(f.execucao(), nullptr);
    EXPECT_TRUE(f.execucao()->consultas().Q_Relatorio().isOpen());

    // The same filters run without a form give the same pages; the form's
    // balance and checks are on by default, and off leave the report's alone.
    const QDateTime emissao(QDate(2024, 3, 5), QTime(7, 30));
    // Both sides are dumped with the same fixed issue time; with the clock's time the two texts
    // could differ for no other reason.
    const QString doFormulario = report::dumpPageModel(f.execucao()->paginas(emissao));
    desossa::PedidoRelatorio semFormulario;
    semFormulario.filtros = filtros(QStringLiteral("500"));
    // Set by hand to match the form, where the box is ticked from the start.
    semFormulario.secoes.analise = true;
    desossa::ExecucaoRelatorio execucao;
    execucao.executa(semFormulario);
    EXPECT_EQ(report::dumpPageModel(execucao.paginas(emissao)).toStdString(), doFormulario.toStdString());

    // The same execution object runs a second time with the changed request, so this also checks
    // that nothing of the first run stays in its pages.
    f.findChild<QCheckBox*>(QStringLiteral("ckbAnalise"))->setChecked(false);
    f.B_Imprime->click();
    semFormulario.secoes.analise = false;
    execucao.executa(semFormulario);
    EXPECT_EQ(report::dumpPageModel(f.execucao()->paginas(emissao)).toStdString(),
              report::dumpPageModel(execucao.paginas(emissao)).toStdString());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_P(FormularioTest, ARefusedFilterStopsTheRunWithItsMessageAndTheFocusOnTheField)
{
    using Form = TF_RRendimentoDesossa;
    // The expected focus is a function because the form does not exist yet when the table is
    // built; each case gets a form of its own in the loop.
    struct Caso {
        const char* nome;
        std::function<void(Form&)> prepara;
        const char* mensagem;
        std::function<QWidget*(Form&)> foco;
    };
    // Types without leaving the field, so its own check has not run when the button is clicked and
    // the run has to make it.
    const auto digita = [](QWidget* campo, const char* texto) {
        campo->setFocus();
        QTest::keyClicks(campo, QString::fromLatin1(texto));
    };
    const Caso casos[] = {
        {"negative family, not left", [&](Form& f) { digita(f.nedtFamilia, "-1"); },
         "Código inválido em Família: -1.", [](Form& f) { return f.nedtFamilia; }},
        {"negative mother order, not left", [&](Form& f) { digita(f.edtOpMae, "-5"); },
         "Código inválido em Ordem Produção Mãe: -5.", [](Form& f) { return f.edtOpMae; }},
        {"lot typed and not left", [&](Form& f) { digita(f.nedtLote, "99"); }, "Lote não encontrado!",
         [](Form& f) { return f.nedtLote; }},
        {"lot of another family chosen afterwards",
         [&](Form& f) {
             // Lot 3 goes in before any family is chosen. Family 100 is TRASEIRO, to which lot 3
             // is not linked, so the pair is wrong although the lot field was left first.
             informa(f.nedtLote, 3);
             informa(f.nedtFamilia, 100);
         },
         "Lote não encontrado!", [](Form& f) { return f.nedtLote; }},
        {"mother order outside a period changed afterwards",
         [&](Form& f) {
             // Order 70 is programmed for 4 March and is valid when entered. The period then moves
             // to 5 to 6 March and leaves it outside.
             informa(f.edtOpMae, 70);
             f.dtMovimento->setDate(QDate(2024, 3, 5));
             f.dtMovimentoFinal->setDate(QDate(2024, 3, 6));
         },
         "Ordem de Produção Mãe não cadastrada no Sistema!", [](Form& f) { return f.edtOpMae; }},
        {"end before the start", [](Form& f) { f.dtMovimentoFinal->setDate(QDate(2024, 3, 3)); },
         "Período inválido: a data final 03/03/2024 é anterior à data inicial 04/03/2024.",
         [](Form& f) { return f.dtMovimentoFinal; }},
        {"empty start", [](Form& f) { f.dtMovimento->clear(); }, "Período inválido: informe a data inicial.",
         [](Form& f) { return f.dtMovimento; }},
        {"impossible end", [](Form& f) { f.dtMovimentoFinal->setText(QStringLiteral("31022024")); },
         "Período inválido: a data final 31/02/2024 não é uma data válida.",
         [](Form& f) { return f.dtMovimentoFinal; }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TF_RRendimentoDesossa& f = mostra();
        caso.prepara(f);
        // Drops whatever the preparation itself brought up, so that the comparison below counts
        // the run's messages alone: exactly one.
        mensagens.clear();
        const bool mostrou = whileModal([&] { f.B_Visualiza->click(); }, [](QWidget* janela) { janela->close(); });
        EXPECT_FALSE(mostrou);
        // The form is new in each case, so a null execution means the refused click did not leave
        // one behind.
        EXPECT_EQ(f.execucao(), nullptr);
        EXPECT_FALSE(f.botaoClicado());
        EXPECT_EQ(textosMensagens(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(QApplication::focusWidget(), caso.foco(f));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_P(FormularioTest, PeriodDatesAreTypedStraightInWithOneTabStopEach)
{
    TF_RRendimentoDesossa& f = mostra();
    const auto foco = [] { return QApplication::focusWidget(); };
    // The path starts one stop before the dates and ends one stop after them. Should the calendar
    // button take a tab stop as well, the ASSERTs on the next focus would fail, forwards or
    // backwards.
    f.dblLinhaProducao->setFocus();
    QTest::keyClick(foco(), Qt::Key_Tab);
    ASSERT_EQ(foco(), f.dtMovimento);
    // Eight digits without separators, day first: 01032024 is 1 March 2024.
    QTest::keyClicks(foco(), QStringLiteral("01032024"));
    QTest::keyClick(foco(), Qt::Key_Tab);
    ASSERT_EQ(foco(), f.dtMovimentoFinal);
    QTest::keyClick(foco(), Qt::Key_Tab);
    ASSERT_EQ(foco(), f.nedtFamilia);
    QTest::keyClick(foco(), Qt::Key_Backtab);
    ASSERT_EQ(foco(), f.dtMovimentoFinal);
    QTest::keyClick(foco(), Qt::Key_Tab);

    // A click in the middle of the date, then digits (letters do not go in): the whole date is replaced.
    QTest::mouseClick(f.dtMovimentoFinal, Qt::LeftButton, {}, QPoint(f.dtMovimentoFinal->width() / 3, 8));
    ASSERT_EQ(foco(), f.dtMovimentoFinal);
    // The letter is dropped and 05032024 remains, which is 5 March.
    QTest::keyClicks(foco(), QStringLiteral("0a5032024"));
    EXPECT_EQ(f.dtMovimento->date(), QDate(2024, 3, 1));
    EXPECT_EQ(f.dtMovimentoFinal->date(), QDate(2024, 3, 5));
    EXPECT_EQ(f.dtMovimentoFinal->text(), QStringLiteral("05/03/2024"));

    // The calendar stays on its button.
    f.dtMovimento->botaoCalendario()->trigger();
    ASSERT_NE(f.dtMovimento->calendario(), nullptr);
    EXPECT_TRUE(f.dtMovimento->calendario()->isVisible());
    EXPECT_EQ(f.dtMovimento->calendario()->selectedDate(), QDate(2024, 3, 1));
    // Emitting the signal stands for a click on that day, without having to find its cell on the
    // screen. It must both write the date and hide the calendar.
    emit f.dtMovimento->calendario()->clicked(QDate(2024, 3, 2));
    EXPECT_FALSE(f.dtMovimento->calendario()->isVisible());
    EXPECT_EQ(f.dtMovimento->date(), QDate(2024, 3, 2));
}

TEST_P(FormularioTest, ACodeALookupWroteIsSelectedSoTypingReplacesIt)
{
    TF_RRendimentoDesossa& f = mostra();
    f.nedtFamilia->setFocus();
    QString escolhida;
    const bool mostrou = whileModal([&] { tecla(f.nedtFamilia, Qt::Key_F3); },
                                    [&](QWidget* janela) {
                                        auto* dialogo = qobject_cast<lookup::TF_PesquisaGlobal5Report*>(janela);
                                        ASSERT_NE(dialogo, nullptr);
                                        dialogo->cxGrid1->setCurrentRow(1);  // a family, not <Todas>
                                        // Column 0 holds the family code. It is read before OK,
                                        // while the dialog is still open.
                                        escolhida = dialogo->Query->valueAt(dialogo->cxGrid1->currentRow(), 0).toString();
                                        dialogo->B_OK->click();
                                    });
    ASSERT_TRUE(mostrou);
    // The form gets the focus back (the offscreen platform needs the nudge).
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_EQ(QApplication::focusWidget(), f.nedtFamilia);
    ASSERT_NE(escolhida.toInt(), 0);
    EXPECT_EQ(f.nedtFamilia->selectedText(), escolhida);
    // With the code selected, the digit takes its place. Were the caret merely at the end, a code
    // such as 100 would become 1007.
    QTest::keyClicks(f.nedtFamilia, QStringLiteral("7"));
    EXPECT_EQ(f.nedtFamilia->Value(), 7);
}

// TEST_P alone runs nothing; this gives the fixture its parameters, so each test above runs once
// on each engine.
ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(FormularioTest);

}  // namespace
}  // namespace zemor::test
