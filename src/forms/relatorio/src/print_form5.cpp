/*
 * Builds the report form and controls how its reports start. A click on Visualiza or Imprime
 * passes through executaProtegido(), which finishes the focused field's input, refuses to start a
 * second handler and then calls the derived form's override. Two flags carry this: saidaFalhou_,
 * set by executaSaida() when a field's exit fails, and BotaoClicado, set while a handler runs.
 * Showing, closing and key handling go through virtual methods that derived forms can replace.
 */
#include "zemor/forms/print_form5.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

#include "zemor/app/application.h"
#include "zemor/app/silent_abort.h"
#include "zemor/forms/form_keys.h"
#include "zemor/forms/global_form5.h"
#include "zemor/forms/language.h"
#include "zemor/forms/preview.h"
#include "zemor/i18n/language_dispatcher.h"

namespace zemor::forms {

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(formFont());

    const ToolBarFrame frame = buildToolBarFrame(this);
    Panel_ToolBar = frame.strip;
    clientArea_ = frame.clientArea;
    Panel_TopToolBar = Panel_ToolBar->topBand();
    ToolBar1 = Panel_ToolBar->toolBar();
    Bevel_Panel = Panel_ToolBar->bevel();
    B_Visualiza = makeToolButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                 QStringLiteral("Exibir o relatório em vídeo"), QStringLiteral("visualiza"), ToolBar1);
    B_Imprime = makeToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir o relatório"), QStringLiteral("imprime"), ToolBar1);
    B_Exportar = makeToolButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"),
                                QStringLiteral("exportar"), ToolBar1);
    B_Envia = makeToolButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"),
                             QStringLiteral("envia"), ToolBar1);
    B_Sair = makeToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                            QStringLiteral("sair"), ToolBar1);
    // The buttons enter the tool bar in the order of this list. The two hidden below are added as
    // well, so a derived form can simply show them.
    for (QToolButton* button : {B_Visualiza, B_Imprime, B_Exportar, B_Envia, B_Sair}) Panel_ToolBar->addTool(button);
    ToolButton1 = Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"), 8);
    B_Exportar->hide();
    B_Envia->hide();
    resize(481, 199);

    // Must come after the buttons are made, since the texts are registered on them.
    registraTraducoes();
    keyPreview_ = new KeyPreview(this, [this](QWidget* focused, QKeyEvent* e) { return FormKeyPress(focused, e); });
    // Sair is connected without the busy check, so a running report handler does not block it.
    app::connectGuarded(B_Sair, &QToolButton::clicked, this, [this](auto&&...) { B_SairClick(B_Sair); });
    FormCreate();
}

TF_Print_Form5::~TF_Print_Form5() = default;

// Gives the window and its buttons their Portuguese, Spanish and English texts. Without a language
// dispatcher the Portuguese text is set directly, once.
void TF_Print_Form5::registraTraducoes()
{
    i18n::LanguageDispatcher* d = languageDispatcher();
    auto text = [d](QObject* target, const char* property, const QString& pt, const QString& es, const QString& en) {
        if (d != nullptr)
            d->registerText(target, property, pt, es, en);
        else
            target->setProperty(property, pt);
    };
    text(this, "windowTitle", QStringLiteral("Relatorio"), QStringLiteral("Reporte"), QStringLiteral("Report"));
    text(B_Visualiza, "text", QStringLiteral("&Visualiza"), QStringLiteral("&Ver"), QStringLiteral("&View"));
    text(B_Imprime, "text", QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print"));
    text(B_Envia, "text", QStringLiteral("&Envia"), QStringLiteral("&Envia"), QStringLiteral("&Send"));
    text(B_Sair, "text", QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit"));
    text(B_Visualiza, "toolTip", QStringLiteral("Exibir o relatório em vídeo"),
         QStringLiteral("Vea el informe en video"), QStringLiteral("View the report on video"));
    text(B_Imprime, "toolTip", QStringLiteral("Imprimir o relatório"), QStringLiteral("Imprimir el informe"),
         QStringLiteral("Print the report"));
    text(B_Envia, "toolTip", QStringLiteral("Enviar E-mail"), QStringLiteral("Enviar correo"),
         QStringLiteral("Send E-mail"));
    text(B_Sair, "toolTip", QStringLiteral("Fechar a janela"), QStringLiteral("Cierre la ventana"),
         QStringLiteral("Close the window"));
}

void TF_Print_Form5::FormCreate()
{
    // Pending events are handled before Visualiza and Imprime are connected; user input is held
    // back so that no click or key is processed in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The guard stands between the buttons and the derived form's handlers.
    app::connectGuarded(B_Visualiza, &QToolButton::clicked, this,
                        [this](auto&&...) { VisualizaProtegido(B_Visualiza); });
    app::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this](auto&&...) { ImprimeProtegido(B_Imprime); });
    BotaoClicado = false;
}

