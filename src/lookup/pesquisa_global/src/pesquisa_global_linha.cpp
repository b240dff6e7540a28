/*
 * Wraps a caller's SELECT in an outer one, lets the user search and sort the result, and returns
 * one value of the chosen row. abre opens the query before showing the dialog, since the search
 * row is filled from the query's columns. Later searches and title clicks each rewrite the
 * statement Query already holds and reopen it. linhaEmUso_, set by abre before exec, tells
 * showEvent and enterPesquisa whether the search row is in play.
 */
#include "zemor/lookup/pesquisa_global_linha.h"

#include <QVBoxLayout>
#include <stdexcept>

#include "zemor/app/application.h"
#include "zemor/app/wait_cursor.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/forms/global_form5.h"
#include "zemor/forms/query_grid.h"
#include "zemor/forms/sql_markers.h"

namespace zemor::lookup {

namespace {

const QString kRowid = QStringLiteral("ROWID");

// Closes the query however the dialog ends.
struct FechaAoSair {
    db::Query& query;
    ~FechaAoSair() { query.close(); }
};

}  // namespace

PesquisaGlobalLinha::PesquisaGlobalLinha(const Variante& variante, QWidget* parent)
    : DialogoComLinhaPesquisa(variante.objectName, variante.operadores, parent), variante_(variante)
{
    Query = new db::Query(db::moduleDatabaseName(), this);
    Query->setObjectName(QStringLiteral("Query"));

    DBGrid1 = criaGrade(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(Query);
    DBGrid1->setSortingInMemory(false);
    DBGrid1->setFitColumns(true);
    if (variante.ocultaRowid) DBGrid1->setHiddenFields({kRowid});

    corpo()->addWidget(DBGrid1, 1);

    app::connectGuarded(DBGrid1, &forms::QueryGrid::titleClicked, this,
                        [this](int column) { DBGrid1TitleClick(column); });
    app::connectGuarded(DBGrid1, &forms::QueryGrid::rowDoubleClicked, this, [this](int) { confirma(); });
}

QVariant PesquisaGlobalLinha::abre(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const QString& OrderField, const QVariantMap& parametros)
{
    // The subquery's alias: PostgreSQL requires one.
    QStringList sql = {QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") T"), forms::kMarcadorWhere,
                       forms::kMarcadorOrderBy};
    if (!OrderField.trimmed().isEmpty()) sql.append(QStringLiteral("ORDER BY ") + identificador(OrderField.trimmed()));
    Query->close();
    Query->setSql(sql);
    // Kept through re-sorting and searching: setSql keeps the values of names that remain.
    Query->bind(parametros);
    Query->open();
    // The value returned below is read before this object's destructor closes the query, so each
    // return and the exception can leave directly.
    FechaAoSair fecha{*Query};

    linhaEmUso_ = Style == pgStyle::pgWordSearch;
    Panel1->setVisible(linhaEmUso_);
    Pesquisar1->setEnabled(linhaEmUso_);
    if (linhaEmUso_) {
        QStringList nomes;
        for (int i = 0; i < Query->fieldCount(); ++i) nomes.append(Query->fieldInfo(i).name);
        // The name is taken before ROWID is removed, because DefaultField counts the statement's
        // own columns. With ROWID, CODIGO, NOME and DefaultField 3, NOME is picked and ends up at
        // index 1 of the shortened list. A number out of range, or one that falls on the removed
        // ROWID, leaves nothing selected.
        const QString escolhida =
            DefaultField >= 1 && DefaultField <= nomes.size() ? nomes.at(DefaultField - 1) : QString();
        if (variante_.ocultaRowid) nomes.removeIf([](const QString& n) { return n.toUpper() == kRowid; });
        ComboBox1->clear();
        ComboBox1->addItems(nomes);
        ComboBox1->setCurrentIndex(escolhida.isEmpty() ? -1 : int(nomes.indexOf(escolhida)));
        LinhaPesquisa::seleciona(ComboBox2, DefaultOperator);
    }

    if (exec() != QDialog::Accepted) return {};
    const int row = DBGrid1->currentRow();
    if (row < 0) return {};
    if (ResultField < 1 || ResultField > Query->fieldCount())
        throw std::out_of_range("A coluna de resultado da pesquisa não existe.");
    return Query->valueAt(row, ResultField - 1);
}

void PesquisaGlobalLinha::B_LocalizaClick()
{
    const app::WaitCursor ampulheta;
    const Comparacao condicao = Panel1->condicao();
    // Starts from the statement as it now stands, including the order a title click may have given
    // it, not from the caller's original.
    reabre(*Query, comCondicao(Query->sql(), condicao.sql), condicao.valor);
    // No rows, or several, leave the dialog open for another try.
    if (Query->rowCount() == 1 && variante_.confirmaUmaLinha) confirma();
}

void PesquisaGlobalLinha::DBGrid1TitleClick(int column)
{
    if (column < 0 || column >= Query->fieldCount()) return;
    const app::WaitCursor ampulheta;
    // The column number is turned into a field name, as the statement is sorted by name.
    reabre(*Query, forms::sqlOrdenadaPor(Query->sql(), Query->fieldInfo(column).name));
}

bool PesquisaGlobalLinha::enterPesquisa(QWidget* focado) const
{
    return linhaEmUso_ && focado == Word_Search;
}

void PesquisaGlobalLinha::showEvent(QShowEvent* event)
{
    DialogoComLinhaPesquisa::showEvent(event);
    if (variante_.centrada) forms::centreOnScreen(this);
    if (linhaEmUso_) {
        Word_Search->setFocus();
        // The text carried over from the last use is selected, so typing replaces it.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

}  // namespace zemor::lookup
