#pragma once

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

#include "zemor/db/connection.h"
#include "zemor/db/error.h"

namespace zemor::test {

// Runs a statement with positional values; a failure throws DbError with the
// engine's text.
inline QSqlQuery run(db::Connection& c, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(c.qt());
    if (!q.prepare(sql)) throw db::DbError(q.lastError().text());
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) throw db::DbError(q.lastError().text());
    return q;
}

// First column of the first row (invalid when there is none).
inline QVariant scalar(db::Connection& c, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = run(c, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

// SQLite hands dates back as text 'YYYY-MM-DD HH:MM:SS', PostgreSQL as dates.
inline QDateTime asDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toDateTime();
}

}  // namespace zemor::test
