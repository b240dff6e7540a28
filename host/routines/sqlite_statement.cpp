/*
 * Wraps one prepared SQLite statement, turning errors into SqliteFailure and finalizing the
 * statement on destruction. A caller constructs it, binds parameters if there are any, then steps
 * until false, reading columns only while a row is current.
 */
#include "sqlite_statement.h"

#include <sqlite3.h>

namespace zemor::host {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db)
{
    // The destructor does not run when a constructor throws, but nothing leaks: a failed prepare
    // leaves stmt_ null.
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) fail();
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(stmt_);
}

void SqliteStatement::bind(const char* name, sqlite3_value* value)
{
    const int index = sqlite3_bind_parameter_index(stmt_, name);
    // Parameter indexes start at 1; 0 means that the statement has no such name.
    if (index == 0) throw SqliteFailure(std::string("parâmetro desconhecido: ") + name);
    if (sqlite3_bind_value(stmt_, index, value) != SQLITE_OK) fail();
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail();
}

int SqliteStatement::changes() const
{
    return sqlite3_changes(db_);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

qlonglong SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::number(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

QString SqliteStatement::text(int column) const
{
    // Text is fetched before its byte count, as in textArgument; NULL becomes a null QString.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_, column)) : QString();
}

void SqliteStatement::fail() const
{
    throw SqliteFailure(sqlite3_errmsg(db_));
}

// Subtracts the connection's running totals: 40 before and 43 after gives 3.
int sqliteExecute(sqlite3* db, const char* sql)
{
    // Rows a view's triggers change count too: sqlite3_changes() leaves them out.
    const sqlite3_int64 before = sqlite3_total_changes64(db);
    SqliteStatement statement(db, sql);
    while (statement.step()) {}
    return int(sqlite3_total_changes64(db) - before);
}

}  // namespace zemor::host
