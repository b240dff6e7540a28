/*
 * Configures the shared search dialog with its own operators, visible ROWID, no automatic
 * confirmation and a centred window, then adds a search button to Panel1. Open passes on to abre
 * with neither an order column nor parameters.
 */
#include "zemor/lookup/pesquisa_global2.h"

#include <QLayout>

#include "zemor/app/application.h"

namespace zemor::lookup {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : PesquisaGlobalLinha({QStringLiteral("F_PesquisaGlobal2"), operadoresPesquisaGlobal2(), false, false, true},
                          parent)
{
    resize(705, 440);
    Pesquisar1->setText(QStringLiteral("&Pesquisar"));
    B_Localiza->hide();
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoDefault(false);
    Panel1->layout()->addWidget(B_Pesquisa);
    app::connectGuarded(B_Pesquisa, &QPushButton::clicked, this, [this](bool) { B_LocalizaClick(); });
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2()
{
    if (F_PesquisaGlobal2 == this) F_PesquisaGlobal2 = nullptr;
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, {}, {});
}

bool TF_PesquisaGlobal2::enterPesquisa(QWidget* focado) const
{
    // Wider than the inherited test, which accepts Word_Search alone: focus on the combo boxes or
    // B_Pesquisa inside Panel1 counts too.
    return linhaEmUso_ && Panel1->isAncestorOf(focado);
}

}  // namespace zemor::lookup
