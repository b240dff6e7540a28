#include "zemor/forms/exportacao/pdf_arquivo.h"

#include <QBuffer>

#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/report/renderers.h"

namespace zemor::forms {

std::unique_ptr<AtomicFile> preparaPdf(const report::PageModel& paginas, const QString& caminho, const QString& titulo)
{
    // The target is checked before the pages are drawn. The PDF writer does
    // not report a short write: the document is made in memory and written
    // through checked writes.
    auto arquivo = std::make_unique<AtomicFile>(caminho);
    QBuffer documento;
    documento.open(QIODevice::WriteOnly);
    report::writePdf(paginas, documento, titulo);
    arquivo->write(documento.data());
    return arquivo;
}

void gravaPdf(const report::PageModel& paginas, const QString& caminho, const QString& titulo)
{
    preparaPdf(paginas, caminho, titulo)->commit();
}

}  // namespace zemor::forms
