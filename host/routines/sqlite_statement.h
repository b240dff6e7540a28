#pragma once

#include <QString>
#include <QVariant>

#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace zemor::host {

// A failure of a statement that a routine runs on its own connection; the
// routine hands the text back to SQLite as its error.
class SqliteFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A statement run from inside an SQLite function on the calling connection.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds a value to a named parameter (":name") the statement has.
    void bind(const char* name, sqlite3_value* value);
    bool step();  // true while a row is current
    int changes() const;
    bool isNull(int column) const;
    qlonglong integer(int column) const;
    double number(int column) const;
    QString text(int column) const;

private:
    [[noreturn]] void fail() const;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs a statement without rows and returns the rows it changed, those changed
// by the triggers it fired included.
int sqliteExecute(sqlite3* db, const char* sql);

}  // namespace zemor::host
