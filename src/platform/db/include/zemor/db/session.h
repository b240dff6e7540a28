#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "zemor/db/engine.h"

namespace zemor::db {

class Database;
class Connection;

// A database-engine session. The process has one default session that the host
// and the module share; a handle opened through one session is refused by the
// databases of another.
class Session {
public:
    explicit Session(QString name);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    static Session& defaultSession();

    const QString& name() const;

    // Host side: opens a connection and hands back its 32-bit handle.
    std::uint32_t openConnection(const QString& url);
    void closeConnection(std::uint32_t handle);

    // The connection behind a handle of this session; throws DbError for a
    // handle of another session or an unknown one.
    std::shared_ptr<Connection> connectionFor(std::uint32_t handle) const;

    // Database components of this session, found by name without regard to case.
    Database* findDatabase(const QString& name) const;  // nullptr when none
    Database& database(const QString& name) const;      // throws DbError when none

private:
    friend class Database;
    void registerDatabase(Database* db);
    void unregisterDatabase(Database* db);

    struct Impl;
    std::unique_ptr<Impl> d;
};

// Runs on every new connection of an engine (e.g. to register the server
// routines as SQLite functions). Registered once per process.
using ConnectionInitHook = std::function<void(Connection&)>;
void addConnectionInitHook(ConnectionInitHook hook);

}  // namespace zemor::db
