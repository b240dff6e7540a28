#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "zemor/test/backend.h"

namespace zemor::test {

// A new, empty database on one backend, removed again on destruction.
// Both look alike: the schemas of zemor::db::sqliteSchemas() exist and are
// empty, and the portable SQL functions are there.
//   SQLite: a temporary folder ("sqlite:<folder>?create=1").
//   PostgreSQL: a database of its own on the server of ZEMOR_TEST_PG_URL,
//   dropped (with any connection still open on it) on destruction.
// Throws std::runtime_error with a clear message when the backend cannot be
// reached (for PostgreSQL: variable unset, server down).
class FreshDatabase {
public:
    explicit FreshDatabase(Backend backend);
    ~FreshDatabase();
    FreshDatabase(const FreshDatabase&) = delete;
    FreshDatabase& operator=(const FreshDatabase&) = delete;

    Backend backend() const { return backend_; }
    const QString& url() const { return url_; }

private:
    Backend backend_;
    QString url_;
    std::unique_ptr<QTemporaryDir> folder_;  // SQLite
    QString postgresName_;                   // PostgreSQL
};

}  // namespace zemor::test
