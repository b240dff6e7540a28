/*
 * Runs one SQL statement with named parameters and keeps its whole result in memory as rows with a
 * cursor. setSql() parses the text, bind() stores values by normalised name, prepare() takes the
 * connection from the session's database, and open() or execute() sends the values by position.
 * open() copies the rows and then finishes the statement, so moving, locating and editing work on
 * memory alone. adopt() is the common end of open() and openOn(), which takes a result already
 * fetched.
 */
#include "zemor/db/query.h"

#include <sqlite3.h>

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <map>

#include "errors.h"
#include "sql_params.h"
#include "values.h"
#include "zemor/db/connection.h"
#include "zemor/db/database.h"
#include "zemor/db/error.h"
#include "zemor/db/session.h"

namespace zemor::db {

// Holds state of two lifetimes: statement, database and preparedOn last from prepare() to
// unprepare(), while fields, rows and the cursor last from adopt() to close(). Closing therefore
// leaves the statement prepared for the next open().
struct Query::Impl {
    QString databaseName;
    Session* session = nullptr;
    QStringList lines;
    ParsedSql parsed;
    std::map<QString, QVariant> values;  // bound parameters, by normalised name
    std::map<QString, QString> labels;   // display labels by lower-cased field name, kept across opens

    std::unique_ptr<QSqlQuery> statement;
    Database* database = nullptr;  // set while prepared
    Connection* preparedOn = nullptr;
    // PostgreSQL prepares only plain DML; a statement without parameters (DDL,
    // SET, CALL, ...) runs as it stands.
    bool direct = false;

