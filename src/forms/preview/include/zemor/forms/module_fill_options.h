#pragma once

#include "zemor/report/fill.h"

namespace zemor::forms {

// Fill options with the module's number and date formats: every report of the
// module prints with these, in the preview, on paper and in files.
report::FillOptions moduleFillOptions();

}  // namespace zemor::forms
