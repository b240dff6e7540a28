#pragma once

#include <QString>

namespace zemor::db {
class Connection;
}

namespace zemor::host {

// The role password is kept as an iterated salted SHA-256:
// h1 = sha256(salt + password), hN = sha256(hN-1 + password), stored as hex.
// The PostgreSQL routine computes the same.
QString rolePasswordHash(const QString& salt, const QString& password, int iterations);

inline constexpr int kRolePasswordIterations = 2000;

// Stores (or replaces) the password of role ZEMOR_USER with a fresh salt.
void setRolePassword(db::Connection& connection, const QString& password);

}  // namespace zemor::host
