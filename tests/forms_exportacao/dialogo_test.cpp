/*
 * Drives the print form and the export dialog as a user would, with message boxes and file dialogs
 * answered by responders instead of windows. The fixture logs each question as title and text,
 * takes answers from respostas and file names from nomeDigitado, and gathers in erros what reaches
 * the application's exception handler. The tests compare the logged questions, in order, with
 * fixed texts and read the written files back.
 */
#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

#include "fixture_exportacao.h"
#include "zemor/test/planilha_lida.h"
#include "zemor/app/application.h"
#include "zemor/app/file_dialog.h"
#include "zemor/app/message_box.h"
#include "zemor/forms/print_form5.h"
#include "zemor/forms/relatorio_exportar.h"
#include "zemor/forms/report_document.h"
#include "zemor/report/layout_loader.h"
#include "zemor/report/pipeline.h"
#include "zemor/test/modal_watch.h"

using namespace zemor;
using zemor::app::MessageAnswer;
using zemor::forms::TF_Print_Form5;
using zemor::forms::TF_RelatorioExportar;

namespace {

// The pipeline name and its column NOME are repeated in SetUp, where the rows are attached; change
// them together.
const char* layoutTeste = R"j({
  "name": "relTeste",
  "paper": {"size": "A4", "orientation": "portrait", "margins": 10},
  "font": {"family": "Arial", "size": 10},
  "pipeline": {"name": "PipelineTeste", "columns": ["NOME"]},
  "pageHeader": {"name": "cabecalho", "height": 8, "elements": [
    {"name": "titulo", "kind": "label", "caption": "Rendimento de teste", "x": 0, "y": 0, "w": 100, "h": 6}]},
  "detail": {"name": "detalhe", "height": 5, "elements": []}
})j";

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The message boxes asked, "title|text", answered from a queue (Yes when empty).
class Dialogo : public ExportacaoTest {
protected:
    void SetUp() override
    {
        ExportacaoTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // tested here before the rest of the fixture is built.
        if (HasFatalFailure()) return;
        app::Application::instance().setExceptionHandler([this](const std::exception& e) { erros << e.what(); });
        // With no queued answer the reply depends on the buttons: Yes to a yes/no question, Ok
        // otherwise. A test therefore queues only the answers that differ.
        app::setMessageResponder([this](const app::MessageRequest& r) {
            perguntas << r.title + u'|' + r.text;
            if (respostas.empty())
                return r.buttons == app::MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
            const MessageAnswer a = respostas.front();
            respostas.pop_front();
            return a;
        });
        // The request is kept so that a test can check what kind of dialog was asked for.
        app::setFileDialogResponder([this](const app::FileDialogRequest& r) {
            pedidosArquivo.push_back(r);
            return nomeDigitado;
        });
        relatorio = report::parseLayout(layoutTeste, "teste");
        linhas.setFields({"NOME"});
        linhas.addRow({"um"});
        relatorio->setPipeline("PipelineTeste", &linhas);
        documento = std::make_unique<forms::ReportDocument>(*relatorio);
        // No spreadsheet program: answering Yes must end in the warning.
        pathAnterior = qgetenv("PATH");
        qputenv("PATH", pasta.path().toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("PATH", pathAnterior);
        // The responders and the handler capture this, so they are cleared before the fixture is
        // destroyed; a later message would otherwise call into a dead object.
        app::setMessageResponder({});
        app::setFileDialogResponder({});
        app::Application::instance().setExceptionHandler({});
        ExportacaoTest::TearDown();
    }

    QStringList perguntas;
    std::deque<MessageAnswer> respostas;
    QStringList erros;
    std::vector<app::FileDialogRequest> pedidosArquivo;
    QString nomeDigitado;
    // Declaration order matters: documento is built on relatorio and declared after it, so it is
    // destroyed first.
    std::unique_ptr<report::Report> relatorio;
    report::MemoryPipeline linhas;
    std::unique_ptr<forms::ReportDocument> documento;
    QByteArray pathAnterior;
};

const QString concluida = ".:: Processo Concluído ::.|Exportação concluída! \nDeseja visualizar a planilha?";
const QString semPrograma = ".:: Advertência ::.|Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                            "Verifique se algum destes softwares estão instalado!";
// A leading bar means a box with an empty title, since the log joins title and text with it.
const QString sobrescrever = "|O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?";
const QString sucesso = "|Relatório exportado com sucesso";

TEST_P(Dialogo, SpreadsheetExportOffersToOpenTheFileAndWarnsWhenNoProgramCan)
{
    TF_Print_Form5 form;
    auto q = consulta();
    const QString caminho = arquivo("planilha.xlsx");
    // The single No answers the first export. The second finds the queue empty, is answered Yes,
    // tries to open the file and ends in the semPrograma warning.
    respostas = {MessageAnswer::No};
    form.exportar_excel2(*q, caminho);
    EXPECT_TRUE(q->eof());
    form.exportar_excel_filtro_fields(*q, ",CODIGO,", caminho);  // replaced without a question; Yes to open
    EXPECT_EQ(perguntas, (QStringList{concluida, concluida, semPrograma}));
    // The filter names CODIGO alone, so the first row holds one cell.
    EXPECT_EQ(lePlanilha(caminho).linhas(0).at(0).toArray().size(), 1);
}

TEST_P(Dialogo, SpreadsheetFailureIsShownWithItsReasonAndReturns)
{
    TF_Print_Form5 form;
    auto q = consulta();
    // The parent folder does not exist. This export reports the failure in a message box and
    // returns normally, with the reason placed after a fixed opening.
    form.exportar_excel2(*q, arquivo("nao_existe/planilha.xlsx"));
    // Stops the test here when the count is wrong, because perguntas[0] is read next.
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(perguntas[0].startsWith("|Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                        "Office ou OpenOffice.\nNão foi possível gravar o arquivo "))
        << perguntas[0].toStdString();
    EXPECT_FALSE(QFile::exists(arquivo("nao_existe/planilha.xlsx")));
}

TEST_P(Dialogo, OfficeStyleExportAsksBeforeOverwriting)
{
    TF_Print_Form5 form;
    auto q = consulta();
    const QString caminho = arquivo("texto.xlsx");
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    // No keeps the old file and ends the first call without another question. The second call asks
    // again, gets the default Yes and reports success, which makes three entries in the log.
    respostas = {MessageAnswer::No};
    form.exportar_excel(*q, caminho, 0);
    EXPECT_EQ(conteudo(caminho), "antigo");
    form.exportar_excel(*q, caminho, 0);
    EXPECT_EQ(perguntas, (QStringList{sobrescrever, sobrescrever, sucesso}));
    EXPECT_EQ(lePlanilha(caminho).linhas(0).size(), 5);
}

TEST_P(Dialogo, CsvFailureCarriesTheFixedPrefix)
{
    TF_Print_Form5 form;
    auto q = consulta();
    try {
        // A lone object instead of an array is a bad column list. Unlike the spreadsheet export,
        // this one throws to its caller, with the prefix put before the reason.
        form.exportar_csv_filtro_fields(*q, arquivo("dados.csv"), R"j({"campo": "CODIGO"})j");
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Erro ao Gerar Arquivo!\n")) << e.what();
    }
    EXPECT_FALSE(QFile::exists(arquivo("dados.csv")));
}

TEST_P(Dialogo, SaveWithoutAPathAsksForOne)
{
    TF_RelatorioExportar dialogo;
    dialogo.show();
    // A focus widget is reported only for the active window, so the wait has to come before the
    // click whose effect on the focus is checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    EXPECT_EQ(dialogo.cxComboFormaExportar->currentText(), "Excel");
    EXPECT_EQ(dialogo.B_Localiza->text(), "&Salvar");
    dialogo.B_Localiza->click();
    EXPECT_EQ(perguntas, QStringList{"|Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"});
    EXPECT_EQ(QApplication::focusWidget(), dialogo.caminho);
}

TEST_P(Dialogo, PdfTakesItsOwnExtensionOnceAndAsksTheSecondTime)
{
    TF_RelatorioExportar dialogo;
    dialogo.ppRelatorio = documento.get();
    dialogo.show();
    dialogo.cxComboFormaExportar->setCurrentIndex(1);
    nomeDigitado = arquivo("relatorio");  // typed without an extension
    dialogo.b_arquivo->click();
    ASSERT_EQ(pedidosArquivo.size(), 1u);
    EXPECT_EQ(pedidosArquivo[0].kind, app::FileDialogKind::Save);
    // The extension is added as soon as the file dialog returns. Saving must then recognise it and
    // not add another, which the check for relatorio.pdf.pdf covers.
    EXPECT_EQ(dialogo.caminho->text(), arquivo("relatorio.pdf"));

    // The first click finds no file and saves at once; the second finds the one just written,
    // asks, and gets the default Yes. That gives success, overwrite question, success.
    dialogo.B_Localiza->click();
    dialogo.B_Localiza->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("; ").toStdString();
    EXPECT_EQ(perguntas, (QStringList{sucesso, sobrescrever, sucesso}));
    EXPECT_TRUE(conteudo(arquivo("relatorio.pdf")).startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(arquivo("relatorio.pdf.pdf")));

    // Typed without one, the path still gets it.
    dialogo.caminho->setText(arquivo("outro"));
    dialogo.B_Localiza->click();
    EXPECT_TRUE(conteudo(arquivo("outro.pdf")).startsWith("%PDF"));
}

TEST_P(Dialogo, ExcelGoesToThePathAsWrittenTwiceWithoutAsking)
{
    auto q = consulta();
    TF_RelatorioExportar dialogo;
    dialogo.Q_Registro = q.get();
    dialogo.show();
    // With Excel selected the path is used unchanged, so the workbook ends up under a .pdf name.
    dialogo.caminho->setText(arquivo("planilha.pdf"));
    // One No for each export declines the offer to open the file, which keeps the semPrograma
    // warning out of the log. No overwrite question appears either, although the second click
    // replaces the first file.
    respostas = {MessageAnswer::No, MessageAnswer::No};
    dialogo.B_Localiza->click();
    dialogo.B_Localiza->click();
    EXPECT_EQ(perguntas, (QStringList{concluida, concluida}));
    EXPECT_EQ(lePlanilha(arquivo("planilha.pdf")).nomes(), (QStringList{"Relatório", "Sheet2"}));
}

TEST_P(Dialogo, TheHiddenReportFormLivesExactlyAsLongAsTheDialog)
{
    auto q = consulta();
    TF_Print_Form5 form;
    // A QPointer becomes null when its object is deleted, so the end of the test can check both
    // lifetimes without touching freed memory.
    QPointer<TF_RelatorioExportar> aberto;
    QPointer<TF_Print_Form5> escondido;
    // The export call blocks while its dialog is open, so the checks run in the second callback.
    // Clicking B_Sair there closes the dialog and lets the call return.
    const bool modal = whileModal([&] { form.exportar_relatorio(q.get(), documento.get(), 3); },
                                  [&](QWidget* janela) {
                                      aberto = qobject_cast<TF_RelatorioExportar*>(janela);
                                      ASSERT_TRUE(aberto);
                                      escondido = aberto->printForm();
                                      EXPECT_TRUE(escondido && !escondido->isVisible());
                                      EXPECT_EQ(aberto->Q_Registro, q.get());
                                      EXPECT_EQ(aberto->NumeroTotalColunas, 3);
                                      aberto->B_Sair->click();
                                  });
    ASSERT_TRUE(modal);
    // An object released with deleteLater is destroyed only when its DeferredDelete event is
    // delivered. The test does not go back to an event loop before the checks, so it delivers
    // those events itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberto.isNull());
    EXPECT_TRUE(escondido.isNull());
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(Dialogo);

}  // namespace
