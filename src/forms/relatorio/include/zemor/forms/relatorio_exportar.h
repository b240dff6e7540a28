#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include "zemor/app/file_dialog.h"
#include "zemor/forms/consult_form5.h"
#include "zemor/forms/print_form5.h"

namespace zemor::db {
class Query;
}

namespace zemor::forms {

class ReportDocument;

// The export dialog: a format (Excel or PDF) and a path, saved with the find
// button turned "&Salvar". The exports are those of a hidden report form that
// lives exactly as long as the dialog. The caller sets Q_Registro and
// ppRelatorio before showing it; the dialog stays open after saving.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    QComboBox* cxComboFormaExportar;
    app::FileDialogRequest SaveDialog1;  // the save dialog's settings
    QLineEdit* caminho;
    QToolButton* b_arquivo;
    QLabel* Label11;
    QLabel* Label1;

    db::Query* Q_Registro = nullptr;        // exported as a spreadsheet
    ReportDocument* ppRelatorio = nullptr;  // exported as PDF
    int NumeroTotalColunas = 0;             // handed over; not used here

    // The hidden report form whose exports the dialog calls.
    TF_Print_Form5* printForm() const { return F_Print_Form5; }

protected:
    void FormShow() override;
    void FormDestroy() override;
    void B_LocalizaClick(QObject* sender) override;
    void b_arquivoClick(QObject* sender);

private:
    void FormCreate();
    QPointer<TF_Print_Form5> F_Print_Form5;
};

}  // namespace zemor::forms
