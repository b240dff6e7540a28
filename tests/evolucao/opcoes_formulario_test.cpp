// The form's "Evolução" box: what it asks of the run, and what it refuses.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "zemor/desossa/campo_data.h"
#include "zemor/desossa/opcoes_evolucao.h"

namespace zemor::desossa {
namespace {

// With neither box ticked, aplica returns without throwing and leaves both optional sections
// empty, even though the request carries an order list. The list is refused only once a section is
// asked for, as the last test here shows.
TEST(OpcoesEvolucaoFormulario, NothingTickedAsksForNoSection)
{
    OpcoesEvolucao caixa;
    EXPECT_FALSE(caixa.dtComparacaoInicial->isEnabled());
    EXPECT_FALSE(caixa.speTendencia->isEnabled());
    PedidoRelatorio pedido;
    pedido.filtros.ordensProducao = QStringLiteral("500");  // a list is no matter without them
    caixa.aplica(pedido);
    EXPECT_FALSE(pedido.secoes.comparacao);
    EXPECT_FALSE(pedido.secoes.tendencia);
}

TEST(OpcoesEvolucaoFormulario, TickedChoicesBecomeTheSectionsOfTheRequest)
{
    OpcoesEvolucao caixa;
    caixa.ckbComparar->setChecked(true);
    // Index 1 is the choice that takes the typed dates; index 0 takes the period just before the
    // run's.
    caixa.cbComparacao->setCurrentIndex(1);
    EXPECT_TRUE(caixa.dtComparacaoInicial->isEnabled());
    caixa.dtComparacaoInicial->setDate(QDate(2024, 2, 26));
    caixa.dtComparacaoFinal->setDate(QDate(2024, 3, 3));
    caixa.ckbTendencia->setChecked(true);
    caixa.speTendencia->setValue(6);
    caixa.cbTendenciaPor->setCurrentIndex(1);
    PedidoRelatorio pedido;
    caixa.aplica(pedido);
    ASSERT_TRUE(pedido.secoes.comparacao);
    EXPECT_EQ(pedido.secoes.comparacao->periodo, (Periodo{QDate(2024, 2, 26), QDate(2024, 3, 3)}));
    ASSERT_TRUE(pedido.secoes.tendencia);
    EXPECT_EQ(pedido.secoes.tendencia->periodos, 6);
    EXPECT_EQ(pedido.secoes.tendencia->por, UnidadePeriodo::Mes);

    // The dates typed above are still in the fields, so an empty period here shows that index 0
    // ignores them. A fresh request keeps the first call's sections out of the check.
    caixa.cbComparacao->setCurrentIndex(0);  // the period just before: no dates
    PedidoRelatorio anterior;
    caixa.aplica(anterior);
    ASSERT_TRUE(anterior.secoes.comparacao);
    EXPECT_FALSE(anterior.secoes.comparacao->periodo);
}

TEST(OpcoesEvolucaoFormulario, AMissingOrReversedPeriodOrAnOrderListIsRefused)
{
    OpcoesEvolucao caixa;
    caixa.ckbComparar->setChecked(true);
    caixa.cbComparacao->setCurrentIndex(1);
    PedidoRelatorio pedido;
    EXPECT_THROW(caixa.aplica(pedido), ErroFiltro);  // no dates typed
    caixa.dtComparacaoInicial->setDate(QDate(2024, 3, 3));
    caixa.dtComparacaoFinal->setDate(QDate(2024, 2, 26));
    EXPECT_THROW(caixa.aplica(pedido), ErroFiltro);
    // Index 0 reads no typed dates, so the reversed pair no longer counts and the order list is
    // what gets refused.
    caixa.cbComparacao->setCurrentIndex(0);
    pedido.filtros.ordensProducao = QStringLiteral("500");
    EXPECT_THROW(caixa.aplica(pedido), ErroFiltro);
    // The same request went through all three refused calls, so aplica must not leave a comparison
    // behind when it throws.
    EXPECT_FALSE(pedido.secoes.comparacao);
}

}  // namespace
}  // namespace zemor::desossa
