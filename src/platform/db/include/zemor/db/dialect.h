#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zemor::db {

class Connection;

// The dialect seam. Module SQL is one text for both engines; where the engines
// differ, these functions exist under the same name on both (registered in C++
// on every SQLite connection, created in schema public on PostgreSQL by
// installPortableFunctions). Each returns null for a null argument.
//
//   zemor_trunc_dia(x)     the date-time x at midnight of its day; also types a
//                          bare date parameter: zemor_trunc_dia(:data_inicial)
//   zemor_data_hora(x)     the date-time x unchanged; types a bare date-time
//                          parameter (never CAST to a date type: SQLite turns
//                          the text into a number)
//   zemor_agora()          the server's local date and time, whole seconds
//   zemor_texto_numero(x)  a number as text without trailing zeros: 5 -> '5',
//                          2.50 -> '2.5'
//   zemor_arredonda(x, n)  x rounded half away from zero to n decimals (0..10)
//                          on its decimal value: SQLite's binary weights and
//                          the server's 20-decimal quotients alike give
//                          0.0565 -> 0.057 (first rounded to 10 decimals)
//   zemor_texto_999_9(x)   x in the picture '999.9' (0.5 -> '    .5',
//                          -5.5 -> '  -5.5'); 1000 or more in full (' 1234.5')
//   zemor_maiusculas(x)    x as text, upper-cased letter by letter, accented
//   zemor_minusculas(x)    letters included (SQLite's upper() folds ASCII only,
//                          and so does a server database with the C locale);
//                          x may be a number or a date
//
// SQLite alone also has zemor_connection_id(), a number unique to the
// connection in this process (Connection::connectionId()).
//
// LIKE compares case on both engines (SQLite connections are set up so).
//
// What the seam cannot hide, portable SQL writes itself:
//   - a bare parameter whose type PostgreSQL cannot infer needs a cast to a
//     non-date type: "cast(:p as integer) is null", not ":p is null";
//   - numbers are bound as numbers (SQLite compares the text '0' unequal to 0);
//   - round(x, n) goes wrong at ties on SQLite: write zemor_arredonda(x, n);
//   - a statement with parameters must be one PostgreSQL can prepare (SELECT,
//     INSERT, UPDATE, DELETE): call a server routine as "select f(:p)";
//   - NULLs sort first on SQLite and last on PostgreSQL: write NULLS FIRST/LAST.
QStringList portableFunctionNames();

// Creates (or replaces) the portable functions on a PostgreSQL database; does
// nothing on SQLite. Throws DbError.
void installPortableFunctions(Connection& connection);

// Fills the temporary table `table` of the database component's connection
// with the rows of `select`: the first time on a connection it creates the
// table from them (its columns typed as the select types them), later it
// empties and refills it. A temporary table is private to its connection and
// goes with it; it is always reached under the temporary schema, since on
// SQLite an unqualified name could reach a permanent table of that name.
// Returns the table's name under the temporary schema. Throws DbError.
QString fillTemporaryTable(const QString& databaseName, const QString& table, const QString& select);

// The same, PostgreSQL running `postgresqlSelect` instead: the same rows, in a
// form only the server can run (a lateral join, which SQLite has not) and
// which it plans far better. Every other engine runs `select`.
QString fillTemporaryTable(const QString& databaseName, const QString& table, const QString& select,
                           const QString& postgresqlSelect);

// Makes the temporary table `table` of the database component's connection
// ready to be filled: the first time on a connection `createSql` creates it
// (a "create temporary table" with the keys a select cannot give), later it
// is emptied. Returns the table's name under the temporary schema. Throws
// DbError.
QString emptyTemporaryTable(const QString& databaseName, const QString& table, const QString& createSql);

// After a temporary table is filled by the module's own statement: PostgreSQL
// analyses it (no background process sees temporary tables, and the planner
// would take it for a handful of rows); SQLite does nothing. `qualifiedTable`
// as emptyTemporaryTable returns it. Throws DbError.
void refreshTemporaryTableStatistics(const QString& databaseName, const QString& qualifiedTable);

// Runs `body` with PostgreSQL planning the statements it opens in the join
// order they are written in (join_collapse_limit and from_collapse_limit 1),
// then restores the session's settings; on SQLite it only runs `body`. For a
// large statement written in the order it should run, searching every join
// order costs more than running it. The rows are the same either way.
void withWrittenJoinOrder(const QString& databaseName, const std::function<void()>& body);

// Runs `body` with PostgreSQL compiling none of the statements it opens (jit
// off), then restores the session's setting; on SQLite it only runs `body`.
// For statements of well under a second: when the planner's estimates are
// large (a long order list, fresh statistics of the key table), compiling
// them cost more than it saved. The rows are the same either way.
void withShortStatements(const QString& databaseName, const std::function<void()>& body);

// Both of the above at once, in the round trips of one.
void withShortStatementsInWrittenJoinOrder(const QString& databaseName, const std::function<void()>& body);

}  // namespace zemor::db
