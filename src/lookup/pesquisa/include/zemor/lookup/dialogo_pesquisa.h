#pragma once

#include <QAction>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QVariantMap>

#include "zemor/lookup/linha_pesquisa.h"

#include <memory>
#include <optional>

class QVBoxLayout;

namespace zemor::db {
class Query;
}
namespace zemor::forms {
class KeyPreview;
class QueryGrid;
class ToolBarStrip;
}  // namespace zemor::forms

namespace zemor::lookup {

// What the lookup dialogs share: the tool bar (OK, Cancela, Localizar and the
// hidden Tabela), the keys (F3 searches; Enter confirms, or searches and moves
// to the grid when it is typed in the search row; Esc cancels) and the grid.
// Every handler runs guarded: an error goes to the module's error handling
// and the dialog stays open.
class DialogoPesquisa : public QDialog {
    Q_OBJECT
public:
    ~DialogoPesquisa() override;

    forms::ToolBarStrip* ToolBar1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QToolButton* B_Tabela;
    QAction* Pesquisar1;  // F3
    QAction* OK1;         // Enter
    QAction* Cancela1;    // Esc

    // The search as the user starts it (B_Localiza, F3).
    void pesquisa();

protected:
    DialogoPesquisa(const QString& objectName, QWidget* parent);

    // Places the dialog's rows under the tool bar, top to bottom.
    QVBoxLayout* corpo() const { return corpo_; }
    forms::QueryGrid* criaGrade(const QString& objectName);
    forms::QueryGrid* grade() const { return grade_; }

    virtual void B_LocalizaClick() = 0;
    // Whether Enter typed into `focado` searches (it is in the search row).
    virtual bool enterPesquisa(QWidget* focado) const = 0;

    // Confirms as B_OK does.
    void confirma();

    // Puts `sql` in place (with the search value bound, when one is given)
    // and opens it. When it fails the previous statement and its rows come
    // back and the error propagates.
    static void reabre(db::Query& query, const QStringList& sql, const std::optional<QString>& valor = std::nullopt);

private:
    bool teclaPrevia(QWidget* focado, QKeyEvent* event);

    QVBoxLayout* corpo_;
    forms::QueryGrid* grade_ = nullptr;
    std::unique_ptr<forms::KeyPreview> teclas_;
};

// A lookup dialog with the search row of column, operator, text and case
// mode; Enter in the search text searches. B_Localiza is enabled while there
// is a search text.
class DialogoComLinhaPesquisa : public DialogoPesquisa {
    Q_OBJECT
public:
    LinhaPesquisa* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

protected:
    DialogoComLinhaPesquisa(const QString& objectName, const QStringList& operadores, QWidget* parent);

    bool enterPesquisa(QWidget* focado) const override;
};

}  // namespace zemor::lookup
