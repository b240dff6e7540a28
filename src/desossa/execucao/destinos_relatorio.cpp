// Where a prepared run goes: the preview window, the printer or a PDF file.
#include <QBuffer>
#include <QSaveFile>

#include <stdexcept>

#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/forms/preview.h"
#include "zemor/forms/report_document.h"
#include "zemor/report/renderers.h"

namespace zemor::desossa {

namespace {

const QString titulo = QStringLiteral("Rendimento Desossa");

[[noreturn]] void falhaGravacao(const QString& caminho, const QString& motivo)
{
    throw std::runtime_error(
        QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, motivo).toStdString());
}

}  // namespace

void ExecucaoRelatorio::visualiza()
{
    struct Fecha {
        ExecucaoRelatorio& execucao;
        ~Fecha() { execucao.fechaConsultas(); }
    } fecha{*this};
    forms::ReportDocument documento(*relatorio_, opcoesDoModulo());
    forms::TF_Preview F_Preview;
    F_Preview.Execute(documento);
}

bool ExecucaoRelatorio::imprime(QWidget* parent)
{
    forms::ReportDocument documento(*relatorio_, opcoesDoModulo());
    return documento.print(parent);
}

void ExecucaoRelatorio::gravaPdf(const QString& caminho)
{
    const report::PageModel modelo = paginas();
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    report::writePdf(modelo, pdf, titulo);
    const QByteArray& bytes = pdf.data();

    // A short write on a full disk must not commit: check every step.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) falhaGravacao(caminho, arquivo.errorString());
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush() || arquivo.error() != QFileDevice::NoError) {
        const QString motivo = arquivo.errorString();
        arquivo.cancelWriting();
        falhaGravacao(caminho, motivo);
    }
    if (!arquivo.commit()) falhaGravacao(caminho, arquivo.errorString());
}

}  // namespace zemor::desossa
