/*
 * Prepares database connections for the host's routines and creates the server objects, on SQLite
 * or PostgreSQL. The engine is told apart by sqliteHandle(): with a handle, the connection gets
 * the C++ functions, the dual view and a clearing of stale rows; without one, a DO block does the
 * clearing. The clearing skips tables that do not exist yet, so createServerObjects runs its
 * script first and prepares the connection afterwards.
 */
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

// Prepares the call without running it: SQLite resolves function names while preparing, so an
// unknown function fails here. registerSqliteRoutines adds zemor_usuario after the other scalar
// functions, so finding it means those are present too. On failure probe stays null, which
// sqlite3_finalize accepts.
bool routinesRegistered(sqlite3* db)
{
    sqlite3_stmt* probe = nullptr;
    const int rc = sqlite3_prepare_v2(db, "SELECT zemor_usuario()", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    return rc == SQLITE_OK;
}

// Tables whose rows belong to one connection (the key table, the session rows,
// the recorded inconsistencies): schema and table behind each view.
struct PrivateTable {
    const char* schema;
    const char* table;
};
constexpr PrivateTable kPrivateTables[] = {
    {"zemor", "clausula_in_linhas"},
    {"zemor", "zemor_session_linhas"},
    {"zemor_fis", "inconsistencia_contabilizacao_linhas"},
};

bool sqliteHasTable(sqlite3* db, const PrivateTable& t)
{
    // The schema is looked up first because the second query names it directly and would fail to
    // prepare, and so throw, if it were not attached.
    const QByteArray attachedSql = QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = '%1'")
                                       .arg(QString::fromLatin1(t.schema))
                                       .toUtf8();
    SqliteStatement attached(db, attachedSql.constData());
    if (!attached.step() || attached.integer(0) == 0) return false;
    const QByteArray tableSql =
        QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type = 'table' AND name = '%2'")
            .arg(QString::fromLatin1(t.schema), QString::fromLatin1(t.table))
            .toUtf8();
    SqliteStatement table(db, tableSql.constData());
    return table.step() && table.integer(0) > 0;
}

// Rows of processes that have ended belong to nobody, and an ended process's
// id may come back with a new one.
void clearStaleRows(sqlite3* db, const PrivateTable& t)
{
    if (!sqliteHasTable(db, t)) return;
    const QString name = QStringLiteral("%1.%2").arg(QString::fromLatin1(t.schema), QString::fromLatin1(t.table));
    std::vector<qlonglong> ended;
    {
        // The high 32 bits of id_conexao hold the process id, so dividing by 2^32 recovers it:
        // 5299989643271 is process 1234, connection 7. The inner block finalizes this reader
        // before the deletes below touch the same table.
        const QByteArray ownersSql =
            QStringLiteral("SELECT DISTINCT id_conexao / 4294967296 FROM %1").arg(name).toUtf8();
        SqliteStatement owners(db, ownersSql.constData());
        while (owners.step()) {
            const qlonglong pid = owners.integer(0);
            // Signal 0 delivers nothing and only tests whether the process exists. ESRCH alone
            // counts as ended: a permission error means the process is alive under another user,
            // and its rows must stay.
            if (pid == getpid() || (kill(pid_t(pid), 0) != 0 && errno == ESRCH)) ended.push_back(pid);
        }
    }
    for (qlonglong pid : ended) {
        // For this process only the current connection's rows go, as its other connections may
        // still be using theirs. This calls zemor_id_conexao(), so the routines must be registered
        // before the clearing.
        const QString sql =
            pid == getpid() ? QStringLiteral("DELETE FROM %1 WHERE id_conexao = zemor_id_conexao()").arg(name)
                            : QStringLiteral("DELETE FROM %1 WHERE id_conexao / 4294967296 = %2").arg(name).arg(pid);
        sqliteExecute(db, sql.toUtf8().constData());
    }
}

void prepareSqlite(sqlite3* db, qlonglong connectionId)
{
    try {
        // Registering again would replace the connection's state with an empty one, losing its
        // company and role; the probe avoids that when the preparation is repeated.
        if (!routinesRegistered(db)) registerSqliteRoutines(db, connectionId);
        sqliteExecute(db, "CREATE TEMP VIEW IF NOT EXISTS dual AS SELECT 'X' AS dummy");
        for (const PrivateTable& t : kPrivateTables) clearStaleRows(db, t);
    } catch (const SqliteFailure& e) {
        throw db::DbError(QString::fromUtf8(e.what()));
    }
}

// A backend pid is reused by later connections: rows under this pid, and rows
// of backends that no longer exist, belong to nobody.
constexpr const char kClearStaleRowsPostgres[] = R"sql(
DO $$
DECLARE
  t TEXT;
BEGIN
  FOREACH t IN ARRAY ARRAY['zemor.clausula_in_linhas', 'zemor.zemor_session_linhas',
                           'zemor_fis.inconsistencia_contabilizacao_linhas'] LOOP
    IF to_regclass(t) IS NOT NULL THEN
      EXECUTE format('DELETE FROM %s WHERE pid = pg_backend_pid()'
                     ' OR pid NOT IN (SELECT a.pid FROM pg_stat_activity a)', t);
    END IF;
  END LOOP;
END
$$)sql";

QString fill(QString text)
{
    // The shared query uses named parameters, which become function parameter names here: ":mes"
    // turns into "p_mes". The pattern would also hit a cast, making "::text" into ":p_text", so
    // that query must not contain one.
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
        connection.exec(QString::fromUtf8(kClearStaleRowsPostgres));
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
