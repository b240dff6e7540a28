#pragma once

#include <QToolButton>

#include <memory>

#include "zemor/forms/printer_setup.h"
#include "zemor/forms/single_form5.h"

class QPrintDialog;
class QTableView;

namespace zemor::db {
class Query;
}

namespace zemor::forms {

// A consultation window: find, detail, print and chart buttons, and sorting
// of a grid by a click on a column title.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    QWidget* ToolButton1;
    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;

    // The printer set-up, created on first use.
    QPrintDialog* PrintDialog1();

    // Re-sorts the grid's query by the column's field, ascending; each click
    // replaces the previous ordering. A grid that is not over a query is left
    // alone. An SQL error of the re-opened query propagates.
    void CliqueTitulo(QTableView* grid, int column);
    // The same for a query and a field name.
    void CliqueTitulo(db::Query& query, const QString& fieldName);

    // Makes a click on a title of the grid sort by that column.
    void ligaCliqueTitulo(QTableView* grid);

protected:
    // Makes the focused field finish its input before the derived form searches.
    virtual void B_LocalizaClick(QObject* sender);

private:
    PrinterSetup printerSetup_;
};

}  // namespace zemor::forms
