#pragma once

#include "zemor/report/page_model.h"

class QPrinter;

namespace zemor::forms {

// Prints on a printer the caller has set up (print dialog included): the
// printer's page range when it has one, else every page. A page the printer
// refuses cancels the job, and a job the printer does not finish fails:
// both throw report::ReportError.
void printPages(const report::PageModel& model, QPrinter& printer);

}  // namespace zemor::forms
