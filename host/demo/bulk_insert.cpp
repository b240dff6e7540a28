/*
 * Buffers rows as one flat list of values and sends them as multi-row INSERTs. Full blocks go out
 * from add() through a statement that is prepared once and reused, while flush() prepares a
 * shorter one for the remainder. A caller has to finish with flush(), or the last rows are
 * dropped.
 */
#include "bulk_insert.h"

#include <QSqlError>

#include "zemor/db/error.h"

namespace zemor::host::demo {

namespace {
// Stays under SQLite's bound-variable limit and keeps statements short.
constexpr int kMaxValuesPerStatement = 4000;
}  // namespace

// The value limit sets the rows per block, capped at 500 and never below 1: 8 columns give 500
// rows, 30 columns give 133 (3990 values). The column list must not be empty, since its size is
// the divisor.
BulkInsert::BulkInsert(db::Connection& connection, const QString& table, const QStringList& columns)
    : connection_(connection), table_(table), columns_(columns),
      blockRows_(std::max(1, std::min(500, kMaxValuesPerStatement / int(columns.size())))), block_(connection.qt())
{
    pending_.reserve(blockRows_ * columns_.size());
}

BulkInsert::~BulkInsert() = default;

QString BulkInsert::statementFor(int rows) const
{
    QString one = QStringLiteral("(") + QStringList(columns_.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                  QLatin1Char(')');
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table_, columns_.join(QLatin1Char(',')));
    sql.reserve(sql.size() + rows * (one.size() + 1));
    for (int i = 0; i < rows; ++i) {
        if (i) sql += QLatin1Char(',');
        sql += one;
    }
    return sql;
}

void BulkInsert::send(QSqlQuery& query, int rows)
{
    const int values = rows * int(columns_.size());
    for (int i = 0; i < values; ++i) query.bindValue(i, pending_[i]);
    // On failure the exception leaves before the counter and the buffer change, so rowsWritten()
    // counts only rows whose statement succeeded.
    if (!query.exec()) throw db::DbError(QStringLiteral("%1: %2").arg(table_, query.lastError().text()));
    written_ += rows;
    pending_.clear();
}

void BulkInsert::add(std::initializer_list<QVariant> row)
{
    Q_ASSERT(qsizetype(row.size()) == columns_.size());
    for (const QVariant& v : row) pending_.append(v);
    if (pending_.size() < blockRows_ * columns_.size()) return;
    if (!blockPrepared_) {
        if (!block_.prepare(statementFor(blockRows_))) throw db::DbError(block_.lastError().text());
        blockPrepared_ = true;
    }
    send(block_, blockRows_);
}

void BulkInsert::flush()
{
    const int rows = int(pending_.size() / columns_.size());
    if (rows == 0) return;
    QSqlQuery rest(connection_.qt());
    if (!rest.prepare(statementFor(rows))) throw db::DbError(rest.lastError().text());
    send(rest, rows);
}

}  // namespace zemor::host::demo
