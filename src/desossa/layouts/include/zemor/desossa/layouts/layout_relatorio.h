#pragma once

#include <memory>

#include "zemor/report/report.h"

namespace zemor::desossa {

// ppRelatorio with its output sub-reports ppChildReport1 (by product group,
// in ppSubReport1) and ppChildReport2 (by export contract, in ppSubReport2).
// Each sub-report is a layout file of its own, put in place of its file name.
// Throws report::LayoutError.
std::unique_ptr<report::Report> carregaLayoutRelatorio();

}  // namespace zemor::desossa
