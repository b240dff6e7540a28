/*
 * Checks the report form's tool bar, its translation and its preview. A report button first lets
 * the focused field finish, then runs its handler once; clicks made during the run are ignored,
 * and a failure goes to the application handler and leaves the buttons usable. ReportForm records
 * the runs and can fail on request, while PrintFormTest diverts errors and messages into lists.
 * The language tests share one dispatcher installed for the forms, and the preview tests check
 * that the modal window is released after a normal or a failing display.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

#include "zemor/app/application.h"
#include "zemor/app/message_box.h"
#include "zemor/forms/language.h"
#include "zemor/forms/preview.h"
#include "zemor/forms/print_form5.h"
#include "zemor/i18n/language_dispatcher.h"

using zemor::forms::TF_Print_Form5;

namespace {

// A report form with one filter field whose exit handler is recorded, and one
// handler serving both report buttons.
class ReportForm : public TF_Print_Form5 {
public:
    // The creation order gives Qt's default tab order, filtro, outro, lista, which the Enter test
    // relies on.
    ReportForm()
    {
        auto* layout = new QVBoxLayout(clientArea());
        filtro = new QLineEdit(clientArea());
        outro = new QLineEdit(clientArea());
        lista = new QTreeView(clientArea());
        layout->addWidget(filtro);
        layout->addWidget(outro);
        layout->addWidget(lista);
        zemor::app::connectGuarded(filtro, &QLineEdit::editingFinished, this,
                                   [this] { events.push_back("filtroExit:" + filtro->text().toStdString()); });
    }

    std::vector<std::string> events;
    // Runs inside the report handler, once the run is recorded; left empty, nothing extra happens.
    std::function<void(QObject*)> duringRun;
    // How many of the coming runs throw: with 1 the first run fails and the second goes through.
    int failuresLeft = 0;
    QLineEdit* filtro;
    QLineEdit* outro;
    QTreeView* lista;

protected:
    void B_VisualizaClick(QObject* sender) override { run(sender, "visualiza"); }
    void B_ImprimeClick(QObject* sender) override { run(sender, "imprime"); }

private:
    // The entry pairs the handler with the button passed as sender, so a call with the wrong
    // sender shows up in the list. It is written before the throw, so failed runs are listed too.
    void run(QObject* sender, const std::string& which)
    {
        events.push_back(which + (sender == B_Visualiza ? "<-B_Visualiza" : "<-B_Imprime"));
        if (duringRun) duringRun(sender);
        if (failuresLeft > 0) {
            --failuresLeft;
            throw std::runtime_error("falha no relatório");
        }
    }
};

class PrintFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zemor::app::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { errors.push_back(e.what()); });
        // Answers each message with Ok at once, so no real box opens and blocks the test, and
        // keeps its text for tests that expect silence.
        zemor::app::setMessageResponder([this](const zemor::app::MessageRequest& r) {
            messages.push_back(r.text.toStdString());
            return zemor::app::MessageAnswer::Ok;
        });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Both callbacks hold a pointer to this fixture. They are cleared here because the two lists
    // are destroyed before the form, which is declared first and so goes last.
    void TearDown() override
    {
        zemor::app::Application::instance().setExceptionHandler({});
        zemor::app::setMessageResponder({});
    }

    ReportForm form;
    std::vector<std::string> errors;
    std::vector<std::string> messages;
};

TEST_F(PrintFormTest, ThePendingFieldFinishesBeforeTheReportHandler)
{
    form.filtro->setFocus();
    QTest::keyClicks(form.filtro, "42");

    // click() leaves the focus where it is, so the filter's exit comes from the form's own
    // handling of the button.
    form.B_Visualiza->click();

    EXPECT_EQ(form.events, (std::vector<std::string>{"filtroExit:42", "visualiza<-B_Visualiza"}));
    // The flag marks a run in progress and must be down again once the handler has returned.
    EXPECT_FALSE(form.botaoClicado());
}

TEST_F(PrintFormTest, AClickDuringARunDoesNothingAndShowsNothing)
{
    // Clicks both buttons from within the handler. If either got through, it would add an entry
    // and call this function again.
    form.duringRun = [this](QObject*) {
        form.B_Imprime->click();
        form.B_Visualiza->click();
    };

    form.B_Visualiza->click();

    EXPECT_EQ(form.events, (std::vector<std::string>{"visualiza<-B_Visualiza"}));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(form.botaoClicado());
}

TEST_F(PrintFormTest, AfterAFailureTheNextClickRuns)
{
    form.failuresLeft = 1;

    form.B_Imprime->click();
    ASSERT_EQ(errors, (std::vector<std::string>{"falha no relatório"}));
    // The flag is also lowered when the handler leaves by an exception; otherwise the next click
    // would be taken for one made during a run.
    EXPECT_FALSE(form.botaoClicado());

    form.B_Visualiza->click();
    // The failed run has its entry as well, and the error count stays at one because only the
    // first run was told to throw.
    EXPECT_EQ(form.events, (std::vector<std::string>{"imprime<-B_Imprime", "visualiza<-B_Visualiza"}));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(PrintFormTest, EnterMovesOnFromFieldsAndFromOtherViewsEscCloses)
{
    form.filtro->setFocus();
    QTest::keyClick(form.filtro, Qt::Key_Return);
    EXPECT_TRUE(form.outro->hasFocus());

    // For the tree only the loss of focus is checked, not which control receives it.
    form.lista->setFocus();
    QTest::keyClick(form.lista, Qt::Key_Return);
    EXPECT_FALSE(form.lista->hasFocus());

    form.filtro->setFocus();
    QTest::keyClick(form.filtro, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(PrintFormLook, ToolBarInOrderWithExportAndSendHidden)
{
    TF_Print_Form5 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_EQ(form.B_Visualiza->text(), QStringLiteral("&Visualiza"));
    EXPECT_EQ(form.B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
    // The form is not shown here, so isHidden is used to tell a button hidden on purpose from one
    // that merely waits for its window.
    EXPECT_TRUE(form.B_Exportar->isHidden());
    EXPECT_TRUE(form.B_Envia->isHidden());
    EXPECT_FALSE(form.B_Sair->isHidden());
    // Compares positions in the tool bar's layout. Each pair need not be adjacent, so a button
    // placed between them does not break the test.
    const auto order = [&](QWidget* w) { return form.ToolBar1->layout()->indexOf(w); };
    EXPECT_LT(order(form.B_Visualiza), order(form.B_Imprime));
    EXPECT_LT(order(form.B_Imprime), order(form.B_Exportar));
    EXPECT_LT(order(form.B_Envia), order(form.B_Sair));
    EXPECT_LT(order(form.B_Sair), order(form.ToolButton1));
}

class PrintFormLanguage : public ::testing::Test {
protected:
    void SetUp() override { zemor::forms::setLanguageDispatcher(&dispatcher); }
    // The dispatcher is a member of this fixture and is detached before it dies. The message
    // captions are shared by the application and are reset so that later tests do not see another
    // language.
    void TearDown() override
    {
        zemor::forms::setLanguageDispatcher(nullptr);
        zemor::app::setMessageCaptions({});
    }
    zemor::i18n::LanguageDispatcher dispatcher;
};

TEST_F(PrintFormLanguage, EnglishCaptionsHintsAndMessageTitles)
{
    // The language is set before the form is built, so this covers the captions a form starts
    // with.
    dispatcher.setActiveLanguage(zemor::i18n::English);
    TF_Print_Form5 form;

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Report"));
    EXPECT_EQ(form.B_Visualiza->text(), QStringLiteral("&View"));
    EXPECT_EQ(form.B_Imprime->text(), QStringLiteral("&Print"));
    EXPECT_EQ(form.B_Sair->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(form.B_Visualiza->toolTip(), QStringLiteral("View the report on video"));
    EXPECT_EQ(form.B_Imprime->toolTip(), QStringLiteral("Print the report"));
    EXPECT_EQ(form.B_Sair->toolTip(), QStringLiteral("Close the window"));
    // The request has no title of its own, so the title comes from the caption for its kind.
    EXPECT_EQ(zemor::app::titleFor({zemor::app::MessageKind::Warning, {}, {}, {}}), QStringLiteral("Warning"));
}

TEST_F(PrintFormLanguage, SwitchingLanguageRetranslatesALiveForm)
{
    TF_Print_Form5 form;
    EXPECT_EQ(form.B_Visualiza->text(), QStringLiteral("&Visualiza"));

    // The form already exists, so its captions must change in place; the shared message captions
    // change with the same switch.
    dispatcher.setActiveLanguage(zemor::i18n::Spanish);

    EXPECT_EQ(form.B_Visualiza->text(), QStringLiteral("&Ver"));
    EXPECT_EQ(form.B_Sair->toolTip(), QStringLiteral("Cierre la ventana"));
    EXPECT_EQ(zemor::app::messageCaptions().warning, QStringLiteral("Advertencia"));
    EXPECT_EQ(zemor::app::messageCaptions().yes, QStringLiteral("&Sí"));
}

// A one-page report that can fail on demand.
class OnePageReport : public zemor::forms::PreviewReport {
public:
    bool fail = false;
    void generate() override {}
    int pageCount() override
    {
        // The failure comes when the pages are counted, after generate has succeeded.
        if (fail) throw std::runtime_error("sem páginas");
        return 1;
    }
    QSizeF pageSizeMm(int) override { return {297, 210}; }
    // The scale is in pixels per millimetre: a scale of 2 gives an image of 594 by 420.
    QImage renderPage(int, double scale) override
    {
        QImage page(int(297 * scale), int(210 * scale), QImage::Format_RGB32);
        page.fill(Qt::white);
        return page;
    }
    bool print(QWidget*) override { return false; }
};

TEST(PrintFormPreview, ShowsThePreviewModallyAndReleasesItAfterwards)
{
    TF_Print_Form5 form;
    OnePageReport report;
    QPointer<QWidget> shown;
    // Queued before the call because Preview blocks in its modal loop; the timer fires inside that
    // loop and closes the window, which lets Preview return.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        if (shown) shown->close();
    });

    form.Preview(&form, report);

    ASSERT_NE(shown.data(), nullptr);
    EXPECT_NE(qobject_cast<zemor::forms::TF_Preview*>(shown.data()), nullptr);
    // A window released with deleteLater goes only when its deferred delete event is handled, and
    // no event loop runs here, so the event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown.data(), nullptr);
}

TEST(PrintFormPreview, ReleasesThePreviewWhenShowingFails)
{
    TF_Print_Form5 form;
    OnePageReport report;
    report.fail = true;
    // Closes the window if one opens in spite of the failure, so the test cannot hang.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });

    // Whether the error leaves Preview or is handled inside it does not matter here; only the
    // release is checked.
    try {
        form.Preview(&form, report);
    } catch (const std::exception&) {
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The form was passed as the parent, so a preview left behind would still be among its
    // children.
    EXPECT_TRUE(form.findChildren<zemor::forms::TF_Preview*>().isEmpty());
}

}  // namespace
