/*
 * Builds the group that asks for a comparison with another period and for a trend over a number of
 * weeks or months, then turns the choices into parts of a report request. Toggling a checkbox or
 * changing the comparison kind runs habilita(), which enables just the fields that count for the
 * current choice. aplica() reads the same widgets later and either fills the request's sections or
 * throws ErroFiltro with a message for the user. Its throws come before its first write, so a
 * refused request keeps the sections it had.
 */
#include "zemor/desossa/opcoes_evolucao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include "zemor/desossa/campo_data.h"

namespace zemor::desossa {

OpcoesEvolucao::OpcoesEvolucao(QWidget* parent) : QGroupBox(QStringLiteral("Evolução"), parent)
{
    setObjectName(QStringLiteral("grbEvolucao"));
    ckbComparar = new QCheckBox(QStringLiteral("Comparar com"), this);
    ckbComparar->setObjectName(QStringLiteral("ckbComparar"));
    cbComparacao = new QComboBox(this);
    cbComparacao->setObjectName(QStringLiteral("cbComparacao"));
    // The order matters: habilita() and aplica() test for index 1, the informed period, so a new
    // entry belongs at the end.
    cbComparacao->addItems({QStringLiteral("o período anterior"), QStringLiteral("o período informado")});
    dtComparacaoInicial = new CampoData(this);
    dtComparacaoInicial->setObjectName(QStringLiteral("dtComparacaoInicial"));
    dtComparacaoFinal = new CampoData(this);
    dtComparacaoFinal->setObjectName(QStringLiteral("dtComparacaoFinal"));
    ckbTendencia = new QCheckBox(QStringLiteral("Tendência dos últimos"), this);
    ckbTendencia->setObjectName(QStringLiteral("ckbTendencia"));
    speTendencia = new QSpinBox(this);
    speTendencia->setObjectName(QStringLiteral("speTendencia"));
    speTendencia->setRange(2, 104);
    speTendencia->setValue(12);
    cbTendenciaPor = new QComboBox(this);
    cbTendenciaPor->setObjectName(QStringLiteral("cbTendenciaPor"));
    // Index 1 is read as months in aplica(), and any other index as weeks.
    cbTendenciaPor->addItems({QStringLiteral("semanas"), QStringLiteral("meses")});

    auto* grade = new QGridLayout(this);
    auto* comparacao = new QHBoxLayout;
    comparacao->addWidget(ckbComparar);
    comparacao->addWidget(cbComparacao);
    comparacao->addWidget(dtComparacaoInicial);
    comparacao->addWidget(new QLabel(QStringLiteral("a"), this));
    comparacao->addWidget(dtComparacaoFinal);
    comparacao->addStretch(1);
    auto* tendencia = new QHBoxLayout;
    tendencia->addWidget(ckbTendencia);
    tendencia->addWidget(speTendencia);
    tendencia->addWidget(cbTendenciaPor);
    tendencia->addStretch(1);
    grade->addLayout(comparacao, 0, 0);
    grade->addLayout(tendencia, 1, 0);

    for (QCheckBox* c : {ckbComparar, ckbTendencia}) connect(c, &QCheckBox::toggled, this, &OpcoesEvolucao::habilita);
    connect(cbComparacao, &QComboBox::currentIndexChanged, this, &OpcoesEvolucao::habilita);
    // The signals report later changes only, so this call sets the starting state: with both boxes
    // unticked, the five dependent fields begin disabled.
    habilita();
}

void OpcoesEvolucao::habilita()
{
    cbComparacao->setEnabled(ckbComparar->isChecked());
    // The dates need both conditions: with index 1 selected but the comparison unticked, they stay
    // disabled.
    const bool informado = ckbComparar->isChecked() && cbComparacao->currentIndex() == 1;
    dtComparacaoInicial->setEnabled(informado);
    dtComparacaoFinal->setEnabled(informado);
    speTendencia->setEnabled(ckbTendencia->isChecked());
    cbTendenciaPor->setEnabled(ckbTendencia->isChecked());
}

void OpcoesEvolucao::aplica(PedidoRelatorio& pedido) const
{
    // Leaving here first lets a list of production orders through when neither option is in use.
    if (!ckbComparar->isChecked() && !ckbTendencia->isChecked()) return;
    if (!pedido.filtros.ordensProducao.trimmed().isEmpty())
        throw ErroFiltro(QStringLiteral("A comparação e a tendência tomam todas as ordens de produção de cada "
                                        "período: limpe a lista de ordens de produção."));
    if (ckbComparar->isChecked()) {
        ComparacaoPedida c;
        if (cbComparacao->currentIndex() == 1) {
            const QDate inicio = dtComparacaoInicial->date(), fim = dtComparacaoFinal->date();
            if (!inicio.isValid() || !fim.isValid())
                throw ErroFiltro(QStringLiteral("Informe o período da comparação (dd/mm/aaaa a dd/mm/aaaa)."));
            // Equal dates pass, so a comparison period of a single day is accepted.
            if (inicio > fim)
                throw ErroFiltro(QStringLiteral("Período da comparação inválido: a data inicial é posterior à final."));
            c.periodo = Periodo{inicio, fim};
        }
        // For the previous period, index 0, periodo goes out as ComparacaoPedida initialised it,
        // since dates are stored only for index 1.
        pedido.secoes.comparacao = c;
    }
    if (ckbTendencia->isChecked())
        pedido.secoes.tendencia = TendenciaPedida{
            speTendencia->value(), cbTendenciaPor->currentIndex() == 1 ? UnidadePeriodo::Mes : UnidadePeriodo::Semana};
}

}  // namespace zemor::desossa
