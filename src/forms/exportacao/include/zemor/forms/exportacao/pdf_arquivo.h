#pragma once

#include <QString>

#include <memory>

namespace zemor::report {
struct PageModel;
}

namespace zemor::forms {

class AtomicFile;

// The pages as a PDF file that appears only when complete (see AtomicFile).
// Throws ErroExportacao naming the file when it cannot be written.
void gravaPdf(const report::PageModel& paginas, const QString& caminho, const QString& titulo = {});

// The same file written whole but not yet in place, for a PDF that appears
// together with other output (commitTogether()).
std::unique_ptr<AtomicFile> preparaPdf(const report::PageModel& paginas, const QString& caminho,
                                       const QString& titulo = {});

}  // namespace zemor::forms
