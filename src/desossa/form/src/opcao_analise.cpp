/*
 * Holds a single checkbox, ticked from the start, and copies its state into the report's sections
 * after looking it up inside the form it is given.
 */
#include "zemor/desossa/opcao_analise.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "zemor/desossa/execucao/pedido_relatorio.h"

namespace zemor::desossa {

OpcaoAnalise::OpcaoAnalise(QWidget* parent) : QGroupBox(QStringLiteral("Depois do relatório"), parent)
{
    setObjectName(QStringLiteral("grbAnalise"));
    ckbAnalise = new QCheckBox(QStringLiteral("Balanço e verificações"), this);
    ckbAnalise->setObjectName(QStringLiteral("ckbAnalise"));
    ckbAnalise->setChecked(true);
    auto* caixa = new QVBoxLayout(this);
    caixa->addWidget(ckbAnalise);
    caixa->addStretch(1);
}

void OpcaoAnalise::aplica(const QWidget* formulario, SecoesRelatorio& secoes)
{
    // By name: the class adds no meta-object of its own to find it by.
    const auto* opcao = formulario->findChild<const QCheckBox*>(QStringLiteral("ckbAnalise"));
    // A form without the checkbox still gets the analysis: null counts as ticked, which matches
    // the default set in the constructor.
    secoes.analise = opcao == nullptr || opcao->isChecked();
}

}  // namespace zemor::desossa
