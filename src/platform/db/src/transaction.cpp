#include "zemor/db/transaction.h"

#include <mutex>
#include <set>

#include "zemor/db/connection.h"

namespace zemor::db {

namespace {

// Connections under an outer guard. Guards run on the thread that owns the
// connection, but a second thread with a connection of its own must not race.
std::mutex openGuardsMutex;
std::set<const Connection*> openGuards;

bool claim(const Connection& connection)
{
    const std::lock_guard lock(openGuardsMutex);
    return openGuards.insert(&connection).second;
}

void release(const Connection& connection)
{
    const std::lock_guard lock(openGuardsMutex);
    openGuards.erase(&connection);
}

}  // namespace

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    outer_ = claim(connection_);
    if (!outer_) return;
    try {
        connection_.begin();
    } catch (...) {
        release(connection_);
        throw;
    }
}

Transaction::~Transaction()
{
    if (!outer_) return;
    // A connection the server dropped took its transaction along; asking the
    // driver to roll it back only makes it print that it is closed.
    if (!done_ && connection_.qt().isOpen()) {
        try {
            connection_.rollback();
        } catch (...) {
            // Deliberately dropped: see the header.
        }
    }
    release(connection_);
}

void Transaction::commit()
{
    if (!outer_ || done_) return;
    connection_.commit();
    done_ = true;
}

}  // namespace zemor::db
