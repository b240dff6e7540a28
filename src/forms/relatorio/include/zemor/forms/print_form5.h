#pragma once

#include <QDialog>
#include <QString>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

#include "zemor/forms/printer_setup.h"
#include "zemor/forms/tool_bar.h"

class QKeyEvent;
class QPrintDialog;

namespace zemor::db {
class Query;
}

namespace zemor::forms {

class KeyPreview;
class PreviewReport;
class ReportDocument;
struct ColunaPlanilha;

// The base of every report form: the tool bar with Visualiza, Imprime and
// Sair, the guard around the derived form's Visualiza and Imprime handlers,
// the preview and the printer set-up.
//
// A derived form overrides B_VisualizaClick and/or B_ImprimeClick (one
// override may serve both: the button comes as the sender). The guard makes
// the focused field finish its input first and drops a second click while a
// handler is still running.
class TF_Print_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    ToolBarStrip* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QToolButton* B_Visualiza;
    QWidget* Bevel_Panel;
    QToolButton* B_Envia;     // hidden
    QToolButton* B_Exportar;  // hidden
    QWidget* ToolButton1;

    // Printer set-up with the page range option, created on first use.
    QPrintDialog* PrintDialog1();

    // Slots offered to derived forms; the base never reads them.
    db::Query* MainTable = nullptr;
    PreviewReport* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    // Derived forms place their filter controls here, under the tool bar.
    QWidget* clientArea() const { return clientArea_; }

    // Shows the report in the preview window, modally; the window is released
    // afterwards, also when showing failed.
    void Preview(QObject* sender, PreviewReport& Report);
    // Opens the printer set-up; its result is not used further.
    void B_ConfiguraClick(QObject* sender);

    // Exports of a query or a report. Paths are used exactly as given; every
    // file appears only when written whole.
    //
    // The query's rows as the spreadsheet "Relatório" (typed cells, headed by
    // display label) plus an empty second sheet; then offers to open it. Any
    // failure is shown in a message box and the call returns normally. The
    // query is left past its last row.
    void exportar_excel2(db::Query& Q_Registro, const QString& caminho);
    // The same with only the fields whose display name, between commas, is
    // in pFields (",CODIGO,DESCRICAO,").
    void exportar_excel_filtro_fields(db::Query& Q_Registro, const QString& pFields, const QString& caminho);
    // The first NumeroTotalColunas fields (0: all), each value a number, a
    // date or text by what its text reads as; asks before overwriting.
    // Errors propagate.
    void exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // Semicolon-separated UTF-8 of the columns the JSON array describes, from
    // the data set's current row on. Every failure throws "Erro ao Gerar
    // Arquivo!" followed by its reason.
    void exportar_csv_filtro_fields(db::Query& DataSet, const QString& caminho, const QString& pJsonArrayStr);
    // The report's pages as PDF; asks before overwriting. Errors propagate.
    void exportar_pdf(ReportDocument& ppRelatorio, const QString& caminho);
    // Opens the export dialog on the query and the report, modally.
    void exportar_relatorio(db::Query* Q_Registro, ReportDocument* ppRelatorio, int NumeroTotalColunas);

    // True while a guarded Visualiza or Imprime handler runs.
    bool botaoClicado() const { return BotaoClicado; }

    // Runs a field's exit handling. An error in it still reaches the caller;
    // when it happens while the guard makes the field finish its input, the
    // report does not start (the user has seen why).
    void executaSaida(const std::function<void()>& saida);

protected:
    virtual void FormShow();
    virtual bool FormKeyPress(QWidget* focused, QKeyEvent* event);
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    void ToolButton6Click(QObject* sender);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void exportaPlanilhaRelatorio(db::Query& consulta, const QString& caminho,
                                  const std::vector<ColunaPlanilha>& colunas);
    // Opens a written spreadsheet; a warning, never an error, when no program can.
    void AbrePlanilha(const QString& caminho);
    void registraTraducoes();
    void VisualizaProtegido(QObject* sender);
    void ImprimeProtegido(QObject* sender);
    void executaProtegido(QObject* sender, void (TF_Print_Form5::*handler)(QObject*));

    bool BotaoClicado = false;
    bool saidaFalhou_ = false;
    QWidget* clientArea_;
    KeyPreview* keyPreview_;
    PrinterSetup printerSetup_;
};

}  // namespace zemor::forms
