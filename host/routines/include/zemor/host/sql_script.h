#pragma once

#include <QString>
#include <QStringList>

namespace zemor::db {
class Connection;
}

namespace zemor::host {

// Splits a script into statements at a ';' that ends a line, keeping
// dollar-quoted bodies and trigger bodies (up to "END;") whole. Comment-only
// pieces are dropped.
QStringList splitSqlScript(const QString& script);

// Runs every statement of the script; the first failure propagates.
void runSqlScript(db::Connection& connection, const QString& script);

}  // namespace zemor::host
