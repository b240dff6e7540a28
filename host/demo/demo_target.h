#pragma once

#include <QString>

#include "zemor/host/demo_plant.h"

namespace zemor::host::demo {

// Where the plant is written and how it is made safe: an SQLite folder is
// written under a temporary name, renamed when complete and marked with a
// ".complete" file; a PostgreSQL database is written in one transaction.
// Failures raise std::runtime_error with the message for the user.
void writePlant(const QString& url, const PlantOptions& options);

// The summary of a complete demo database.
QString summarize(const QString& url);

}  // namespace zemor::host::demo
