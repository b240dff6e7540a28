/*
 * Sets up the consultation window's buttons and the sorting of its grids. A click on a column
 * title goes from ligaCliqueTitulo to the grid overload of CliqueTitulo, which finds the query and
 * field behind the column and passes them to the overload that rewrites the ORDER BY and opens the
 * query again. Only the find button is connected here; the other buttons are created without a
 * handler.
 */
#include "zemor/forms/consult_form5.h"

#include <QHeaderView>
#include <QTableView>

#include "zemor/app/application.h"
#include "zemor/app/wait_cursor.h"
#include "zemor/db/query.h"
#include "zemor/forms/query_table_model.h"
#include "zemor/forms/sql_markers.h"

namespace zemor::forms {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    ToolButton1 = Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"), 8);
    B_Localiza = makeToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                QStringLiteral("Localiza um registro"), QStringLiteral("localiza"), ToolBar1);
    b_detalhe =
        makeToolButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                       QStringLiteral("Exibir detalhes do item selecionado"), QStringLiteral("detalhe"), ToolBar1);
    b_imprime = makeToolButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir os dados da consulta"), QStringLiteral("imprime"), ToolBar1);
    b_grafico = makeToolButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                               QStringLiteral("Exibir o gráfico da consulta"), QStringLiteral("grafico"), ToolBar1);
    for (QToolButton* button : {B_Localiza, b_detalhe, b_imprime, b_grafico}) Panel_ToolBar->addTool(button);
    // Stays in the tool row but hidden, so a form that offers a chart has to show it.
    b_grafico->hide();

    // The virtual call is made at click time, so it reaches the override of a derived form
    // although the connection is made in the base constructor.
    app::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this](auto&&...) { B_LocalizaClick(B_Localiza); });
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

QPrintDialog* TF_Consult_Form5::PrintDialog1()
{
    return printerSetup_.dialog(this, PrinterSetup::PageRange::ToolkitDefault);
}

void TF_Consult_Form5::B_LocalizaClick(QObject*)
{
    finishPendingInput(this);
}

void TF_Consult_Form5::CliqueTitulo(QTableView* grid, int column)
{
    auto* model = grid != nullptr ? qobject_cast<QueryTableModel*>(grid->model()) : nullptr;
    if (model == nullptr || model->query() == nullptr) return;
    db::Query& query = *model->query();
    // The view's column number is used directly as the field index, so the model must present its
    // columns in the query's field order.
    if (column < 0 || column >= query.fieldCount()) return;
    CliqueTitulo(query, query.fieldInfo(column).name);
}

void TF_Consult_Form5::CliqueTitulo(db::Query& query, const QString& fieldName)
{
    const app::WaitCursor hourGlass;
    // The new text is derived from the query's current text, so any filter placed before the ORDER
    // BY marker survives the sort.
    query.setSql(sqlOrdenadaPor(query.sql(), fieldName));
    query.open();
}

void TF_Consult_Form5::ligaCliqueTitulo(QTableView* grid)
{
    // A header emits sectionClicked only while its sections are clickable.
    grid->horizontalHeader()->setSectionsClickable(true);
    app::connectGuarded(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                        [this, grid](int column) { CliqueTitulo(grid, column); });
}

}  // namespace zemor::forms
