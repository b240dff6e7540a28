#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <vector>

#include "zemor/test/session_database_test.h"
#include "zemor/app/application.h"
#include "zemor/app/format_settings.h"
#include "zemor/app/message_box.h"
#include "zemor/data/datamodule_library.h"
#include "zemor/db/error.h"
#include "zemor/db/session.h"
#include "zemor/i18n/language_dispatcher.h"
#include "zemor/lookup/pesquisa_global.h"
#include "zemor/lookup/pesquisa_global2.h"
#include "zemor/lookup/pesquisa_global5.h"
#include "zemor/lookup/pesquisa_global5_report.h"
#include "zemor/module/modulo.h"
#include "zemor/forms/erro.h"

#include <QPlainTextEdit>

#include "zemor/test/modal_watch.h"
#include "zemor/desossa/u_rrendimento_desossa.h"

namespace module = zemor::module;
using zemor::app::MessageAnswer;
using zemor::app::MessageKind;
using zemor::app::MessageRequest;
using zemor::desossa::F_RRendimentoDesossa;

namespace {

const QString kAvisoRelogio = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

int formsAbertos()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<zemor::desossa::TF_RRendimentoDesossa*>(w) != nullptr) ++n;
    return n;
}

class Modulo : public zemor::test::SessionDatabaseTest {
protected:
    void SetUp() override
    {
        SessionDatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        zemor::app::setMessageResponder([this](const MessageRequest& r) {
            mensagens.push_back(r);
            return MessageAnswer::Ok;
        });
        module::CarregaModulo();
        handle = openHandle();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<zemor::desossa::TF_RRendimentoDesossa*>(w) != nullptr) delete w;
        F_RRendimentoDesossa = nullptr;
        module::LibExit();
        zemor::app::setMessageResponder({});
        zemor::app::Application::instance().setExceptionHandler({});
        SessionDatabaseTest::TearDown();
    }

    int idiomaAtivo() const { return zemor::data::DataModule_Library->siLangDispatcher_Main->activeLanguage(); }

    // Opens the modal form; whatever modal window shows is closed from the event
    // loop. Returns the caption of that window (empty when none showed).
    QString abreModal()
    {
        QString mostrada;
        QTimer fecha;
        fecha.setInterval(0);
        QObject::connect(&fecha, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                mostrada = modal->windowTitle();
                modal->close();
            }
        });
        fecha.start();
        module::Ex_F_RRendimentoDesossa(true);
        return mostrada;
    }

    std::uint32_t handle = 0;
    std::vector<MessageRequest> mensagens;
};

}  // namespace

TEST(RelogiosCompativeis, ThreeHoursEitherWayIsTheLimit)
{
    const QDateTime local(QDate(2024, 5, 10), QTime(12, 0));
    EXPECT_TRUE(module::RelogiosCompativeis(local, local));
    EXPECT_TRUE(module::RelogiosCompativeis(local.addSecs(3 * 3600), local));
    EXPECT_TRUE(module::RelogiosCompativeis(local.addSecs(-3 * 3600), local));
    EXPECT_FALSE(module::RelogiosCompativeis(local.addSecs(3 * 3600 + 1), local));
    EXPECT_FALSE(module::RelogiosCompativeis(local.addSecs(-3 * 3600 - 1), local));
}

// Whatever the user's locale (the C locale writes "d MMM yyyy"), the module's
// short date keeps one separator between day, month and year.
TEST(CarregaModulo, ShortDateHasASeparatorUnderTheUsersLocale)
{
    module::CarregaModulo();
    const QString data = QDate(2026, 12, 15).toString(zemor::app::formatSettings().shortDateFormat);
    module::LibExit();
    ASSERT_EQ(data.size(), 10) << data.toStdString();
    EXPECT_TRUE(data[2].isPunct() || data[2].isSymbol()) << data.toStdString();
    EXPECT_EQ(data, QStringLiteral("15") + data[2] + QStringLiteral("12") + data[2] + QStringLiteral("2026"));
}

TEST_P(Modulo, LanguageParameterSwitchesTheFormsCaptions)
{
    const struct {
        const char* valor;  // nullptr: no row
        int idioma;
        QString sair;
    } casos[] = {
        {"2", 2, "&Salir"},
        {nullptr, 1, "&Sair"},
        {"abc", 1, "&Sair"},
        {"3", 3, "E&xit"},
    };
    for (const auto& caso : casos) {
        if (caso.valor != nullptr) addSessionRow(connectionOf(handle), "*BDE*LANGUAGE", caso.valor, 1);
        module::DBSync(handle);
        EXPECT_EQ(idiomaAtivo(), caso.idioma) << (caso.valor ? caso.valor : "(none)");

        setServerClockOffsetMinutes(0);
        module::Ex_F_RRendimentoDesossa(false);
        ASSERT_NE(F_RRendimentoDesossa, nullptr);
        EXPECT_EQ(F_RRendimentoDesossa->B_Sair->text(), caso.sair);
        delete F_RRendimentoDesossa;
        F_RRendimentoDesossa = nullptr;
    }
}

TEST_P(Modulo, DBSyncTwiceRereadsTheParameters)
{
    addSessionRow(connectionOf(handle), "*BDE*LANGUAGE", "3", 1);
    addSessionRow(connectionOf(handle), "*BDE*DEFAULT COMPANY", "5", 2);
    module::DBSync(handle);
    EXPECT_EQ(idiomaAtivo(), 3);
    EXPECT_TRUE(zemor::app::Application::instance().hasExceptionHandler());

    module::DBSync(handle);
    auto* database = zemor::data::DataModule_Library->Database1;
    EXPECT_TRUE(database->handleAttached());
    EXPECT_TRUE(database->params().isEmpty());
    EXPECT_EQ(idiomaAtivo(), 1);
}

