/*
 * Builds the module's shared windows and data module once, adopts the host's database connection
 * and opens the report form. DBSync and Ex_F_RRendimentoDesossa both start with CarregaModulo, so
 * each builds what does not exist yet. The objects are reached through global pointers in other
 * namespaces; LibExit frees them and clears the loaded flag, after which the next call builds them
 * anew.
 */
#include "zemor/module/modulo.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <memory>

#include "zemor/app/application.h"
#include "zemor/app/format_settings.h"
#include "zemor/app/message_box.h"
#include "zemor/data/datamodule_library.h"
#include "zemor/data/rotinas_banco.h"
#include "zemor/db/database.h"
#include "zemor/forms/erro.h"
#include "zemor/forms/language.h"
#include "zemor/i18n/language_dispatcher.h"
#include "zemor/lookup/pesquisa_global.h"
#include "zemor/lookup/pesquisa_global2.h"
#include "zemor/lookup/pesquisa_global5.h"
#include "zemor/lookup/pesquisa_global5_report.h"
#include "zemor/desossa/u_rrendimento_desossa.h"

namespace zemor::module {

namespace {

// Set at the very end of CarregaModulo: a load that throws part way counts as not loaded, and the
// next call runs the block again from its start.
bool carregado = false;

constexpr qint64 kToleranciaRelogioMs = 3LL * 60 * 60 * 1000;  // 0.125 day

// "dd/mm/yyyy", where "/" stands for the user's own date separator.
void definirFormatoDataCurta()
{
    // Changes a copy and stores it back, so the other formats keep their current values.
    app::FormatSettings formato = app::formatSettings();
    formato.shortDateFormat = app::FormatSettings::shortDateFormatFor(QLocale::system());
    app::setFormatSettings(formato);
}

// An absent, blank or non-numeric LANGUAGE gives Portuguese; " 2 " is trimmed and gives 2. The
// number is passed on without a range check.
int idiomaDosParametros(const db::Database& database)
{
    bool ok = false;
    const int idioma = database.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? idioma : i18n::Portuguese;
}

// Takes the pointer by reference so that the caller's own variable becomes null. Code that runs
// during the destructor then finds null instead of a half-destroyed object, and a null pointer
// passes through harmlessly.
template <typename T>
void liberar(T*& variavel)
{
    T* objeto = variavel;
    variavel = nullptr;
    delete objeto;
}

}  // namespace

void CarregaModulo()
{
    if (carregado) return;
    auto& application = app::Application::instance();
    application.ensureGuiApplication();
    QObject* dono = application.owner();

    // Hidden until a caller opens them; reused by every caller.
    lookup::F_PesquisaGlobal = new lookup::TF_PesquisaGlobal();
    lookup::F_PesquisaGlobal2 = new lookup::TF_PesquisaGlobal2();
    lookup::F_PesquisaGlobal5 = new lookup::TF_PesquisaGlobal5();
    lookup::F_PesquisaGlobal5Report = new lookup::TF_PesquisaGlobal5Report();
    forms::createErrorWindow();

    data::DataModule_Library = new data::TDataModule_Library(dono);
    // The dispatcher is a member of the data module, so this registration must not outlive it;
    // LibExit withdraws it before the delete.
    forms::setLanguageDispatcher(data::DataModule_Library->siLangDispatcher_Main);

    definirFormatoDataCurta();
    carregado = true;
}

bool ModuloCarregado()
{
    return carregado;
}

void DBSync(std::uint32_t handle)
{
    CarregaModulo();
    app::Application::instance().ensureGuiApplication();
    forms::installErrorWindow();

    // The connection is adopted before the language is read from the database's parameters; if
    // adopting throws, the active language stays as it was.
    data::DataModule_Library->AdotaConexaoHost(handle);
    data::DataModule_Library->siLangDispatcher_Main->setActiveLanguage(
        idiomaDosParametros(*data::DataModule_Library->Database1));
}

bool RelogiosCompativeis(const QDateTime& servidor, const QDateTime& local)
{
    // Signed: positive when the server is ahead. Both limits are inclusive: server 12:00 against
    // local 15:00 gives -10,800,000 ms and still passes, one millisecond more does not.
    const qint64 diferenca = local.msecsTo(servidor);
    return diferenca <= kToleranciaRelogioMs && diferenca >= -kToleranciaRelogioMs;
}

void Ex_F_RRendimentoDesossa(bool modal)
{
    CarregaModulo();
    auto* form = new desossa::TF_RRendimentoDesossa();
    // A previous non-modal form stays alive; only the variable moves on.
    desossa::F_RRendimentoDesossa = form;

    // Deliberate leak: when the server clock cannot be read the exception leaves
    // the new form neither shown nor freed, as the host's contract has it.
    const QDateTime servidor = data::DataHoraServidor();
    const QDateTime local = QDateTime::currentDateTime();

    // A non-modal form outlives this call: nothing here frees it, and the global variable goes on
    // pointing to it.
    if (!modal) {
        form->show();
        return;
    }

    // Ownership starts only here, for the modal case: the form is freed on leaving the function,
    // whether it ran, was refused with the warning, or threw.
    std::unique_ptr<desossa::TF_RRendimentoDesossa> liberar(form);
    if (!RelogiosCompativeis(servidor, local))
        app::warning(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    else
        form->exec();
    desossa::F_RRendimentoDesossa = nullptr;
}

void LibExit()
{
    // Freed in creation order; each variable is cleared before its object goes.
    liberar(lookup::F_PesquisaGlobal);
    liberar(lookup::F_PesquisaGlobal2);
    liberar(lookup::F_PesquisaGlobal5);
    liberar(lookup::F_PesquisaGlobal5Report);
    forms::destroyErrorWindow();
    if (auto* dataModule = data::DataModule_Library) {
        forms::setLanguageDispatcher(nullptr);
        data::DataModule_Library = nullptr;
        delete dataModule;
    }
    carregado = false;
}

}  // namespace zemor::module
