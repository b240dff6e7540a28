#pragma once

#include <QDialog>
#include <QString>
#include <QToolButton>

#include <memory>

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

    // True while a guarded Visualiza or Imprime handler runs.
    bool botaoClicado() const { return BotaoClicado; }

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
    void registraTraducoes();
    void VisualizaProtegido(QObject* sender);
    void ImprimeProtegido(QObject* sender);
    void executaProtegido(QObject* sender, void (TF_Print_Form5::*handler)(QObject*));

    bool BotaoClicado = false;
    QWidget* clientArea_;
    KeyPreview* keyPreview_;
    PrinterSetup printerSetup_;
};

}  // namespace zemor::forms
