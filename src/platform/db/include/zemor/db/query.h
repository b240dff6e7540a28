#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <vector>

#include "zemor/db/database.h"
#include "zemor/db/field.h"

namespace zemor::db {

class Database;
class Session;

// The fields and rows an open query fetched, to open again on them without
// running the statement.
struct FetchedResult {
    std::vector<FieldInfo> fields;
    std::vector<std::vector<QVariant>> rows;
};

// A statement on a named database component, its SQL kept as lines. Named
// parameters (":name") are bound without regard to case, one value for every
// occurrence of the name. Rows are fetched into memory; edits to field values
// stay in memory (never written back).
//
// Values read: integers as qlonglong, numbers as double, text as QString, dates
// and date-times both as QDateTime (a date at midnight, local time) so that a
// value compares equal on both engines; null as an invalid QVariant. On SQLite
// a column's declared type decides (INT, REAL/NUMERIC/DECIMAL, DATE,
// TIMESTAMP/DATETIME, text); an expression column takes the type of its values,
// and text exactly in the form "YYYY-MM-DD HH:MM:SS" reads as a date-time.
// Aggregates keep the engine's type (sum of integers: integer on SQLite,
// numeric on PostgreSQL), so read numbers with toDouble() or toLongLong().
// Values bound: a QDate as that date at midnight; on SQLite dates travel as text
// in the one stored form. Opening with a parameter that has no value throws.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(const QString& databaseName = moduleDatabaseName(), QObject* parent = nullptr);
    ~Query() override;

    void setDatabaseName(const QString& name);
    const QString& databaseName() const;
    // The session whose database component is used; nullptr (the default) means
    // the process's default session.
    void setSession(Session* session);

    // SQL text as lines; changing it closes and unprepares the query.
    QStringList sql() const;
    void setSql(const QStringList& lines);
    void setSql(const QString& text);  // split at line breaks

    // Parameters found in the SQL (lower-cased names, first-occurrence order).
    QStringList paramNames() const;
    void bindInt(const QString& name, qlonglong value);
    void bindNumber(const QString& name, double value);
    void bindText(const QString& name, const QString& value);
    void bindDate(const QString& name, const QDate& value);
    void bindDateTime(const QString& name, const QDateTime& value);
    void bindNull(const QString& name);
    void bind(const QString& name, const QVariant& value);  // by the variant's type
    void bind(const QVariantMap& values);                   // each name to its value
    QVariant paramValue(const QString& name) const;
    // Binding a name the SQL does not contain throws DbError.

    void prepare();
    bool prepared() const;
    void unprepare();

    void open();     // runs a row-returning statement and fetches all rows
    void execute();  // runs a statement without rows; returns rows affected via rowsAffected()
    void close();
    bool isOpen() const;
    // The result in hand of an open query, as fetched (empty when closed).
    FetchedResult fetched() const;
    // Opens on a result fetched earlier, as open() would after fetching it;
    // the statement does not run and the bound values stay as they are.
    void openOn(FetchedResult result);
    qlonglong rowsAffected() const;

    // Cursor over the fetched rows.
    int rowCount() const;
    bool isEmpty() const;
    bool eof() const;  // past the last row (or no rows)
    bool bof() const;  // on the first row (or no rows)
    void first();
    void last();
    void next();
    void prior();
    int recNo() const;  // 0-based current row, -1 when empty
    void setRecNo(int row);
    bool locate(const QString& field, const QVariant& value);  // moves on success

    // Fields of the current row.
    int fieldCount() const;
    const FieldInfo& fieldInfo(int index) const;
    const FieldInfo& fieldInfo(const QString& name) const;
    int fieldIndex(const QString& name) const;  // case-insensitive; -1 when none
    QVariant value(const QString& name) const;  // throws DbError for an unknown field
    QVariant value(int index) const;
    QVariant valueAt(int row, int index) const;
    bool isNull(const QString& name) const;
    void setValue(const QString& name, const QVariant& value);  // in memory only
    void setValueAt(int row, int index, const QVariant& value);
    void setDisplayLabel(const QString& field, const QString& label);  // kept across opens

signals:
    void opened();
    void closed();
    void currentRowChanged(int row);
    void valueChanged(int row, int column);

private:
    void adopt(std::vector<FieldInfo> fields, std::vector<std::vector<QVariant>> rows);

    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace zemor::db
