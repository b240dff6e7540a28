#include "zemor/forms/exportacao/pdf_arquivo.h"

#include <QBuffer>

#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/report/renderers.h"

namespace zemor::forms {

void gravaPdf(const report::PageModel& paginas, const QString& caminho, const QString& titulo)
{
    // The PDF writer does not report a short write: the document is made in
    // memory and written through checked writes.
    QBuffer documento;
    documento.open(QIODevice::WriteOnly);
    report::writePdf(paginas, documento, titulo);
    AtomicFile arquivo(caminho);
    arquivo.write(documento.data());
    arquivo.commit();
}

}  // namespace zemor::forms
