#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "zemor/lookup/dialogo_pesquisa.h"

namespace zemor::db {
class Query;
}
namespace zemor::forms {
class QueryGrid;
}

namespace zemor::lookup {

// The simplest lookup: the caller writes the statement into Query before
// Open; the search fills the statement's text parameter WordSearch with a
// pattern, and a title click re-sorts the statement by that column, the
// other way on a second click.
class TF_PesquisaGlobal : public DialogoPesquisa {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    db::Query* Query;
    int ResultField = 1;      // counted from 1
    bool WordSearch = false;  // show the search row

    QWidget* Panel1;
    QLabel* Label1;
    QRadioButton* RadioButton1;  // "Conteúdo"
    QRadioButton* RadioButton2;  // "Iniciado por"
    QRadioButton* RadioButton3;  // "Finalizado por"
    QLineEdit* Word_Search;
    QPushButton* B_Pesquisa;
    forms::QueryGrid* DBGrid1;

    // Modal. The ResultField-th column of the chosen row; null when cancelled
    // or the grid is empty. On OK every column of the row is kept for
    // GetResults.
    QVariant Open();
    // Column `index` (from 1) of the row last confirmed; null outside 1 to
    // that row's column count.
    QVariant GetResults(int index) const;

    // Re-sorts the grid's query by the clicked column: ascending, descending
    // on a second click. A statement that no longer opens shows "Erro no
    // filtro!" and the previous one comes back.
    void OrdenaPeloTitulo(forms::QueryGrid* grid, int column);

protected:
    void B_LocalizaClick() override;
    bool enterPesquisa(QWidget* focado) const override;
    void showEvent(QShowEvent* event) override;

private:
    void preenchePadrao();

    QVector<QVariant> resultados_;
};

// The statement OrdenaPeloTitulo writes for `sql` and the quoted column.
QString sqlOrdenadaPeloTitulo(const QString& sql, const QString& colunaEntreAspas);

extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace zemor::lookup
