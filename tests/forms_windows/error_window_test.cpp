/*
 * Checks what the user sees when an error is raised: a translated text in the error window, a list
 * of accounting inconsistencies, or a message box when the translation itself fails. whileModal
 * runs an action that blocks on a modal window, hands that window to a second callback and returns
 * whether one appeared. A message containing CTB_ONLINE takes the list's route: pending rows reach
 * the recorded table, are shown, and are cleared once the list closes or fails. The translation
 * needs the database connection, so the fixture attaches one before each test.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

#include "inconsistencia_rows.h"
#include "zemor/test/modal_watch.h"
#include "zemor/app/application.h"
#include "zemor/app/format_settings.h"
#include "zemor/app/message_box.h"
#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/forms/erro.h"
#include "zemor/forms/processar_contabilizacao_inconsistencia.h"
#include "zemor/test/host_database_test.h"

using zemor::forms::TF_Erro;
using zemor::forms::TF_ProcessarContabilizacaoInconsistencia;

namespace {

const QString kRecorded = QStringLiteral("zemor_fis.inconsistencia_contabilizacao");
// Tests put rows here; Translate brings them into the recorded table, which is the one the list
// shows.
const QString kPending = QStringLiteral("zemor_fis.inconsistencia_pendente");
const QDateTime kDay(QDate(2024, 3, 11), QTime(8, 30));

class ErrorWindowTest : public zemor::test::HostDatabaseTest {
protected:
    void SetUp() override
    {
        HostDatabaseTest::SetUp();
        attachDatabase();
        zemor::app::setFormatSettings(zemor::app::FormatSettings::brazilian());
    }
    void TearDown() override
    {
        // A test's responder captures its local variables by reference, so it must be gone before
        // another test can raise a message box.
        zemor::app::setMessageResponder({});
        zemor::app::Application::instance().setExceptionHandler({});
        zemor::forms::destroyErrorWindow();
        HostDatabaseTest::TearDown();
    }

    // Translates `message`; returns the memo's text shown in the error window
    // (closed by `close`), or nothing when no window appeared.
    std::optional<QString> translate(TF_Erro& window, const QString& message,
                                     const std::function<void(TF_Erro&)>& whileShown = {})
    {
        std::optional<QString> shown;
        // Translate does not return until the window closes, so the memo has to be read from the
        // second callback.
        whileModal([&] { window.Translate(nullptr, zemor::db::DbError(message)); },
                   [&](QWidget* modal) {
                       ASSERT_EQ(modal, &window);
                       shown = window.Memo1->toPlainText();
                       if (whileShown) whileShown(window);
                       // whileShown may have closed the window already, as the test of the Enter
                       // key does.
                       if (window.isVisible()) window.SpeedButton1->click();
                   });
        return shown;
    }
};

TEST_P(ErrorWindowTest, ShowsTheServersTranslationAndCopiesBothTexts)
{
    TF_Erro window;
    const QString raw = QStringLiteral("ERRO: UNIQUE constraint failed: produto.codigo (código já usado)");
    const auto shown = translate(window, raw, [](TF_Erro& w) {
        // Copies while the window is open; the clipboard is examined after it has closed.
        w.Copiarinformaestcnicas1->trigger();
        QApplication::setActiveWindow(&w);
        QTest::keyClick(w.Memo1, Qt::Key_Return);  // Enter closes, also from the memo
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, QStringLiteral("Registro já cadastrado: esta informação não pode se repetir."));
    EXPECT_EQ(window.mensagemTecnica(), raw);
    // The shown text comes first and the raw message second, each under its own heading, with CR
    // LF at the end of every line.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\r\n"
                             "Registro já cadastrado: esta informação não pode se repetir.\r\n"
                             "\r\n"
                             "****** Mensagem Técnica ******\r\n") +
                  raw + QStringLiteral("\r\n"));
}

TEST_P(ErrorWindowTest, UnknownMessageIsShownAsTheServerReturnsIt)
{
    TF_Erro window;
    // Quotes and a double dash have a meaning in SQL; the text must come back unchanged all the
    // same.
    const QString raw = QStringLiteral("Falha inesperada nº 42: 'aspas' e \"duplas\"; --");
    // An empty optional is unequal to any text, so this also fails when no window appears.
    EXPECT_EQ(translate(window, raw), raw);
    // Each error replaces both texts.
    EXPECT_EQ(translate(window, QStringLiteral("outra")), QStringLiteral("outra"));
    EXPECT_EQ(window.mensagemTecnica(), QStringLiteral("outra"));
}

TEST_P(ErrorWindowTest, AsTheApplicationsHandlerAndWhenTheTranslationFails)
{
    zemor::forms::installErrorWindow();
    QStringList boxes;
    // Answers message boxes without a user and keeps their texts: none may appear while the error
    // window does its work, and exactly one once the translation fails.
    zemor::app::setMessageResponder([&](const zemor::app::MessageRequest& r) {
        boxes << r.text;
        return zemor::app::MessageAnswer::Ok;
    });
    auto& application = zemor::app::Application::instance();

    QString shown;
    // runGuarded catches the exception and passes it to the installed handler, which opens the
    // shared window F_Erro.
    whileModal([&] { application.runGuarded([] { throw std::runtime_error("violates not-null constraint"); }); },
               [&](QWidget* modal) {
                   shown = zemor::forms::F_Erro->Memo1->toPlainText();
                   static_cast<TF_Erro*>(modal)->SpeedButton1->click();
               });
    EXPECT_EQ(shown, QStringLiteral("Campo obrigatório não informado."));
    EXPECT_TRUE(boxes.isEmpty());

    // Without a connection the translation itself fails: that failure reaches
    // the application object, and no error window opens.
    zemor::db::Session::defaultSession().database(QStringLiteral("Data_Base")).detachHandle();
    // No window is expected; the callback closes one that appears anyway, so that the test cannot
    // hang on it.
    const bool opened = whileModal([&] { application.runGuarded([] { throw std::runtime_error("qualquer"); }); },
                                   [](QWidget* modal) { modal->close(); });
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_FALSE(boxes.front().isEmpty());
}

TEST_P(ErrorWindowTest, AccountingErrorListsTheInconsistenciesInsteadAndClearsThemAfterwards)
{
    insertInconsistencia(kPending, 1, 1, kDay, QStringLiteral("NFE"), longDescription());
    // Inserted second but dated a day earlier, 10 March against 11 March, so a list ordered by
    // date shows CTE before NFE.
    insertInconsistencia(kPending, 2, 1, kDay.addDays(-1), QStringLiteral("CTE"), QStringLiteral("Conta inexistente"));
    TF_Erro window;
    QStringList especies;
    QString total;
    const bool listed =
        whileModal([&] { window.Translate(nullptr, std::runtime_error("ORA-20999: CTB_ONLINE lançamento recusado")); },
                   [&](QWidget* modal) {
                       auto* form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(modal);
                       ASSERT_NE(form, nullptr);
                       // The rows are in the recorded table while the list is open, and gone after
                       // it closes.
                       EXPECT_EQ(countRows(kRecorded), 2);
                       QAbstractItemModel* grid = form->cxGrid1DBTableView1->model();
                       // Column 3 holds the species, after company, date and key.
                       for (int row = 0; row < grid->rowCount(); ++row)
                           especies << grid->index(row, 3).data().toString();
                       total = form->rodapeTotal->text();
                       // Closes the list, which lets Translate go on to clear the recorded rows.
                       QTest::keyClick(form, Qt::Key_Escape);
                   });
    EXPECT_TRUE(listed);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(especies, (QStringList{QStringLiteral("CTE"), QStringLiteral("NFE")}));  // by date
    EXPECT_EQ(total, QStringLiteral("Total:2"));
    EXPECT_EQ(countRows(kRecorded), 0);
}

TEST_P(ErrorWindowTest, AccountingErrorWithNothingRecordedShowsNothing)
{
    TF_Erro window;
    // Starts as true so that the check below fails unless whileModal really returned false.
    bool opened = true;
    EXPECT_NO_THROW(opened = whileModal([&] { window.Translate(nullptr, std::runtime_error("CTB_ONLINE")); },
                                        [](QWidget* modal) { modal->close(); }));
    EXPECT_FALSE(opened);
    EXPECT_EQ(countRows(kRecorded), 0);
    // The test is plain and case-sensitive: a lower-case mention is an ordinary error.
    EXPECT_EQ(translate(window, QStringLiteral("ctb_online")), QStringLiteral("ctb_online"));
}

TEST_P(ErrorWindowTest, FailingListStillClearsAndThenReportsItsError)
{
    zemor::db::Query empresa;
    // With a company set, the list has to read its name; with none set it shows all companies and
    // would not need the table renamed below.
    empresa.setSql(QStringLiteral("select zemor_set_empresa(1) e from dual"));
    empresa.open();
    insertInconsistencia(kPending, 1, 1, kDay, QStringLiteral("NFE"), QStringLiteral("x"));
    // The company name can no longer be read: opening the list fails.
    connection().exec(QStringLiteral("ALTER TABLE zemor_fis.empresa RENAME TO empresa_fora"));

    TF_Erro window;
    bool opened = false;
    EXPECT_THROW(opened = whileModal([&] { window.Translate(nullptr, std::runtime_error("CTB_ONLINE")); },
                                     [](QWidget* modal) { modal->close(); }),
                 zemor::db::DbError);
    EXPECT_FALSE(opened);
    // The recorded rows are cleared although the list never opened, so they cannot turn up in the
    // list of a later error.
    EXPECT_EQ(countRows(kRecorded), 0);
}

TEST_P(ErrorWindowTest, FailingRecordingReportsAtOnce)
{
    connection().exec(QStringLiteral("ALTER TABLE zemor_fis.inconsistencia_pendente RENAME TO pendente_fora"));
    TF_Erro window;
    // Called without whileModal, because recording fails before there is a window to wait for.
    EXPECT_THROW(window.Translate(nullptr, std::runtime_error("CTB_ONLINE")), zemor::db::DbError);
    EXPECT_FALSE(window.isVisible());
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(ErrorWindowTest);

}  // namespace
