/*
 * Implements the report form's exports to spreadsheet, CSV and PDF, leaving the file formats to
 * the writers it calls. Each method chooses the columns or pages, calls a writer and tells the
 * user the outcome, and they differ in how errors travel: exportaPlanilhaRelatorio() turns them
 * into a message box, the CSV export wraps them in its own error, and the others let them through.
 * Spreadsheet exports that succeed leave the query past its last row.
 */
#include <QFileInfo>

#include "zemor/app/message_box.h"
#include "zemor/app/wait_cursor.h"
#include "zemor/db/query.h"
#include "zemor/forms/exportacao/abre_planilha.h"
#include "zemor/forms/exportacao/csv_colunas.h"
#include "zemor/forms/exportacao/erro_exportacao.h"
#include "zemor/forms/exportacao/pdf_arquivo.h"
#include "zemor/forms/exportacao/planilha.h"
#include "zemor/forms/print_form5.h"
#include "zemor/forms/report_document.h"

namespace zemor::forms {

namespace {

// On No the export is left undone.
bool podeSobrescrever(const QString& caminho, QWidget* parent)
{
    // A new path needs no question.
    if (!QFileInfo::exists(caminho)) return true;
    const app::MessageAnswer resposta =
        app::showMessage({app::MessageKind::Warning,
                          QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"),
                          {},
                          app::MessageButtons::YesNo},
                         parent);
    return resposta == app::MessageAnswer::Yes;
}

// Where a whole pass over the rows leaves a data set.
void posicionaAposUltimo(db::Query& consulta)
{
    // An empty set has no last row to step from. Otherwise next() from the last row moves beyond
    // it.
    if (consulta.isEmpty()) return;
    consulta.last();
    consulta.next();
}

}  // namespace

void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const QString& caminho)
{
    exportaPlanilhaRelatorio(Q_Registro, caminho, colunasPorRotulo(Q_Registro));
}

void TF_Print_Form5::exportar_excel_filtro_fields(db::Query& Q_Registro, const QString& pFields, const QString& caminho)
{
    // The commas around the title make the whole name count: in ",CODIGO,DESCRICAO," the title
    // CODIGO is found, while COD is not. The list therefore needs its leading and trailing comma,
    // and upper and lower case must match.
    const auto selecionado = [&pFields](const QString& titulo) { return pFields.contains(u',' + titulo + u','); };
    exportaPlanilhaRelatorio(Q_Registro, caminho, colunasPorRotulo(Q_Registro, selecionado));
}

void TF_Print_Form5::exportaPlanilhaRelatorio(db::Query& consulta, const QString& caminho,
                                              const std::vector<ColunaPlanilha>& colunas)
{
    try {
        gravaPlanilhaRelatorio(caminho, consulta, colunas);
        // Reached when writing succeeded; after a failure the query stays where the writer left
        // it.
        posicionaAposUltimo(consulta);
        if (app::askYesNo(QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                          QStringLiteral(".:: Processo Concluído ::."), this))
            AbrePlanilha(caminho);
    } catch (const std::exception& e) {
        // The reason goes with the message: the file was not written.
        app::information(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                        "Office ou OpenOffice.\n") +
                             QString::fromUtf8(e.what()),
                         {}, this);
    }
}

void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!podeSobrescrever(caminho, this)) return;
    {
        // The block ends the wait cursor before the message below opens, and also when writing
        // throws.
        const app::WaitCursor espera;
        gravaPlanilhaPorTexto(caminho, Q_Registro, NumeroTotalColunas);
    }
    posicionaAposUltimo(Q_Registro);
    app::information(QStringLiteral("Relatório exportado com sucesso"), {}, this);
}

void TF_Print_Form5::exportar_csv_filtro_fields(db::Query& DataSet, const QString& caminho,
                                                const QString& pJsonArrayStr)
{
    try {
        // The column description is read before the writer starts, so a faulty one fails before
        // any row is handled. Reading it inside the try gives that error the same heading as a
        // writing error.
        gravaCsvColunas(DataSet, caminho, leColunasCsv(pJsonArrayStr));
    } catch (const std::exception& e) {
        throw ErroExportacao(QStringLiteral("Erro ao Gerar Arquivo!\n") + QString::fromUtf8(e.what()));
    }
}

void TF_Print_Form5::exportar_pdf(ReportDocument& ppRelatorio, const QString& caminho)
{
    if (!podeSobrescrever(caminho, this)) return;
    // Asking for the pages fills the report if that has not happened yet, so answering No above
    // also spares that work. The form's window title is handed to the writer.
    gravaPdf(ppRelatorio.pages(), caminho, windowTitle());
    app::information(QStringLiteral("Relatório exportado com sucesso"), {}, this);
}

// The spreadsheet already exists at this point, so failing to open it ends in a warning and the
// export still counts as done.
void TF_Print_Form5::AbrePlanilha(const QString& caminho)
{
    if (!abreNoProgramaDePlanilhas(caminho))
        app::warning(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                    "Verifique se algum destes softwares estão instalado!"),
                     QStringLiteral(".:: Advertência ::."), this);
}

}  // namespace zemor::forms
