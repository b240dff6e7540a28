#pragma once

#include <QStringList>

namespace zemor::db {

class Connection;

// SQL functions of the same name on both engines (SQLite: registered on every
// connection; PostgreSQL: created in schema public by installPortableFunctions):
// zemor_trunc_dia(x), zemor_data_hora(x), zemor_agora(), zemor_texto_numero(x).
QStringList portableFunctionNames();

// Creates the portable functions on a PostgreSQL server; does nothing on SQLite.
void installPortableFunctions(Connection& connection);

}  // namespace zemor::db
