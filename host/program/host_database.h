#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace zemor::db {
class Database;
}

namespace zemor::host {

// The folder scripts/demo.sh fills, beside the host's bin folder (needs an application).
QString defaultDatabaseUrl();

// The host's one connection for a command, as the ERP opens it: the server
// routines installed, the database opened through the engine's default
// session, the host schema required (a database without it is refused with a
// message saying so). Closed on every way out.
class ConexaoHost {
public:
    explicit ConexaoHost(const QString& url);
    ~ConexaoHost();
    ConexaoHost(const ConexaoHost&) = delete;
    ConexaoHost& operator=(const ConexaoHost&) = delete;

    std::uint32_t handle() const { return handle_; }

    // Hands the connection to a report run in this process as the module's
    // database, until the scope ends.
    void entregaAoModulo();

private:
    std::uint32_t handle_;
    std::unique_ptr<db::Database> bancoDoModulo_;
};

// Writes the connection parameters for the module into the session table:
// each NAME as "*BDE*NAME", n_value in the given order.
void writeSessionParameters(std::uint32_t handle, const std::vector<std::pair<QString, QString>>& parameters);

}  // namespace zemor::host
