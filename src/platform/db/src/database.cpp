/*
 * Manages a component's single current connection, which comes either from opening the URL in its
 * parameters or from a handle that the session resolves; a nonzero handle marks the second case.
 * connection() opens on first use. Closing, detaching, attaching another handle and destruction
 * all end in dropConnection, which releases the registered queries before letting go of the
 * connection.
 */
#include "zemor/db/database.h"

#include "connection_url.h"
#include "database_impl.h"
#include "zemor/db/connection.h"
#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/db/session.h"

namespace zemor::db {

void Database::Impl::releaseQueries()
{
    // Loops over a copy, so a query may unregister itself while being unprepared without
    // invalidating the iteration.
    for (Query* query : std::vector<Query*>(queries)) query->unprepare();
    queries.clear();
}

void Database::Impl::dropConnection()
{
    // Must come before the reset: the queries' statements still need the connection they were
    // prepared on.
    releaseQueries();
    connection.reset();
    handle = 0;
}

void Database::Impl::forgetSession()
{
    dropConnection();
    session = nullptr;
}

Database::Database(const QString& name, Session* session, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    d->owner = this;
    d->name = name;
    d->session = session ? session : &Session::defaultSession();
    d->session->registerDatabase(this);
}

Database::~Database()
{
    d->dropConnection();
    // The session is null here if it was destroyed first and forgetSession ran.
    if (d->session) d->session->unregisterDatabase(this);
}

const QString& Database::databaseName() const
{
    return d->name;
}

Session& Database::session() const
{
    if (!d->session) throw DbError(QStringLiteral("A sessão do banco de dados \"%1\" já foi encerrada").arg(d->name));
    return *d->session;
}

QStringList Database::params() const
{
    return d->params;
}

void Database::setParams(const QStringList& lines)
{
    if (handleAttached())
        throw DbError(
            QStringLiteral("Os parâmetros do banco de dados \"%1\" não podem ser alterados com um handle anexado")
                .arg(d->name));
    d->params = lines;
}

QString Database::param(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (const QString& line : d->params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        // The first matching line wins, and only its first '=' separates: "user name = a=b" yields
        // " a=b", with the leading space kept.
        if (line.left(eq).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
    }
    return {};
}

void Database::attachHandle(std::uint32_t handle)
{
    // Looked up first, so that a refused handle leaves the component as it was.
    std::shared_ptr<Connection> connection = session().connectionFor(handle);
    d->dropConnection();
    d->connection = std::move(connection);
    d->handle = handle;
}

void Database::detachHandle()
{
    // A connection made by open() has handle 0 and stays open here; close() ends either kind.
    if (handleAttached()) d->dropConnection();
}

bool Database::handleAttached() const
{
    return d->handle != 0;
}

void Database::open()
{
    if (connected()) return;
    const QString server = param(QStringLiteral("SERVER NAME")).trimmed();
    if (server.isEmpty())
        throw DbError(
            QStringLiteral("O banco de dados \"%1\" não tem o parâmetro SERVER NAME para conectar").arg(d->name));
    // The password is passed untrimmed, since spaces may be part of it.
    const QString url =
        urlWithCredentials(server, param(QStringLiteral("USER NAME")).trimmed(), param(QStringLiteral("PASSWORD")));
    d->connection = std::make_shared<Connection>(url);
    if (afterConnect) {
        try {
            // The connection is already set, so the hook can call connection() without opening
            // again. If it throws, the connection is dropped and a later open() starts afresh.
            afterConnect(*this);
        } catch (...) {
            d->dropConnection();
            throw;
        }
    }
}

void Database::close()
{
    d->dropConnection();
}

bool Database::connected() const
{
    return d->connection != nullptr;
}

Connection& Database::connection()
{
    if (!d->connection) open();
    return *d->connection;
}

Engine Database::engine()
{
    return connection().engine();
}

void Database::closeDataSets()
{
    for (Query* query : std::vector<Query*>(d->queries)) query->close();
}

void Database::registerQuery(Query* q)
{
    // Registering twice keeps one entry, so closeDataSets closes each query once.
    if (std::find(d->queries.begin(), d->queries.end(), q) == d->queries.end()) d->queries.push_back(q);
}

void Database::unregisterQuery(Query* q)
{
    std::erase(d->queries, q);
}

}  // namespace zemor::db
