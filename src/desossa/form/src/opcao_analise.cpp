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
    const auto* opcao = formulario->findChild<const OpcaoAnalise*>();
    secoes.analise = opcao == nullptr || opcao->ckbAnalise->isChecked();
}

}  // namespace zemor::desossa