    bool open = false;
    std::vector<FieldInfo> fields;
    std::vector<std::vector<QVariant>> rows;
    // Index into rows, or -1 without rows. Running past the end sets pastEnd and leaves this on
    // the last row.
    int current = -1;
    bool pastEnd = true;
    qlonglong affected = 0;
};

namespace {

// An empty text gives one empty line, and a carriage return without a line feed stays inside its
// line.
QStringList splitLines(const QString& text)
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return normalised.split(QLatin1Char('\n'));
}

sqlite3_stmt* sqliteStatement(const QSqlQuery& query)
{
    const QVariant handle = query.result()->handle();
    // The handle's type depends on the driver, so its name is checked before the cast. The pointer
    // still belongs to the driver and must not be finalised here.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

// SQLite declares a type only for a column taken straight from a table; an expression such as
// count(*) gives an empty array.
QByteArray sqliteDeclaredType(const QSqlQuery& query, int column)
{
    sqlite3_stmt* stmt = sqliteStatement(query);
    const char* declared = stmt ? sqlite3_column_decltype(stmt, column) : nullptr;
    return declared ? QByteArray(declared) : QByteArray();
}

// The column's name as the statement gives it: Qt's SQLite driver drops the
// double quotes inside a name, so that the name no longer finds its column.
QString sqliteColumnName(const QSqlQuery& query, int column, const QString& driverName)
{
    sqlite3_stmt* stmt = sqliteStatement(query);
    const char* name = stmt ? sqlite3_column_name(stmt, column) : nullptr;
    return name ? QString::fromUtf8(name) : driverName;
}

}  // namespace

Query::Query(const QString& databaseName, QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
    d->databaseName = databaseName;
}

Query::~Query()
{
    // unprepare() closes an open result, and closed() must not reach slots while the query is
    // being destroyed.
    blockSignals(true);
    unprepare();
}

void Query::setDatabaseName(const QString& name)
{
    if (name == d->databaseName) return;
    // The statement and the rows came from the old database; the next prepare() looks the new one
    // up.
    unprepare();
    d->databaseName = name;
}

const QString& Query::databaseName() const
{
    return d->databaseName;
}

void Query::setSession(Session* session)
{
    // A null session stands for the default one, which prepare() picks at that moment.
    if (session == d->session) return;
    unprepare();
    d->session = session;
}

QStringList Query::sql() const
{
    return d->lines;
}

void Query::setSql(const QStringList& lines)
{
    // The prepared statement belongs to the old text and its positions, so it goes before the new
    // parse. With a and b bound, a text that uses only :b keeps b's value and drops a's.
    unprepare();
    d->lines = lines;
    d->parsed = parseSql(lines.join(QLatin1Char('\n')));
    // Values of names that remain in the statement are kept.
    for (auto it = d->values.begin(); it != d->values.end();) {
        if (d->parsed.names.contains(it->first))
            ++it;
        else
            it = d->values.erase(it);
    }
}

void Query::setSql(const QString& text)
{
    setSql(splitLines(text));
}

QStringList Query::paramNames() const
{
    return d->parsed.names;
}

void Query::bindInt(const QString& name, qlonglong value)
{
    bind(name, QVariant(value));
}

void Query::bindNumber(const QString& name, double value)
{
    bind(name, QVariant(value));
}

void Query::bindText(const QString& name, const QString& value)
{
    bind(name, QVariant(value));
}

void Query::bindDate(const QString& name, const QDate& value)
{
    // In Qt 6 a QVariant that holds an invalid date is not null itself, so bind() would store it
    // as a date; an empty QVariant makes it a null.
    bind(name, value.isValid() ? QVariant(value) : QVariant());
}

void Query::bindDateTime(const QString& name, const QDateTime& value)
{
    bind(name, value.isValid() ? QVariant(value) : QVariant());
}

void Query::bindNull(const QString& name)
{
    bind(name, QVariant());
}

void Query::bind(const QVariantMap& values)
{
    // Runs in key order; when one entry is refused, those before it stay bound.
    for (auto it = values.cbegin(); it != values.cend(); ++it) bind(it.key(), it.value());
}

// The other bind forms end here, and the SQL must be set first, since an unknown name is refused.
// Integers and booleans are stored as qlonglong (true becomes 1) and reals as double, while text
// and dates stay as they are. Null is stored as an empty QVariant, which bindAll() counts as a
// value received.
void Query::bind(const QString& name, const QVariant& value)
{
    const QString key = normalisedParamName(name);
    if (!d->parsed.names.contains(key))
        throw DbError(QStringLiteral("O parâmetro :%1 não existe no SQL da consulta").arg(name));
    QVariant stored;
    if (value.isValid() && !value.isNull()) {
        const int id = value.typeId();
        if (isIntegerType(id) || id == QMetaType::Bool)
            stored = value.toLongLong();
        else if (isRealType(id))
            stored = value.toDouble();
        else if (id == QMetaType::QString || id == QMetaType::QDate || id == QMetaType::QDateTime)
            stored = value;
        else
            throw DbError(QStringLiteral("Tipo de valor não suportado para o parâmetro :%1: %2")
                              .arg(name, QString::fromLatin1(value.typeName())));
    }
    // Only stored: an open result does not change until the next open().
    d->values[key] = stored;
}

QVariant Query::paramValue(const QString& name) const
{
    const QString key = normalisedParamName(name);
    if (!d->parsed.names.contains(key))
        throw DbError(QStringLiteral("O parâmetro :%1 não existe no SQL da consulta").arg(name));
    // A parameter never bound and one bound to null look the same here; bindAll() tells them apart
    // and refuses the first.
    const auto it = d->values.find(key);
    return it == d->values.end() ? QVariant() : it->second;
}

void Query::prepare()
{
    if (d->statement) return;
    if (d->parsed.text.trimmed().isEmpty()) throw DbError(QStringLiteral("A consulta não tem SQL"));
    Session& session = d->session ? *d->session : Session::defaultSession();
    Database& database = session.database(d->databaseName);
    Connection& connection = database.connection();
    auto statement = std::make_unique<QSqlQuery>(connection.qt());
    // open() reads the rows once, in order, so the driver need not keep them for moving back. Qt
    // wants this set before the statement is prepared or run.
    statement->setForwardOnly(true);
    statement->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    const bool direct = connection.engine() == Engine::PostgreSQL && d->parsed.names.isEmpty();
    if (!direct && !statement->prepare(d->parsed.text)) connection.fail(statement->lastError());
    d->direct = direct;
    d->statement = std::move(statement);
    d->database = &database;
    d->preparedOn = &connection;
    // Paired with unregisterQuery() in unprepare(), which the destructor also calls, so the
    // database is not left with a pointer to a destroyed query.
    database.registerQuery(this);
}

bool Query::prepared() const
{
    return d->statement != nullptr;
}

void Query::unprepare()
{
    close();
    // The statement is freed while the database still lists this query. With the pointers cleared
    // below, a second call does nothing.
    d->statement.reset();
    if (d->database) d->database->unregisterQuery(this);
    d->database = nullptr;
    d->preparedOn = nullptr;
}

namespace {

void bindAll(QSqlQuery& statement, const ParsedSql& parsed, const std::map<QString, QVariant>& values, Engine engine)
{
    if (parsed.names.isEmpty()) return;
    // Checks the names before the first value is bound, so a missing value stops the run early.
    for (const QString& name : parsed.names) {
        if (!values.contains(name))
            throw DbError(QStringLiteral("O parâmetro :%1 da consulta não recebeu valor").arg(name));
    }
    // Each position is an index into names: with names x, y and positions 0, 1, 0, the value of x
    // goes to placeholders 0 and 2 and that of y to 1.
    for (std::size_t i = 0; i < parsed.positions.size(); ++i)
        statement.bindValue(int(i), engineBindValue(engine, values.at(parsed.names[parsed.positions[i]])));
}

}  // namespace

void Query::open()
{
    // The previous rows go first, so a run that fails leaves the query closed and not showing old
    // data.
    close();
    prepare();
    QSqlQuery& statement = *d->statement;
    const Engine engine = d->preparedOn->engine();
    bindAll(statement, d->parsed, d->values, engine);
    if (!(d->direct ? statement.exec(d->parsed.text) : statement.exec())) {
        // Copied before finish(), which can clear the statement's last error.
        const QSqlError error = statement.lastError();
        statement.finish();
        d->preparedOn->fail(error);
    }

    const QSqlRecord record = statement.record();
    const int columns = record.count();
    std::vector<FieldInfo> fields(columns);
    std::vector<FieldType> declared(columns, FieldType::Unknown);
    // Column names and declared types are read from the live statement, so this loop has to come
    // before finish().
    for (int c = 0; c < columns; ++c) {
        fields[c].name =
            engine == Engine::SQLite ? sqliteColumnName(statement, c, record.fieldName(c)) : record.fieldName(c);
        const auto label = d->labels.find(fields[c].name.toLower());
        fields[c].displayLabel = label != d->labels.end() ? label->second : fields[c].name;
        declared[c] = engine == Engine::SQLite ? fieldTypeFromSqliteDecl(sqliteDeclaredType(statement, c))
                                               : fieldTypeFromPostgres(record.field(c).metaType());
    }
    std::vector<std::vector<QVariant>> rows;
    while (statement.next()) {
        std::vector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c) row[c] = statement.value(c);
        rows.push_back(std::move(row));
    }
    // next() returns false both at the end and on a failure; without this check a broken fetch
    // would pass for a shorter result.
    const QSqlError fetchError = statement.lastError();
    // Releases the engine's read lock; the rows live in memory from here on.
    statement.finish();
    if (fetchError.isValid()) d->preparedOn->fail(fetchError);

