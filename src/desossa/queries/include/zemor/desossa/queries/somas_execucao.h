#pragma once

#include <QString>

namespace zemor::desossa {

// The run's weighings, production lots, earlier leftover weighed in and stock
// entries, read once into temporary tables of the connection, which the main
// query and both outputs read instead of the tables themselves. Each
// holds what the key-1 orders have when it is written: written again at every
// run, and read by one run at a time on a connection.
void GravaPesagensExecucao(const QString& databaseName, bool quebraLinhaAbate);
void GravaProducaoExecucao(const QString& databaseName);  // lots, leftover and stock entries

}  // namespace zemor::desossa