TEST_P(Modulo, ExceptionsOfFormsReachTheErrorWindowAfterDBSync)
{
    module::DBSync(handle);
    QString shown;
    const bool opened = whileModal(
        [] { zemor::app::Application::instance().runGuarded([] { throw std::runtime_error("falhou: ação"); }); },
        [&](QWidget* modal) {
            ASSERT_EQ(modal, zemor::forms::F_Erro);
            shown = zemor::forms::F_Erro->Memo1->toPlainText();
            zemor::forms::F_Erro->SpeedButton1Click();
        });
    EXPECT_TRUE(opened);
    // An unknown message comes back from the server as it went.
    EXPECT_EQ(shown, QString::fromUtf8("falhou: ação"));
    EXPECT_TRUE(mensagens.empty());
}

TEST_P(Modulo, HandleOfAnotherSessionReachesTheCaller)
{
    zemor::db::Session outra("Outra");
    const auto alheio = outra.openConnection(url());
    EXPECT_THROW(module::DBSync(alheio), zemor::db::DbError);
    outra.closeConnection(alheio);
}

TEST_P(Modulo, ModalFormOpensOnlyWithinThreeHoursOfTheServerClock)
{
    module::DBSync(handle);
    const struct {
        int minutos;
        bool abre;
    } casos[] = {{179, true}, {181, false}, {-179, true}, {-181, false}};
    for (const auto& caso : casos) {
        mensagens.clear();
        setServerClockOffsetMinutes(caso.minutos);
        const QString mostrada = abreModal();
        if (caso.abre) {
            EXPECT_EQ(mostrada, "Rendimento Desossa") << caso.minutos;
            EXPECT_TRUE(mensagens.empty()) << caso.minutos;
        } else {
            EXPECT_EQ(mostrada, "") << caso.minutos;
            ASSERT_EQ(mensagens.size(), 1u) << caso.minutos;
            EXPECT_EQ(mensagens[0].kind, MessageKind::Warning);
            EXPECT_EQ(mensagens[0].buttons, zemor::app::MessageButtons::Ok);
            EXPECT_EQ(mensagens[0].text, kAvisoRelogio);
        }
        // Freed in both cases.
        EXPECT_EQ(F_RRendimentoDesossa, nullptr);
        EXPECT_EQ(formsAbertos(), 0);
    }
}

TEST_P(Modulo, ClockWarningTitleFollowsTheSessionLanguage)
{
    const struct {
        const char* idioma;
        QString titulo;
    } casos[] = {{"1", "Warning"}, {"2", "Advertencia"}, {"3", "Warning"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.idioma);
        mensagens.clear();
        addSessionRow(connectionOf(handle), "*BDE*LANGUAGE", caso.idioma, 1);
        module::DBSync(handle);
        setServerClockOffsetMinutes(181);
        abreModal();
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].text, kAvisoRelogio);
        EXPECT_EQ(zemor::app::titleFor(mensagens[0]), caso.titulo);
    }
}

TEST_P(Modulo, NonModalFormSkipsTheClockCheckAndStays)
{
    module::DBSync(handle);
    setServerClockOffsetMinutes(600);
    module::Ex_F_RRendimentoDesossa(false);
    EXPECT_TRUE(mensagens.empty());
    ASSERT_NE(F_RRendimentoDesossa, nullptr);
    EXPECT_TRUE(F_RRendimentoDesossa->isVisible());
    auto* primeiro = F_RRendimentoDesossa;

    module::Ex_F_RRendimentoDesossa(false);
    EXPECT_NE(F_RRendimentoDesossa, primeiro);
    EXPECT_EQ(formsAbertos(), 2);  // the first one is not freed

    primeiro->close();
    module::LibExit();  // the report forms are not the unload's to free
    EXPECT_EQ(formsAbertos(), 2);
}

TEST_P(Modulo, ServerClockFailureReachesTheCaller)
{
    // No DBSync: the module has no server to connect to.
    EXPECT_THROW(module::Ex_F_RRendimentoDesossa(true), zemor::db::DbError);
    EXPECT_EQ(formsAbertos(), 1);
    EXPECT_FALSE(F_RRendimentoDesossa->isVisible());
}

TEST_P(Modulo, LibExitFreesTheLoadTimeObjectsInCreationOrderAndALaterLoadMakesThemAgain)
{
    namespace lookup = zemor::lookup;
    const std::vector<QObject*> objetos = {
        lookup::F_PesquisaGlobal,        lookup::F_PesquisaGlobal2, lookup::F_PesquisaGlobal5,
        lookup::F_PesquisaGlobal5Report, zemor::forms::F_Erro,      zemor::data::DataModule_Library,
    };
    std::vector<QString> nomes, liberados;
    for (QObject* objeto : objetos) {
        ASSERT_NE(objeto, nullptr);
        EXPECT_FALSE(objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isVisible());
        const QString nome = objeto->objectName();
        nomes.push_back(nome);
        QObject::connect(objeto, &QObject::destroyed, [&liberados, nome] { liberados.push_back(nome); });
    }
    module::LibExit();
    EXPECT_EQ(liberados, nomes);
    EXPECT_EQ(nomes.at(0), QStringLiteral("F_PesquisaGlobal"));
    EXPECT_EQ(lookup::F_PesquisaGlobal, nullptr);
    EXPECT_EQ(lookup::F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(zemor::data::DataModule_Library, nullptr);
    EXPECT_FALSE(module::ModuloCarregado());

    module::DBSync(handle);
    EXPECT_NE(lookup::F_PesquisaGlobal5, nullptr);
    EXPECT_NE(zemor::data::DataModule_Library, nullptr);
    EXPECT_TRUE(zemor::data::DataModule_Library->Database1->handleAttached());
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(Modulo);
