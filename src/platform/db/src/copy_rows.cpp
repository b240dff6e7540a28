/*
 * Writes a batch of rows to one table: through a single COPY on PostgreSQL, through one prepared
 * INSERT run once per row otherwise. copyRows checks the row widths and picks the route. The COPY
 * route bypasses QSqlQuery and drives libpq on the native handle taken from the Qt driver, so it
 * must itself read the pending results, on success and on failure, before the connection can take
 * another statement.
 */
#include "zemor/db/copy_rows.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include "errors.h"
#include "libpq_tardia.h"
#include "zemor/db/connection.h"
#include "zemor/db/error.h"

namespace zemor::db {

namespace {

PGconn* postgresHandle(const Connection& connection)
{
    const QVariant handle = connection.qt().driver()->handle();
    // The driver names libpq's type by its struct tag.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        throw DbError(QStringLiteral("O driver PostgreSQL não entregou o handle da conexão"));
    // constData() points at the stored pointer, not at the connection, hence the extra
    // dereference. The driver still owns the connection, so callers must not close it.
    return *static_cast<PGconn* const*>(handle.constData());
}

// Call this before clearing the result, which owns the text; the returned QString is a copy. A
// null result falls back to the connection's message.
QString serverMessage(PGconn* conn, const PGresult* result)
{
    const char* text = result ? libpq().resultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (text == nullptr || *text == '\0') text = libpq().errorMessage(conn);
    return QString::fromUtf8(text).simplified();
}

// COPY's text format: backslash, tab, newline and carriage return escaped; \N is NULL.
void appendField(QByteArray& line, const QVariant& value)
{
    if (value.isNull()) {
        line += "\\N";
        return;
    }
    // Going byte by byte is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and match no case here. An empty string adds nothing, which keeps it distinct from
    // NULL.
    for (const char c : value.toString().toUtf8()) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c;
        }
    }
}

// Reads every result of the statement; the first failure wins.
void finish(PGconn* conn)
{
    QString failure;
    // Reading goes on after a failure, because libpq refuses a new command until getResult has
    // returned null.
    while (PGresult* result = libpq().getResult(conn)) {
        if (libpq().resultStatus(result) != PGRES_COMMAND_OK && failure.isEmpty())
            failure = serverMessage(conn, result);
        libpq().clear(result);
    }
    if (!failure.isEmpty()) throw DbError(failure);
}

void copyPostgres(Connection& connection, const QString& table, const QStringList& columns,
                  const QList<QVariantList>& rows)
{
    PGconn* conn = postgresHandle(connection);
    const QByteArray statement =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QLatin1String(", "))).toUtf8();
    PGresult* start = libpq().exec(conn, statement.constData());
    if (libpq().resultStatus(start) != PGRES_COPY_IN) {
        const QString message = serverMessage(conn, start);
        libpq().clear(start);
        finish(conn);
        throw DbError(message);
    }
    libpq().clear(start);

    // The whole batch is built in memory first: a row holding 1 and NULL becomes 1, a tab, \N and
    // a newline.
    QByteArray data;
    for (const QVariantList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0) data += '\t';
            appendField(data, row[i]);
        }
        data += '\n';
    }
    const bool sent = libpq().putCopyData(conn, data.constData(), int(data.size())) == 1;
    // An abandoned COPY writes nothing; the server says why.
    if (libpq().putCopyEnd(conn, sent ? nullptr : "envio interrompido") != 1) {
        const QString message = QString::fromUtf8(libpq().errorMessage(conn)).simplified();
        finish(conn);
        throw DbError(message);
    }
    // A successful putCopyEnd only means the end was sent; rejected rows, such as a duplicate key,
    // show up in the results read here.
    finish(conn);
}

void insertSqlite(Connection& connection, const QString& table, const QStringList& columns,
                  const QList<QVariantList>& rows)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery insert(connection.qt());
    if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", ")))))
        connection.fail(insert.lastError());
    for (const QVariantList& row : rows) {
        // Positions count from 0. The statement is reused, so each row must rebind every
        // placeholder, which the width check in copyRows ensures.
        for (qsizetype i = 0; i < row.size(); ++i) insert.bindValue(int(i), row[i]);
        if (!insert.exec()) connection.fail(insert.lastError());
    }
}

}  // namespace

void copyRows(Connection& connection, const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    // All rows are checked before the first is written, so a wrong width in the last one still
    // leaves the table untouched.
    for (const QVariantList& row : rows)
        if (row.size() != columns.size())
            throw DbError(QStringLiteral("Linha com %1 valores para %2 colunas em %3")
                              .arg(row.size())
                              .arg(columns.size())
                              .arg(table));
    if (rows.isEmpty()) return;
    if (connection.engine() == Engine::PostgreSQL)
        copyPostgres(connection, table, columns, rows);
    else
        insertSqlite(connection, table, columns, rows);
}

}  // namespace zemor::db