void TF_Print_Form5::VisualizaProtegido(QObject* sender)
{
    executaProtegido(sender, &TF_Print_Form5::B_VisualizaClick);
}

void TF_Print_Form5::ImprimeProtegido(QObject* sender)
{
    executaProtegido(sender, &TF_Print_Form5::B_ImprimeClick);
}

// Runs a handler in fixed steps: finish the field's input, stop if that failed, stop if a handler
// is already running, then mark the form busy and call it. The busy mark is cleared on return and
// on an exception, which goes on to the caller; otherwise one failed report would leave both
// buttons dead.
void TF_Print_Form5::executaProtegido(QObject* sender, void (TF_Print_Form5::*handler)(QObject*))
{
    // A filter field validates and looks up its value before the report starts.
    saidaFalhou_ = false;
    // The flag was cleared just above, so a failure seen after this call comes from this click and
    // not from an earlier exit.
    finishPendingInput(this);
    // Reads the flag and clears it in one step, so the failure does not carry over to the next
    // click.
    if (std::exchange(saidaFalhou_, false)) throw app::SilentAbort();
    // A handler that processes events, as a modal preview does, lets a second click in here while
    // the first is still on the stack. That click ends without calling the handler again.
    if (BotaoClicado) throw app::SilentAbort();
    BotaoClicado = true;
    // The form may be deleted while the handler runs. The guarded pointer then turns null and the
    // flag, which went with the form, is left alone.
    QPointer<TF_Print_Form5> self(this);
    try {
        (this->*handler)(sender);
    } catch (...) {
        if (self) BotaoClicado = false;
        throw;
    }
    if (self) BotaoClicado = false;
}

// Notes the failure before passing the error on, so executaProtegido() learns of it even when the
// exception is handled before it gets back there.
void TF_Print_Form5::executaSaida(const std::function<void()>& saida)
{
    try {
        saida();
    } catch (...) {
        saidaFalhou_ = true;
        throw;
    }
}

void TF_Print_Form5::FormShow() {}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Print_Form5::ToolButton6Click(QObject*)
{
    close();
}

// Enter moves the focus to the next control when enterMovesOn() allows it for the focused widget;
// true means the key has been used.
bool TF_Print_Form5::FormKeyPress(QWidget* focused, QKeyEvent* event)
{
    if (!enterMovesOn(focused, event, /*otherViewsTakeEnter=*/false)) return false;
    focusNextChild();
    return true;
}

void TF_Print_Form5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored, and
    // must not run FormShow() again. Showing the form anew from code does run it.
    if (event->spontaneous()) return;
    app::Application::instance().runGuarded([this] { FormShow(); });
}

void TF_Print_Form5::keyPressEvent(QKeyEvent* event)
{
    // Esc closes through the close button, like every module form.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Clicking the button keeps Esc on the same path as the mouse, including an override of
        // B_SairClick(), and does nothing while the button is disabled. QDialog on its own would
        // reject the dialog directly.
        B_Sair->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

QPrintDialog* TF_Print_Form5::PrintDialog1()
{
    // The set-up object belongs to the form and is asked for its dialog on each call, with the
    // page range offered.
    return printerSetup_.dialog(this, PrinterSetup::PageRange::Offered);
}

void TF_Print_Form5::B_ConfiguraClick(QObject*)
{
    PrintDialog1()->exec();
}

void TF_Print_Form5::Preview(QObject*, PreviewReport& Report)
{
    // The preview is a child of this form and could be destroyed while it is being shown, so the
    // pointer is checked before use afterwards. Releasing it with deleteLater() lets events still
    // under way for it finish first.
    QPointer<TF_Preview> F_Preview = new TF_Preview(this);
    try {
        F_Preview->Execute(Report);
    } catch (...) {
        if (F_Preview) F_Preview->deleteLater();
        throw;
    }
    if (F_Preview) F_Preview->deleteLater();
}

}  // namespace zemor::forms
