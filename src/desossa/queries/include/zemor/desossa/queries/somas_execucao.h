#pragma once

#include <QString>

namespace zemor::desossa {

// The run's weighings and production lots, read once and summed into
// temporary tables of the connection, which the main query and the outputs
// read instead of the weighings and lots themselves. Each holds the key-1
// orders as they are when it is written: written again at every run.
void GravaPesagensExecucao(const QString& databaseName, bool quebraLinhaAbate);
void GravaLotesExecucao(const QString& databaseName);

}  // namespace zemor::desossa
