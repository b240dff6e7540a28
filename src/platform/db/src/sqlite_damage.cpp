/*
 * Tells damage and read-only refusals apart from other SQLite errors, and finds the files
 * concerned. The error tests look at the result code first and fall back on the message text. The
 * file searches walk the names from sqliteSchemas and ask the open handle about each, skipping
 * those with no file behind them.
 */
#include "sqlite_damage.h"

#include <sqlite3.h>

#include "zemor/db/engine.h"

namespace zemor::db {

namespace {

// True when the schema's file reads and passes the check's first test.
bool passesQuickCheck(sqlite3* handle, const QString& schema)
{
    // The schema is a checked identifier (setSqliteSchemas).
    const QByteArray sql = QStringLiteral("PRAGMA \"%1\".quick_check(1)").arg(schema).toUtf8();
    sqlite3_stmt* statement = nullptr;
    // The order matters: the column may be read only once a row has been fetched. A damaged file
    // can fail at any of the three steps.
    bool ok = sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_ROW &&
              qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok") == 0;
    // Finalizing a null statement does nothing, so a failed prepare needs no branch of its own.
    sqlite3_finalize(statement);
    return ok;
}

}  // namespace

bool isSqliteDamage(const QSqlError& error)
{
    bool numeric = false;
    // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    if (numeric && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)) return true;
    const QString text = error.databaseText();
    return text.contains(QLatin1String("disk image is malformed")) || text.contains(QLatin1String("not a database"));
}

bool isSqliteReadOnly(const QSqlError& error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    return (numeric && code == SQLITE_READONLY) || error.databaseText().contains(QLatin1String("readonly database"));
}

QStringList readOnlySqliteFiles(sqlite3* handle)
{
    QStringList files;
    for (const QString& schema : sqliteSchemas()) {
        const QByteArray name = schema.toUtf8();
        const char* file = sqlite3_db_filename(handle, name.constData());
        if (file == nullptr || *file == '\0') continue;
        // Compared with 1 because the call gives -1, also true in a condition, for a name that is
        // not attached.
        if (sqlite3_db_readonly(handle, name.constData()) == 1) files << QString::fromUtf8(file);
    }
    return files;
}

QStringList damagedSqliteFiles(sqlite3* handle)
{
    QStringList files;
    for (const QString& schema : sqliteSchemas()) {
        const char* file = sqlite3_db_filename(handle, schema.toUtf8().constData());
        if (file == nullptr || *file == '\0') continue;  // not attached, or in memory
        if (!passesQuickCheck(handle, schema)) files << QString::fromUtf8(file);
    }
    return files;
}

}  // namespace zemor::db
