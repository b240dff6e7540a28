/*
 * Builds the row of check-mark buttons and ties each one to a bulk change of the grid's check
 * column. The buttons hold no state; the marks live in the grid.
 */
#include "zemor/lookup/botoes_marcacao.h"

#include <QHBoxLayout>

#include "zemor/app/application.h"
#include "zemor/forms/query_grid.h"

namespace zemor::lookup {

namespace {

QToolButton* botao(QWidget* painel, const QString& nome, const QString& glifo, const QString& dica)
{
    auto* b = new QToolButton(painel);
    b->setObjectName(nome);
    b->setText(glifo);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, for instance in the grid.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(26, 24);
    return b;
}

}  // namespace

BotoesMarcacao criaBotoesMarcacao(QWidget* painel, forms::QueryGrid* grade)
{
    BotoesMarcacao b{
        botao(painel, QStringLiteral("b_SelecionarTodos"), QStringLiteral("☑"), QStringLiteral("Selecionar Todos")),
        botao(painel, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("☐"), QStringLiteral("Desmarcar Todos")),
        botao(painel, QStringLiteral("b_InverterSelecao"), QStringLiteral("⇆"), QStringLiteral("Inverter Seleção")),
    };
    // The layout is installed on `painel` itself, so the panel must not have one already.
    auto* row = new QHBoxLayout(painel);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(2);
    for (QToolButton* button : {b.selecionarTodos, b.desmarcarTodos, b.inverterSelecao}) row->addWidget(button);
    row->addStretch();
    // The handlers hold the bare `grade` pointer, so the grid must exist for as long as the
    // buttons can be clicked.
    app::connectGuarded(b.selecionarTodos, &QToolButton::clicked, painel,
                        [grade](bool) { grade->setAllChecked(true); });
    app::connectGuarded(b.desmarcarTodos, &QToolButton::clicked, painel,
                        [grade](bool) { grade->setAllChecked(false); });
    app::connectGuarded(b.inverterSelecao, &QToolButton::clicked, painel, [grade](bool) { grade->invertChecks(); });
    return b;
}

}  // namespace zemor::lookup
