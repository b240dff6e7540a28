/*
 * Groups connections and databases into sessions. Each session keeps its own map from handle to
 * connection, while the counter and the owner map are shared by every session. Opening a
 * connection writes both maps, and closing it or destroying the session clears both. That pairing
 * lets a failed lookup tell a handle of another session from one that nobody holds.
 */
#include "zemor/db/session.h"

#include <map>
#include <vector>

#include "database_impl.h"
#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/error.h"

namespace zemor::db {

namespace {

// Handles are unique across sessions, so that a handle of one session can be
// told apart from an unknown one.
std::uint32_t nextHandle = 1;
std::map<std::uint32_t, const Session*>& handleOwners()
{
    static std::map<std::uint32_t, const Session*> owners;
    return owners;
}

}  // namespace

struct Session::Impl {
    QString name;
    std::map<std::uint32_t, std::shared_ptr<Connection>> connections;
    std::vector<Database*> databases;
};

Session::Session(QString name) : d(std::make_unique<Impl>())
{
    d->name = std::move(name);
}

Session::~Session()
{
    // Runs over a copy of the list, so a call that led back to unregisterDatabase could not upset
    // the loop.
    for (Database* db : std::vector<Database*>(d->databases)) db->d->forgetSession();
    // The owner map holds raw pointers, so entries left behind would point at a destroyed session.
    for (const auto& entry : d->connections) handleOwners().erase(entry.first);
}

Session& Session::defaultSession()
{
    // Never destroyed: databases and connections may outlive static destruction
    // order (QtSql's own registry goes away at exit).
    static Session* session = new Session(QStringLiteral("Default"));
    return *session;
}

const QString& Session::name() const
{
    return d->name;
}

std::uint32_t Session::openConnection(const QString& url)
{
    // Built before a handle is taken: if the constructor throws, no number is used up and neither
    // map has an entry.
    auto connection = std::make_shared<Connection>(url);
    const std::uint32_t handle = nextHandle++;
    d->connections.emplace(handle, std::move(connection));
    handleOwners().emplace(handle, this);
    return handle;
}

void Session::closeConnection(std::uint32_t handle)
{
    connectionFor(handle);  // refuses foreign and unknown handles
    // Drops only the session's share. A caller still holding the shared_ptr from connectionFor
    // keeps the connection alive.
    d->connections.erase(handle);
    handleOwners().erase(handle);
}

std::shared_ptr<Connection> Session::connectionFor(std::uint32_t handle) const
{
    const auto own = d->connections.find(handle);
    if (own != d->connections.end()) return own->second;
    const auto owner = handleOwners().find(handle);
    if (owner != handleOwners().end())
        throw DbError(QStringLiteral("O handle %1 pertence a outra sessão (\"%2\"), não à sessão \"%3\"")
                          .arg(handle)
                          .arg(owner->second->name(), d->name));
    throw DbError(QStringLiteral("Handle de banco de dados desconhecido: %1").arg(handle));
}

Database* Session::findDatabase(const QString& name) const
{
    // Names match whatever their case, so "Caixa" and "CAIXA" cannot both be registered.
    for (Database* db : d->databases) {
        if (db->databaseName().compare(name, Qt::CaseInsensitive) == 0) return db;
    }
    return nullptr;
}

Database& Session::database(const QString& name) const
{
    if (Database* db = findDatabase(name)) return *db;
    throw DbError(QStringLiteral("Banco de dados \"%1\" não encontrado na sessão \"%2\"").arg(name, d->name));
}

void Session::registerDatabase(Database* db)
{
    if (findDatabase(db->databaseName()))
        throw DbError(
            QStringLiteral("Já existe um banco de dados \"%1\" na sessão \"%2\"").arg(db->databaseName(), d->name));
    // The session stores the pointer without owning the database.
    d->databases.push_back(db);
}

void Session::unregisterDatabase(Database* db)
{
    std::erase(d->databases, db);
}

}  // namespace zemor::db
