#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "zemor/db/connection.h"

namespace zemor::host::demo {

// Inserts rows into one table through prepared multi-row INSERTs: rows are
// buffered and sent a block at a time; flush() sends the rest.
class BulkInsert {
public:
    BulkInsert(db::Connection& connection, const QString& table, const QStringList& columns);
    ~BulkInsert();  // does not flush: a failure elsewhere must not write more
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    void add(std::initializer_list<QVariant> row);
    void flush();
    qlonglong rowsWritten() const { return written_; }

private:
    QString statementFor(int rows) const;
    void send(QSqlQuery& query, int rows);

    db::Connection& connection_;
    QString table_;
    QStringList columns_;
    int blockRows_;
    QVector<QVariant> pending_;
    QSqlQuery block_;
    bool blockPrepared_ = false;
    qlonglong written_ = 0;
};

}  // namespace zemor::host::demo
