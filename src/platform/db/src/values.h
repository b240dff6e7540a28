#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

#include "zemor/db/engine.h"
#include "zemor/db/field.h"

namespace zemor::db {

// The one text form of a date-time on SQLite: "YYYY-MM-DD HH:MM:SS", local time.
QString sqliteDateTimeText(const QDateTime& value);
QString sqliteDateText(const QDate& value);  // "YYYY-MM-DD 00:00:00"

// Reads an SQLite date text. Strict: only the one stored form; otherwise also
// a bare date, a 'T' separator, minutes only or fractions of a second.
std::optional<QDateTime> parseSqliteDateTime(const QString& text, bool strict);

// The same, as written: no local time is worked out (that costs a look at the
// system's zone for each value, which a function called per row cannot pay).
struct DataHoraSqlite {
    QDate date;
    QTime time;
};
std::optional<DataHoraSqlite> parseSqliteDateParts(const QString& text, bool strict);

// Value kinds by Qt type id; bool is neither (it binds as an integer).
bool isIntegerType(int id);
bool isRealType(int id);

// A bound value as the engine's driver should receive it.
QVariant engineBindValue(Engine engine, const QVariant& value);

// Column types: from SQLite's declared type (Unknown for expressions) and from
// the type QtSql reports for a PostgreSQL column.
FieldType fieldTypeFromSqliteDecl(const QByteArray& declaredType);
FieldType fieldTypeFromPostgres(QMetaType type);

// Brings one column of fetched values to the library's value rules and returns
// the column's type (inferred from the values when `declared` is Unknown).
FieldType normaliseColumn(Engine engine, FieldType declared, std::vector<QVariant*>& cells);

// Equality for locate(): numbers by value, dates as date-times, text exact.
bool sameValue(const QVariant& a, const QVariant& b);

}  // namespace zemor::db