    // SQLite types each value and not the column, so a column's cells go to normaliseColumn()
    // together. The pointers stay valid because rows no longer grows.
    std::vector<QVariant*> cells;
    cells.reserve(rows.size());
    for (int c = 0; c < columns; ++c) {
        cells.clear();
        for (auto& row : rows) cells.push_back(&row[c]);
        fields[c].type = normaliseColumn(engine, declared[c], cells);
    }

    adopt(std::move(fields), std::move(rows));
}

// Sets the whole state before it signals, so slots already see the first row. currentRowChanged()
// is emitted for an empty result too, with -1.
void Query::adopt(std::vector<FieldInfo> fields, std::vector<std::vector<QVariant>> rows)
{
    d->fields = std::move(fields);
    d->rows = std::move(rows);
    d->open = true;
    d->current = d->rows.empty() ? -1 : 0;
    d->pastEnd = d->rows.empty();
    d->affected = 0;
    emit opened();
    emit currentRowChanged(d->current);
}

// Copies the rows as they stand, with changes made by setValueAt(); a closed query gives an empty
// result.
FetchedResult Query::fetched() const
{
    if (!d->open) return {};
    return {d->fields, d->rows};
}

// Opens without the database: nothing is prepared or bound, and the query needs no SQL for it.
void Query::openOn(FetchedResult result)
{
    close();
    // Labels set since the result was fetched apply, as on a new open.
    for (FieldInfo& field : result.fields) {
        const auto label = d->labels.find(field.name.toLower());
        field.displayLabel = label != d->labels.end() ? label->second : field.name;
    }
    adopt(std::move(result.fields), std::move(result.rows));
}

void Query::execute()
{
    close();
    prepare();
    QSqlQuery& statement = *d->statement;
    bindAll(statement, d->parsed, d->values, d->preparedOn->engine());
    const bool ok = d->direct ? statement.exec(d->parsed.text) : statement.exec();
    const QSqlError error = statement.lastError();
    // Read before finish(), since Qt reports -1 for a statement that is no longer active. After a
    // failure the count is 0.
    d->affected = ok ? statement.numRowsAffected() : 0;
    statement.finish();
    if (!ok) d->preparedOn->fail(error);
}

void Query::close()
{
    // Only an open query emits closed(), and it does so after the state is cleared. The affected
    // count is left alone.
    if (!d->open) return;
    d->open = false;
    d->rows.clear();
    d->fields.clear();
    d->current = -1;
    d->pastEnd = true;
    emit closed();
}

bool Query::isOpen() const
{
    return d->open;
}

qlonglong Query::rowsAffected() const
{
    return d->affected;
}

