#include <gtest/gtest.h>

#include "lookup_fixture.h"
#include "zemor/forms/query_grid.h"
#include "zemor/lookup/pesquisa_multipla_selecao.h"

using zemor::lookup::TF_PesquisaMultiplaSelecao;

namespace {

const QString kOrdens = QStringLiteral(
    "select codigo_familia \"Ordem de Produção\", descricao \"Descrição\" from zemor_pcp.familia where ativo = 1");

class PesquisaMultiplaSelecao : public LookupTest {
protected:
    // One dialog per use, as the report form does.
    std::optional<QStringList> abre(const QString& orderField,
                                    const std::function<void(TF_PesquisaMultiplaSelecao&)>& answer)
    {
        TF_PesquisaMultiplaSelecao dialogo;
        std::optional<QStringList> resultado;
        whileShown([&] { resultado = dialogo.Open(kOrdens, 1, 2, 3, orderField); }, [&] { answer(dialogo); });
        return resultado;
    }
    static QStringList codigos(const TF_PesquisaMultiplaSelecao& d)
    {
        QStringList valores;
        for (int row : d.cxGrid1->rowsInGridOrder()) valores << d.QueryConsulta->valueAt(row, 1).toString();
        return valores;
    }
    static void marca(TF_PesquisaMultiplaSelecao& d, int linhaDaGrade)
    {
        auto* m = d.cxGrid1->model();
        m->setData(m->index(linhaDaGrade, 0), Qt::Checked, Qt::CheckStateRole);
    }
};

TEST_P(PesquisaMultiplaSelecao, StartsWithEveryRowOnDescricaoAndOkWithoutMarksGivesAnEmptyList)
{
    const auto resultado = abre({}, [](TF_PesquisaMultiplaSelecao& d) {
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(codigos(d), (QStringList{"10", "20", "40", "50"}));  // the statement's order
        EXPECT_EQ(d.QueryConsulta->sql().size(), 6);                   // no sort line
        d.B_OK->click();
    });
    ASSERT_TRUE(resultado.has_value());
    EXPECT_TRUE(resultado->isEmpty());
}

TEST_P(PesquisaMultiplaSelecao, ResultFollowsTheGridOrderAndANewSearchClearsTheMarks)
{
    const auto resultado = abre(QStringLiteral("Descrição"), [](TF_PesquisaMultiplaSelecao& d) {
        EXPECT_EQ(codigos(d), (QStringList{"40", "10", "20", "50"}));  // OrderField
        marca(d, 0);
        d.Word_Search->setText(QStringLiteral("bovino"));
        d.pesquisa();
        EXPECT_EQ(codigos(d), (QStringList{"10", "20"}));
        EXPECT_EQ(d.QueryConsulta->valueAt(0, 0).toLongLong() + d.QueryConsulta->valueAt(1, 0).toLongLong(), 0);
        EXPECT_EQ(d.QueryConsulta->sql().last(), QStringLiteral("ORDER BY V.\"Descrição\""));

        d.cxGrid1->sortByColumn(1, Qt::DescendingOrder);
        d.b_SelecionarTodos->click();
        d.B_OK->click();
    });
    EXPECT_EQ(resultado, (QStringList{"20", "10"}));
}

TEST_P(PesquisaMultiplaSelecao, ASearchLeavingOneRowConfirmsWithThatRowAndCancelGivesNothing)
{
    const auto umaLinha = abre({}, [](TF_PesquisaMultiplaSelecao& d) {
        d.Word_Search->setText(QStringLiteral("miú"));
        d.pesquisa();
    });
    EXPECT_EQ(umaLinha, QStringList{"50"});

    const auto cancelada = abre({}, [](TF_PesquisaMultiplaSelecao& d) {
        marca(d, 1);
        d.B_Cancela->click();
    });
    EXPECT_FALSE(cancelada.has_value());
}

TEST_P(PesquisaMultiplaSelecao, AStatementThatCannotOpenReachesTheCaller)
{
    TF_PesquisaMultiplaSelecao dialogo;
    EXPECT_ANY_THROW(dialogo.Open(QStringLiteral("select * from zemor_pcp.nao_existe"), 1, 1, 3, {}));
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(PesquisaMultiplaSelecao);

}  // namespace
