#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <sqlite3.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include "routine_sql.h"
#include "sqlite_routines.h"
#include "sqlite_statement.h"
#include "zemor/db/connection.h"
#include "zemor/db/error.h"
#include "zemor/db/session.h"
#include "zemor/host/server_routines.h"
#include "zemor/host/sql_script.h"

namespace zemor::host {

namespace {

bool routinesRegistered(sqlite3* db)
{
    sqlite3_stmt* probe = nullptr;
    const int rc = sqlite3_prepare_v2(db, "SELECT zemor_usuario()", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    return rc == SQLITE_OK;
}

bool sqliteHasKeyTable(sqlite3* db)
{
    SqliteStatement attached(db, "SELECT count(*) FROM pragma_database_list WHERE name = 'zemor'");
    if (!attached.step() || attached.integer(0) == 0) return false;
    SqliteStatement table(
        db, "SELECT count(*) FROM zemor.sqlite_master WHERE type = 'table' AND name = 'clausula_in_linhas'");
    return table.step() && table.integer(0) > 0;
}

// Key-table rows of processes that have ended belong to nobody, and an ended
// process's id may come back with a new one.
void clearStaleKeyRows(sqlite3* db)
{
    if (!sqliteHasKeyTable(db)) return;
    std::vector<qlonglong> ended;
    {
        SqliteStatement owners(db, "SELECT DISTINCT id_conexao / 4294967296 FROM zemor.clausula_in_linhas");
        while (owners.step()) {
            const qlonglong pid = owners.integer(0);
            if (pid == getpid() || (kill(pid_t(pid), 0) != 0 && errno == ESRCH)) ended.push_back(pid);
        }
    }
    for (qlonglong pid : ended) {
        if (pid == getpid()) {
            sqliteExecute(db, "DELETE FROM zemor.clausula_in_linhas WHERE id_conexao = zemor_id_conexao()");
        } else {
            const QByteArray sql =
                QStringLiteral("DELETE FROM zemor.clausula_in_linhas WHERE id_conexao / 4294967296 = %1")
                    .arg(pid)
                    .toUtf8();
            sqliteExecute(db, sql.constData());
        }
    }
}

void prepareSqlite(sqlite3* db, qlonglong connectionId)
{
    try {
        if (!routinesRegistered(db)) registerSqliteRoutines(db, connectionId);
        sqliteExecute(db, "CREATE TEMP VIEW IF NOT EXISTS dual AS SELECT 'X' AS dummy");
        clearStaleKeyRows(db);
    } catch (const SqliteFailure& e) {
        throw db::DbError(QString::fromUtf8(e.what()));
    }
}

// A backend pid is reused by later connections: rows under this pid, and rows
// of backends that no longer exist, belong to nobody.
constexpr const char kClearStaleKeyRowsPostgres[] = R"sql(
DO $$
BEGIN
  IF to_regclass('zemor.clausula_in_linhas') IS NOT NULL THEN
    DELETE FROM zemor.clausula_in_linhas
     WHERE pid = pg_backend_pid()
        OR pid NOT IN (SELECT a.pid FROM pg_stat_activity a);
  END IF;
END
$$)sql";

QString fill(QString text)
{
    QString metaPonderada = QString::fromUtf8(sql::meta_ponderada).trimmed();
    metaPonderada.replace(QRegularExpression(QStringLiteral(":([a-z_]+)")), QStringLiteral("p_\\1"));
    text.replace(QLatin1String("{{META_PONDERADA}}"), metaPonderada);
    text.replace(QLatin1String("{{GRAVA_INCONSISTENCIA}}"), QString::fromUtf8(sql::grava_inconsistencia).trimmed());
    text.replace(QLatin1String("{{ZERA_INCONSISTENCIA}}"), QString::fromUtf8(sql::zera_inconsistencia).trimmed());
    return text;
}

}  // namespace

void prepareConnection(db::Connection& connection)
{
    if (sqlite3* handle = connection.sqliteHandle())
        prepareSqlite(handle, connection.connectionId());
    else
        connection.exec(QString::fromUtf8(kClearStaleKeyRowsPostgres));
}

void installServerRoutines()
{
    static std::once_flag once;
    std::call_once(once, [] { db::addConnectionInitHook([](db::Connection& c) { prepareConnection(c); }); });
}

void createServerObjects(db::Connection& connection)
{
    if (connection.sqliteHandle()) {
        runSqlScript(connection, QString::fromUtf8(sql::sqlite));
    } else {
        runSqlScript(connection, fill(QString::fromUtf8(sql::postgresql)));
    }
    prepareConnection(connection);
}

}  // namespace zemor::host
