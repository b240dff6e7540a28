#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace zemor::host {

// The folder scripts/demo.sh fills, beside the host's bin folder.
QString defaultDatabaseUrl();

// Opens the host's connection through the engine's default session, as the
// ERP does, and returns its handle. A database without the host schema is
// refused with a message saying so.
std::uint32_t openHostConnection(const QString& url);

// Writes the connection parameters for the module into the session table:
// each NAME as "*BDE*NAME", n_value in the given order.
void writeSessionParameters(std::uint32_t handle, const std::vector<std::pair<QString, QString>>& parameters);

}  // namespace zemor::host
