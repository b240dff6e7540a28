#pragma once

#include <QString>

namespace zemor::report {
struct PageModel;
}

namespace zemor::forms {

// The pages as a PDF file that appears only when complete. Throws
// ErroExportacao naming the file when it cannot be written.
void gravaPdf(const report::PageModel& paginas, const QString& caminho, const QString& titulo = {});

}  // namespace zemor::forms