int Query::rowCount() const
{
    return int(d->rows.size());
}

bool Query::isEmpty() const
{
    return d->rows.empty();
}

// Suits a loop that reads a row and then calls next(). With three rows, the third next() sets
// pastEnd while the current row stays 2.
bool Query::eof() const
{
    return d->rows.empty() || d->pastEnd;
}

// True as soon as the first row is current, whereas eof() needs a next() beyond the last: a single
// row starts with bof() true and eof() false.
bool Query::bof() const
{
    return d->rows.empty() || d->current == 0;
}

void Query::first()
{
    setRecNo(0);
}

void Query::last()
{
    setRecNo(rowCount() - 1);
}

void Query::next()
{
    if (d->rows.empty()) return;
    if (d->current + 1 < rowCount())
        setRecNo(d->current + 1);
    else
        d->pastEnd = true;
}

void Query::prior()
{
    if (d->current > 0) setRecNo(d->current - 1);
}

int Query::recNo() const
{
    return d->current;
}

void Query::setRecNo(int row)
{
    // Must precede the range check: on an empty result last() passes -1 and first() passes 0, and
    // both should do nothing.
    if (d->rows.empty()) return;
    if (row < 0 || row >= rowCount())
        throw DbError(QStringLiteral("Linha %1 fora da consulta (%2 linhas)").arg(row).arg(rowCount()));
    // Cleared before the early return below, so that last() after running past the end makes eof()
    // false again although the row, already the last, does not change.
    d->pastEnd = false;
    if (row == d->current) return;
    d->current = row;
    emit currentRowChanged(row);
}

bool Query::locate(const QString& field, const QVariant& value)
{
    const int column = fieldIndex(field);
    if (column < 0) throw DbError(QStringLiteral("Campo \"%1\" não encontrado na consulta").arg(field));
    // Searches from row 0 whatever the current row, and the first match wins. Without a match the
    // cursor stays where it was.
    for (int row = 0; row < rowCount(); ++row) {
        if (sameValue(d->rows[row][column], value)) {
            setRecNo(row);
            return true;
        }
    }
    return false;
}

int Query::fieldCount() const
{
    return int(d->fields.size());
}

// The reference points into the open result and ends with close().
const FieldInfo& Query::fieldInfo(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Campo de índice %1 fora da consulta (%2 campos)").arg(index).arg(fieldCount()));
    return d->fields[index];
}

const FieldInfo& Query::fieldInfo(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0) throw DbError(QStringLiteral("Campo \"%1\" não encontrado na consulta").arg(name));
    return d->fields[index];
}

// Ignores case. Of two columns with the same name the first is found; the other can be reached
// only by index.
int Query::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i) {
        if (d->fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QVariant Query::value(const QString& name) const
{
    if (!d->open) throw DbError(QStringLiteral("A consulta está fechada (campo \"%1\")").arg(name));
    const int index = fieldIndex(name);
    if (index < 0) throw DbError(QStringLiteral("Campo \"%1\" não encontrado na consulta").arg(name));
    return value(index);
}

QVariant Query::value(int index) const
{
    // Called for its range check alone; a closed query has no fields, so it throws for any index.
    fieldInfo(index);
    // An empty result yields an empty QVariant, which isNull() reports as null.
    if (d->current < 0) return {};
    return d->rows[d->current][index];
}

QVariant Query::valueAt(int row, int index) const
{
    fieldInfo(index);
    if (row < 0 || row >= rowCount())
        throw DbError(QStringLiteral("Linha %1 fora da consulta (%2 linhas)").arg(row).arg(rowCount()));
    return d->rows[row][index];
}

bool Query::isNull(const QString& name) const
{
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

void Query::setValue(const QString& name, const QVariant& value)
{
    const int index = fieldIndex(name);
    if (index < 0) throw DbError(QStringLiteral("Campo \"%1\" não encontrado na consulta").arg(name));
    if (d->current < 0)
        throw DbError(QStringLiteral("A consulta não tem linha atual para alterar o campo \"%1\"").arg(name));
    setValueAt(d->current, index, value);
}

// Changes the row in memory only and writes nothing to the database. Unlike bind(), it stores the
// value without converting it.
void Query::setValueAt(int row, int index, const QVariant& value)
{
    valueAt(row, index);  // checks both
    d->rows[row][index] = value;
    emit valueChanged(row, index);
}

void Query::setDisplayLabel(const QString& field, const QString& label)
{
    // Stored even when no such field is open, for a later open() or openOn() to apply.
    d->labels[field.toLower()] = label;
    const int index = fieldIndex(field);
    if (index >= 0) d->fields[index].displayLabel = label;
}

}  // namespace zemor::db
