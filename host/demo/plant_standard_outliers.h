#pragma once

#include "plant_outlier_rows.h"

namespace zemor::host::demo {

// Company 2's reprocessing orders of the last day whose standards are at
// fault, one fault each; the plant's own orders never reprocess there, so
// nothing else of the company weighs against these standards.
void plantStandardOutliers(PlantOutlierRows& rows, int empresa);

}  // namespace zemor::host::demo
