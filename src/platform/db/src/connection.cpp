#include "zemor/db/connection.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

#include <atomic>
#include <vector>

#include "connection_url.h"
#include "dialect_sqlite.h"
#include "postgres_quiet.h"
#include "sqlite_damage.h"
#include "errors.h"
#include "zemor/db/error.h"
#include "zemor/db/session.h"

namespace zemor::db {

namespace {

std::atomic<qlonglong> nextConnectionId{1};

std::vector<ConnectionInitHook>& initHooks()
{
    static std::vector<ConnectionInitHook> hooks;
    return hooks;
}

void runStatement(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(db);
    if (!query.prepare(sql)) throwSqlError(query.lastError());
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec()) throwSqlError(query.lastError());
}

void attachSqliteSchemas(QSqlDatabase& db, const SqliteTarget& target)
{
    if (!target.memory) {
        QDir folder(target.folder);
        if (!folder.exists()) {
            if (!target.create)
                throw DbError(
                    QStringLiteral("Pasta do banco de dados SQLite não encontrada: %1").arg(folder.absolutePath()));
            if (!QDir().mkpath(folder.absolutePath()))
                throw DbError(QStringLiteral("Não foi possível criar a pasta do banco de dados SQLite: %1")
                                  .arg(folder.absolutePath()));
        }
    }
    for (const QString& schema : sqliteSchemas()) {
        QString file;
        if (target.memory) {
            file = QStringLiteral("file:zemor_%1_%2?mode=memory&cache=shared").arg(target.memoryName, schema);
        } else {
            file = QDir(target.folder).absoluteFilePath(schema + QStringLiteral(".sqlite"));
            if (!target.create && !QFileInfo::exists(file))
                throw DbError(QStringLiteral("Arquivo do esquema %1 não encontrado: %2").arg(schema, file));
        }
        // The schema name is a checked identifier; the path is bound.
        try {
            runStatement(db, QStringLiteral("attach database ? as \"%1\"").arg(schema), {file});
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("%1 (arquivo %2)").arg(e.message(), file));
        }
    }
}

// PostgreSQL converts local times by the session's zone: make it ours.
void setPostgresTimeZone(QSqlDatabase& db)
{
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    if (!zone.isEmpty()) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select set_config('TimeZone', ?, false)"));
        query.addBindValue(QString::fromUtf8(zone));
        if (query.exec()) return;
    }
    // A zone the server does not know by name: keep at least today's offset.
    const int offset = QDateTime::currentDateTime().offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    runStatement(db, QStringLiteral("set time zone interval '%1%2:%3' hour to minute")
                         .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                         .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                         .arg(minutes % 60, 2, 10, QLatin1Char('0')));
}

}  // namespace

void addConnectionInitHook(ConnectionInitHook hook)
{
    initHooks().push_back(std::move(hook));
}

Connection::Connection(const QString& url)
    : engine_(ConnectionUrl::engineOf(url)), url_(urlWithoutPassword(url)), id_(nextConnectionId++)
{
    qtName_ = QStringLiteral("zemor_dbe_%1").arg(id_);
    try {
        if (engine_ == Engine::SQLite) {
            const SqliteTarget target = parseSqliteUrl(url);
            configureSqliteLibrary();
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), qtName_);
            db.setDatabaseName(QStringLiteral(":memory:"));
            db.setConnectOptions(target.memory ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_URI")
                                               : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            if (!db.open()) throwSqlError(db.lastError());
            attachSqliteSchemas(db, target);
            sqlite3* handle = sqliteHandle();
            if (!handle) throw DbError(QStringLiteral("O driver SQLite não entregou o handle da conexão"));
            registerSqliteFunctions(handle, id_);
        } else {
            const PostgresTarget target = parsePostgresUrl(url);
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), qtName_);
            db.setHostName(target.host);
            if (target.port > 0) db.setPort(target.port);
            db.setUserName(target.user);
            db.setPassword(target.password);
            db.setDatabaseName(target.database);
            db.setConnectOptions(target.options);
            if (!db.open()) throwSqlError(db.lastError());
            quietPostgresConnection(*this);
            setPostgresTimeZone(db);
        }
        for (const ConnectionInitHook& hook : initHooks()) hook(*this);
    } catch (...) {
        {
            QSqlDatabase db = QSqlDatabase::database(qtName_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(qtName_);
        throw;
    }
}

Connection::~Connection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(qtName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(qtName_);
}

Engine Connection::engine() const
{
    return engine_;
}

const QString& Connection::url() const
{
    return url_;
}

qlonglong Connection::connectionId() const
{
    return id_;
}

QSqlDatabase Connection::qt() const
{
    return QSqlDatabase::database(qtName_, false);
}

sqlite3* Connection::sqliteHandle() const
{
    if (engine_ != Engine::SQLite) return nullptr;
    const QVariant handle = qt().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

void Connection::exec(const QString& sql)
{
    QSqlQuery query(qt());
    if (!query.exec(sql)) fail(query.lastError());
}

void Connection::begin()
{
    QSqlDatabase db = qt();
    if (!db.transaction()) fail(db.lastError());
}

void Connection::commit()
{
    QSqlDatabase db = qt();
    if (!db.commit()) fail(db.lastError());
}

void Connection::rollback()
{
    QSqlDatabase db = qt();
    if (!db.rollback()) fail(db.lastError());
}

void Connection::fail(const QSqlError& error) const
{
    QString message = engineMessage(error);
    if (sqlite3* handle = sqliteHandle(); handle && isSqliteReadOnly(error)) {
        // The engine's words say nothing of why a report would write at all.
        const QStringList files = readOnlySqliteFiles(handle);
        message += QStringLiteral(" (%1): uma execução do relatório grava a lista de ordens e tabelas temporárias e "
                                  "precisa de permissão de escrita no banco de dados.")
                       .arg(files.isEmpty() ? QStringLiteral("banco de dados %1 somente para leitura").arg(url_)
                                            : QStringLiteral("somente para leitura: %1")
                                                  .arg(files.join(QLatin1String(", "))));
    } else if (sqlite3* handle = sqliteHandle(); handle && isSqliteDamage(error)) {
        // SQLite does not say which attached file it could not read.
        const QStringList files = damagedSqliteFiles(handle);
        message += files.isEmpty() ? QStringLiteral(" (banco de dados %1)").arg(url_)
                                   : QStringLiteral(" (arquivo %1)").arg(files.join(QLatin1String(", ")));
    }
    throw DbError(message);
}

}  // namespace zemor::db
