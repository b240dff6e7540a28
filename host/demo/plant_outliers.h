#pragma once

#include "zemor/host/demo_plant.h"

namespace zemor::host::demo {

// What the plant's company 2 gets wrong on purpose on the last day, for the
// run's checks to find (company 1's week, the one the report's pictures and
// golden pages show, stays as it was). Uses no random numbers: the rest of the
// plant comes out the same with or without it.
void plantDeliberateOutliers(db::Connection& connection, const PlantOptions& options);

}  // namespace zemor::host::demo
