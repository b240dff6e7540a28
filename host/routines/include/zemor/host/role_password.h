#pragma once

#include <QString>

#include "zemor/db/role_proof.h"

namespace zemor::db {
class Connection;
}

namespace zemor::host {

// Stores (or replaces) the login keys of role ZEMOR_USER for a password, with
// a fresh salt; the round count is stored beside the keys, so it can be raised
// later by setting the password again.
void setRolePassword(db::Connection& connection, const QString& password, int iterations = db::kRoleKeyIterations);

}  // namespace zemor::host
