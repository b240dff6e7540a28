#pragma once

#include <QString>

namespace zemor::desossa {

// The run's weighings, production lots and stock entries, read once into
// temporary tables of the connection, which the main query and the products
// outputs read instead of the tables themselves. Each holds the key-1 orders
// as they are when it is written: written again at every run.
void GravaPesagensExecucao(const QString& databaseName, bool quebraLinhaAbate);
void GravaProducaoExecucao(const QString& databaseName);  // lots and stock entries

}  // namespace zemor::desossa
