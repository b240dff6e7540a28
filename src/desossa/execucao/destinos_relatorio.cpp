// Where a prepared run goes: the preview window, the printer or a PDF file.
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/forms/exportacao/pdf_arquivo.h"
#include "zemor/forms/preview.h"
#include "zemor/forms/report_document.h"
#include "zemor/report/renderers.h"

namespace zemor::desossa {

namespace {

const QString titulo = QStringLiteral("Rendimento Desossa");

}  // namespace

void ExecucaoRelatorio::visualiza()
{
    // Declared before the document and the window, so it is destroyed after them: the document's
    // callback fills from the queries, which must stay open until both are gone.
    struct Fecha {
        ExecucaoRelatorio& execucao;
        ~Fecha() { execucao.fechaConsultas(); }
    } fecha{*this};
    forms::ReportDocument documento([this] { return paginas(); });
    forms::TF_Preview F_Preview;
    F_Preview.Execute(documento);
}

bool ExecucaoRelatorio::imprime(QWidget* parent)
{
    // No closing guard here: executa() prints before it previews, and the preview fills again from
    // the same queries.
    forms::ReportDocument documento([this] { return paginas(); });
    return documento.print(parent);
}

void ExecucaoRelatorio::gravaPdf(const QString& caminho)
{
    forms::gravaPdf(paginas(), caminho, titulo);
}

// gravaArquivos() puts the returned file's staged() sibling in place together with the run's other
// files.
std::unique_ptr<forms::AtomicFile> ExecucaoRelatorio::preparaPdf(const QString& caminho)
{
    return forms::preparaPdf(paginas(), caminho, titulo);
}

}  // namespace zemor::desossa
