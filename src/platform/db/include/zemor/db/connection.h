#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include "zemor/db/engine.h"

struct sqlite3;

namespace zemor::db {

// One open connection to one engine. Owned by a Session (host handles) or by a
// Database that connected by itself.
class Connection {
public:
    Connection(const QString& url);  // opens; throws DbError
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Engine engine() const;
    const QString& url() const;
    QSqlDatabase qt() const;
    sqlite3* sqliteHandle() const;   // nullptr on PostgreSQL
    qlonglong connectionId() const;  // process-unique; zemor_connection_id() on SQLite

    // Runs one statement without parameters (DDL, set-up); throws DbError.
    void exec(const QString& sql);

    void begin();
    void commit();
    void rollback();

    // Throws a failure of this connection as DbError: the engine's message on
    // one line; for a damaged SQLite file, naming the file.
    [[noreturn]] void fail(const QSqlError& error) const;

private:
    Engine engine_;
    QString url_;
    QString qtName_;
    qlonglong id_ = 0;
};

}  // namespace zemor::db
