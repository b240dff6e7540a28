/*
 * Opens the host's database connection, lends it to the module's database object and fills the
 * session table the module reads. The scope object owns the handle from opening to closing. The
 * other users only attach to that handle and detach again, so they have to finish before the scope
 * ends.
 */
#include "host_database.h"

#include <QCoreApplication>
#include <QDir>

#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"
#include "zemor/host/schema.h"
#include "zemor/host/server_routines.h"

namespace zemor::host {

namespace {

const QString kPrefix = QStringLiteral("*BDE*");
const QString kHostDatabase = QStringLiteral("Host_Base");

}  // namespace

QString defaultDatabaseUrl()
{
    // With the program in /opt/z/bin this gives "sqlite:/opt/z/demo-db".
    return QStringLiteral("sqlite:") +
           QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../demo-db"));
}

ConexaoHost::ConexaoHost(const QString& url)
{
    host::installServerRoutines();
    db::Session& session = db::Session::defaultSession();
    handle_ = session.openConnection(url);
    // A constructor that throws gets no destructor call, so a refused schema has to close the
    // connection here.
    try {
        requireHostSchema(*session.connectionFor(handle_));
    } catch (...) {
        session.closeConnection(handle_);
        throw;
    }
}

ConexaoHost::~ConexaoHost()
{
    // The borrowed handle is released before the connection under it is closed; the pointer is
    // null when entregaAoModulo was not called.
    if (bancoDoModulo_) bancoDoModulo_->detachHandle();
    bancoDoModulo_.reset();
    db::Session::defaultSession().closeConnection(handle_);
}

void ConexaoHost::entregaAoModulo()
{
    bancoDoModulo_ = std::make_unique<db::Database>(db::moduleDatabaseName(), &db::Session::defaultSession());
    bancoDoModulo_->attachHandle(handle_);
}

void writeSessionParameters(std::uint32_t handle, const std::vector<std::pair<QString, QString>>& parameters)
{
    if (parameters.empty()) return;
    // The queries below name their database by kHostDatabase, so this object has to outlive them.
    db::Database database(kHostDatabase, &db::Session::defaultSession());
    database.attachHandle(handle);
    int order = 0;
    for (const auto& [name, value] : parameters) {
        // "LANGUAGE" is stored as "*BDE*LANGUAGE"; a name that already has the prefix stays as
        // given.
        const QString rowName = name.startsWith(kPrefix) ? name : kPrefix + name;
        // Deleting first leaves one row per name. For A, B, A the second A replaces the first, and
        // the rows end as B with 2 and A with 3.
        db::Query remove(kHostDatabase);
        remove.setSql(QStringLiteral("DELETE FROM zemor.zemor_session WHERE name = :name"));
        remove.bindText(QStringLiteral("name"), rowName);
        remove.execute();

        db::Query insert(kHostDatabase);
        insert.setSql(
            QStringLiteral("INSERT INTO zemor.zemor_session (name, c_value, n_value) VALUES (:name, :valor, :ordem)"));
        insert.bindText(QStringLiteral("name"), rowName);
        insert.bindText(QStringLiteral("valor"), value);
        insert.bindInt(QStringLiteral("ordem"), ++order);
        insert.execute();
    }
    database.detachHandle();
}

}  // namespace zemor::host
