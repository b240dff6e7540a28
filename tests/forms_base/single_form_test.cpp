/*
 * Checks the keyboard and closing rules shared by the single forms. Enter moves from a field to
 * the next control, steps through the columns of a grid and stays an ordinary key in a memo;
 * Escape works as a click on the close button. FormWithFields supplies one control of each kind
 * and can make closing fail, and SingleFormTest collects the errors that reach the application
 * handler. The last test checks that the destroy hook runs once, while the derived form is still
 * whole.
 */
#include <QLineEdit>
#include <QPointer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

#include "zemor/app/application.h"
#include "zemor/forms/single_form5.h"

using zemor::forms::TF_Single_Form5;

namespace {

// A consultation-like window: two fields, a grid and a memo.
class FormWithFields : public TF_Single_Form5 {
public:
    // The fields are created in the order Enter should visit them, since Qt's default tab order
    // follows creation.
    FormWithFields()
    {
        auto* layout = new QVBoxLayout(clientArea());
        first = new QLineEdit(clientArea());
        second = new QLineEdit(clientArea());
        grid = new QTableView(clientArea());
        model.setRowCount(2);
        model.setColumnCount(3);
        grid->setModel(&model);
        memo = new QPlainTextEdit(clientArea());
        // The casts give the list one element type, which the loop needs to deduce it.
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(grid),
                           static_cast<QWidget*>(memo)})
            layout->addWidget(w);
    }

    int sairClicks = 0;
    bool failOnSair = false;
    QLineEdit* first;
    QLineEdit* second;
    QTableView* grid;
    QStandardItemModel model;
    QPlainTextEdit* memo;

protected:
    // The click is counted before the throw, so failed attempts count too. The throw comes ahead
    // of the base handler, which does the closing, so the form stays open.
    void B_SairClick(QObject* sender) override
    {
        ++sairClicks;
        if (failOnSair) throw std::runtime_error("falha ao fechar");
        TF_Single_Form5::B_SairClick(sender);
    }
};

class SingleFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zemor::app::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { errors.push_back(e.what()); });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // The handler refers to this fixture's list and must not outlive it.
    void TearDown() override { zemor::app::Application::instance().setExceptionHandler({}); }

    void focus(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(w->hasFocus());
    }

    FormWithFields form;
    std::vector<std::string> errors;
};

TEST_F(SingleFormTest, EnterInAFieldMovesOnWithoutTheFieldSeeingIt)
{
    focus(form.first);
    form.first->setText(QStringLiteral("12"));
    // The line edit emits returnPressed when it receives Enter itself; a count of zero shows that
    // the form took the key first.
    QSignalSpy returned(form.first, &QLineEdit::returnPressed);

    QTest::keyClick(form.first, Qt::Key_Return);

    EXPECT_TRUE(form.second->hasFocus());
    EXPECT_EQ(form.first->text(), QStringLiteral("12"));
    EXPECT_EQ(returned.count(), 0);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(SingleFormTest, EnterInAGridSelectsTheNextColumnAndWrapsAfterTheLast)
{
    focus(form.grid);
    // Starts in the middle of three columns: the first Enter goes from 1 to 2, the second wraps
    // from 2 to 0, and the row stays 1.
    form.grid->setCurrentIndex(form.model.index(1, 1));

    QTest::keyClick(form.grid, Qt::Key_Return);
    EXPECT_EQ(form.grid->currentIndex(), form.model.index(1, 2));

    // Qt reports the keypad's Enter as a key of its own, so both keys are tried.
    QTest::keyClick(form.grid, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form.grid->currentIndex(), form.model.index(1, 0));
    EXPECT_TRUE(form.grid->hasFocus());
}

TEST_F(SingleFormTest, EnterInAMemoMakesANewLine)
{
    focus(form.memo);
    form.memo->setPlainText(QStringLiteral("123"));
    // setPlainText leaves the cursor at the start, where Enter would give a line break before 123
    // instead of after it.
    form.memo->moveCursor(QTextCursor::End);

    QTest::keyClick(form.memo, Qt::Key_Return);

    EXPECT_TRUE(form.memo->hasFocus());
    EXPECT_EQ(form.memo->toPlainText(), QStringLiteral("123\n"));
}

TEST_F(SingleFormTest, EscapeClosesThroughTheCloseButtonFromAnyControl)
{
    int extraHandlerRuns = 0;
    // A second slot on the button's signal: it runs only if Escape really clicks the button
    // instead of calling the close handler directly.
    QObject::connect(form.B_Sair, &QToolButton::clicked, &form, [&] { ++extraHandlerRuns; });
    focus(form.memo);

    QTest::keyClick(form.memo, Qt::Key_Escape);

    EXPECT_EQ(form.sairClicks, 1);
    EXPECT_EQ(extraHandlerRuns, 1);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SingleFormTest, AFailingCloseHandlerReachesTheErrorHandlerAndTheFormStaysUsable)
{
    form.failOnSair = true;
    focus(form.first);

    QTest::keyClick(form.first, Qt::Key_Escape);

    // The exception is passed to the handler once and does not escape from the key event into the
    // test.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "falha ao fechar");
    EXPECT_TRUE(form.isVisible());

    form.failOnSair = false;
    // The failed close must leave nothing behind: Enter still moves on, and the next click on the
    // button closes the form.
    QTest::keyClick(form.first, Qt::Key_Return);
    EXPECT_TRUE(form.second->hasFocus());
    form.B_Sair->click();
    EXPECT_FALSE(form.isVisible());
}

TEST(SingleFormLook, ToolBarCarriesTheCloseButtonFirst)
{
    TF_Single_Form5 form;
    EXPECT_EQ(form.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(form.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
    EXPECT_FALSE(form.B_Sair->icon().isNull());
    EXPECT_TRUE(form.B_Sair->font().bold());
    EXPECT_EQ(form.Panel_ToolBar->height(), 37);
    // Escape is the shortcut of the Sair1 action, not of the tool button.
    EXPECT_EQ(form.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
}

}  // namespace

namespace {

// Logs each call of the destroy hook, with the object's name and whether the client area still
// exists.
class FormRecordingDestroy : public TF_Single_Form5 {
public:
    // Only a reference is kept, and it is written to during deletion, so the log must outlive the
    // form.
    explicit FormRecordingDestroy(std::vector<std::string>& log) : log_(log) {}

protected:
    // A virtual call made from a base destructor would no longer reach this override, so an entry
    // in the log proves that the hook ran before the derived part was gone.
    void FormDestroy() override
    {
        TF_Single_Form5::FormDestroy();
        // Still whole: the derived part and its widgets are there.
        log_.push_back("FormDestroy:" + objectName().toStdString() + ":" + std::to_string(clientArea() != nullptr));
    }

private:
    std::vector<std::string>& log_;
};

TEST(SingleFormDestroy, RunsOnceWhenAReleasedFormIsDeleted)
{
    std::vector<std::string> log;
    QPointer<FormRecordingDestroy> form = new FormRecordingDestroy(log);
    form->setObjectName("F_Teste");
    form->deleteLater();
    // No event loop runs in the test, so the deletion asked for by deleteLater is carried out
    // here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    // A single entry means a single call, and the closing 1 means the client area was still there.
    EXPECT_EQ(log, std::vector<std::string>{"FormDestroy:F_Teste:1"});
}

}  // namespace
