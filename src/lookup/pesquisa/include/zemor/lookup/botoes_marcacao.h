#pragma once

#include <QToolButton>

namespace zemor::forms {
class QueryGrid;
}

namespace zemor::lookup {

// The three check-mark buttons of the multiple-selection lookups.
struct BotoesMarcacao {
    QToolButton* selecionarTodos;  // b_SelecionarTodos
    QToolButton* desmarcarTodos;   // b_DesmarcarTodos
    QToolButton* inverterSelecao;  // b_InverterSelecao
};

// Creates them in a row on `painel`, working on the check field of `grade`.
BotoesMarcacao criaBotoesMarcacao(QWidget* painel, forms::QueryGrid* grade);

}  // namespace zemor::lookup
