/*
 * Builds the module's database component, language dispatcher and toolkit translation, and
 * prepares a connection for use. The connection comes by one of two paths: AdotaConexaoHost
 * attaches the host's handle and takes over its parameters, or Database1 connects by itself and
 * its afterConnect callback activates the role, the national-language settings and the default
 * company. Connection parameters travel as "NAME=value" entries. Queries here find the database
 * through db::moduleDatabaseName(), not through a pointer.
 */
#include "zemor/data/datamodule_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <stdexcept>

#include "zemor/app/format_settings.h"
#include "zemor/data/deployment_settings.h"
#include "zemor/db/database.h"
#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/db/role_proof.h"
#include "zemor/db/session.h"
#include "zemor/i18n/language_dispatcher.h"
#include "zemor/i18n/toolkit_localizer.h"
#include "zemor/data/rotinas_banco.h"

namespace zemor::data {

TDataModule_Library* DataModule_Library = nullptr;

namespace {

const QString kSetEmpresa = QStringLiteral("select zemor_set_empresa(:empresa) from dual");

// A missing, empty or unreadable parameter gives company 1.
double empresaPadrao(const db::Database& database)
{
    // In the module's number format: its decimal separator, no thousands separators.
    QString texto = database.param(QStringLiteral("DEFAULT COMPANY")).trimmed();
    const QChar decimal = app::formatSettings().decimalSeparator;
    // With a decimal comma, "2,5" is read as 2.5, but "2.5" is refused and gives 1. Without this
    // test the point would pass as a decimal separator in the C-locale conversion below.
    if (decimal != u'.' && texto.contains(u'.')) return 1.0;
    texto.replace(decimal, u'.');
    bool ok = false;
    const double codigo = QLocale::c().toDouble(texto, &ok);
    return ok ? codigo : 1.0;
}

// The role's password never goes to the server: the connection proves it
// knows the password by answering a one-time challenge, and the server proves
// it holds the role's keys. The proof goes as COPY data, not as a statement
// value (the PostgreSQL driver writes bound values into the text it sends, and
// the server may log every statement).
void ativaPapel(db::Database& banco, db::Query& q, const QString& senha)
{
    // One login object must live through the whole exchange: it makes the request, answers the
    // challenge and finally checks the server's reply.
    db::RoleLoginClient login(QStringLiteral("ZEMOR_USER"), senha);
    q.setSql(QStringLiteral("select zemor_papel_desafio(:pedido) from dual"));
    q.bindText(QStringLiteral("pedido"), login.firstMessage());
    q.open();
    const QString desafio = q.value(0).toString();
    q.close();

    // The proof has to be sent before zemor_papel_prova() is called, as that call returns the
    // reply to be checked.
    db::sendRoleProof(banco.connection(), login.finalMessage(desafio));
    q.setSql(QStringLiteral("select zemor_papel_prova() from dual"));
    q.open();
    const QString comprovante = q.value(0).toString();
    q.close();
    // The proof runs both ways. A reply that fails the check throws, so Database1AfterConnect
    // never gets to the settings and the company.
    if (!login.serverVerified(comprovante))
        throw db::DbError(QStringLiteral("O servidor não comprovou conhecer a senha do papel ZEMOR_USER."));
}

}  // namespace

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    // The components take this object as their owner, which is why the destructor deletes none of
    // them.
    siLangDispatcher_Main = new i18n::LanguageDispatcher(this);

    Database1 = new db::Database(db::moduleDatabaseName(), &db::Session::defaultSession(), this);
    Database1->setObjectName(QStringLiteral("Database1"));
    // Server, user and password are read once, at construction; the role password is read again at
    // connection time.
    Database1->setParams(parametrosIniciais(DeploymentSettings::load()));
    Database1->afterConnect = [this](db::Database& database) { Database1AfterConnect(&database); };

