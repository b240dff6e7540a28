#pragma once

#include <QString>

namespace zemor::db {

struct SqliteTarget {
    bool memory = false;  // "sqlite::memory:<name>"
    QString folder;       // one file per schema
    QString memoryName;
    bool create = false;  // "?create=1": make the folder and the schema files
};

struct PostgresTarget {
    QString host;
    int port = -1;
    QString user;
    QString password;
    QString database;
    QString options;  // further URL query items as libpq connect options, connect_timeout always among them
};

// Without connect_timeout in the URL, a server that accepts the connection and
// never answers would hang the caller for ever.
constexpr int kDefaultConnectTimeoutSeconds = 10;

// Each URL is read once, strictly: what cannot be read is an error, never dropped.
SqliteTarget parseSqliteUrl(const QString& url);      // throws DbError
PostgresTarget parsePostgresUrl(const QString& url);  // throws DbError

// The URL as it may be shown, for any scheme and whether or not it parses:
// the password of the user part and the value of every option that names a
// password (password=, sslpassword=, ...) removed.
QString urlWithoutPassword(const QString& url);

// A PostgreSQL URL with user and password replaced where given; SQLite URLs
// unchanged. Throws DbError for a PostgreSQL URL that does not parse.
QString urlWithCredentials(const QString& url, const QString& user, const QString& password);

}  // namespace zemor::db
