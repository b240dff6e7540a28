#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include "zemor/lookup/pesquisa_sql.h"

namespace zemor::lookup {

// The search row of the lookup dialogs: the column to search, the operator,
// the search text and the case mode. The text and the case mode stay as the
// user left them from one use of a shared dialog to the next.
class LinhaPesquisa : public QWidget {
    Q_OBJECT
public:
    LinhaPesquisa(const QStringList& operadores, QWidget* parent = nullptr);

    QComboBox* ComboBox1;  // searchable columns
    QComboBox* ComboBox2;  // operators
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    ModoCaixa modo() const;
    // The condition line and bound value for the chosen column, operator,
    // case mode and text.
    Comparacao condicao() const;

    // Selects entry `posicao` - 1 of a list when it exists (positions count
    // from 1); otherwise the list shows no entry.
    static void seleciona(QComboBox* lista, int posicao);
};

}  // namespace zemor::lookup