    cxLocalizer = new i18n::ToolkitLocalizer(this);
    // Must follow the creation of cxLocalizer, which it uses.
    DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library()
{
    // Clears the global pointer only if it refers to this instance, so destroying another one
    // leaves it alone.
    if (DataModule_Library == this) DataModule_Library = nullptr;
}

QStringList TDataModule_Library::parametrosIniciais(const DeploymentSettings& settings)
{
    // A setting that is empty still yields its entry, as in "SERVER NAME=". DEFAULT COMPANY is the
    // entry empresaPadrao reads after connecting.
    return {
        QStringLiteral("SERVER NAME=") + settings.serverName,
        QStringLiteral("USER NAME=") + settings.userName,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("DEFAULT COMPANY=1"),
        QStringLiteral("PASSWORD=") + settings.password,
    };
}

QString TDataModule_Library::caminhoTraducaoToolkit()
{
    QString pasta;
    // applicationDirPath() needs an application object. Without one, the path comes from the Linux
    // link to the running executable, and section() drops the file name: "/opt/app/bin" gives
    // "/opt/app".
    if (QCoreApplication::instance() != nullptr)
        pasta = QCoreApplication::applicationDirPath();
    else
        pasta = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    return QDir(pasta).filePath(QStringLiteral("traducaodevexpress.ini"));
}

void TDataModule_Library::AdotaConexaoHost(std::uint32_t handle)
{
    // The handle is attached twice: first so that LeParametrosBDE can query through it, then again
    // once the parameters are replaced. The read consumes the session rows, so calling this again
    // without new rows from the host leaves an empty parameter list.
    Database1->closeDataSets();
    Database1->close();
    Database1->attachHandle(handle);
    const QString parametros = LeParametrosBDE();
    // The list can change only while no handle is attached.
    Database1->detachHandle();
    // The empty case is separate because splitting an empty string gives a list with one empty
    // entry, not an empty list.
    Database1->setParams(parametros.isEmpty() ? QStringList() : parametros.split(QStringLiteral("\r\n")));
    Database1->attachHandle(handle);
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    db::Query q(db::moduleDatabaseName());
    q.setSql(kSetEmpresa);
    q.bindNumber(QStringLiteral("empresa"), codigo_empresa);
    // The select is run for the effect of its function; its result is not read.
    q.open();
}

void TDataModule_Library::Database1AfterConnect(QObject* sender)
{
    auto* database = qobject_cast<db::Database*>(sender);
    // A null sender, or one of another type, falls back to the module's own database.
    if (database == nullptr) database = Database1;

    // Taken afresh on each connection and not kept in the object. An empty password refuses the
    // connection before any query runs.
    const QString senha = DeploymentSettings::load().rolePassword;
    if (senha.isEmpty())
        throw db::DbError(
            QStringLiteral("Conexão própria do módulo recusada: a senha do papel ZEMOR_USER não está configurada "
                           "(ZEMOR_ROLE_PASSWORD ou role_password em ZEMOR_SETTINGS_FILE)."));

    db::Query q(db::moduleDatabaseName());
    // The role comes first; the settings and the company are then set in the session that holds
    // it.
    ativaPapel(*database, q, senha);

    q.setSql(QStringLiteral("select zemor_set_nls_parameters() from dual"));
    q.open();
    q.close();

    q.setSql(kSetEmpresa);
    q.bindNumber(QStringLiteral("empresa"), empresaPadrao(*database));
    q.open();
}

void TDataModule_Library::DataModuleCreate(QObject*)
{
    const QString caminho = caminhoTraducaoToolkit();
    if (!QFileInfo::exists(caminho)) return;  // the toolkit keeps its built-in texts
    cxLocalizer->loadFromFile(caminho);
    // Counted from 0: the second language the file defines.
    cxLocalizer->setLanguageIndex(1);
    // Activated last, with the file loaded and the language chosen.
    cxLocalizer->setActive(true);
}

}  // namespace zemor::data
