#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zemor::db {

class Connection;

// Writes rows into a table outside the statement text.
//
// PostgreSQL: one `COPY table (columns) FROM STDIN`; the rows travel as COPY
// data, which the server's statement log never records, whatever its
// settings, so secrets (keys, proofs) can travel this way. It is also one round
// trip for any number of rows. SQLite: one prepared INSERT run per row, with
// bound values (no server, no log).
//
// Table and column names are program text, never user input; values are
// sent as text (NULL for a null QVariant) and typed by their columns. Runs
// inside the connection's current transaction, if any. Throws DbError with the
// engine's message; the rows are then not written (COPY is one statement).
void copyRows(Connection& connection, const QString& table, const QStringList& columns,
              const QList<QVariantList>& rows);

}  // namespace zemor::db
