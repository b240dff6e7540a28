// A product the run values at nothing for want of a price is a check of the
// run's, on the same prices as the money pages: the company's list in force on
// the period's last day, a price file's over it.
#include <gtest/gtest.h>

#include <optional>

#include "execucao_limpa.h"
#include "planta_teste.h"
#include "zemor/db/database.h"
#include "zemor/db/session.h"
#include "zemor/db/transaction.h"
#include "zemor/desossa/analise/secao_analise.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/valores/precos_arquivo.h"

namespace zemor::test {
namespace {

// A price of company 1's list, from `dia` on.
QString precoNaTabela(int sequencialProduto, const char* precoKg, const char* dia = "2024-01-01")
{
    return QStringLiteral("insert into zemor_ven.preco_produto (codigo_empresa, sequencial_produto, data_vigencia, "
                          "preco_kg) values (1, %1, '%2 00:00:00', %3);")
        .arg(sequencialProduto)
        .arg(QLatin1String(dia), QLatin1String(precoKg));
}

desossa::PedidoValores arquivo(const char* texto)
{
    desossa::PedidoValores v;
    v.precosArquivo = desossa::lePrecos(QString::fromUtf8(texto));
    return v;
}

struct Caso {
    const char* nome;
    QString mudanca;                               // on top of the clean run of order 500
    std::optional<desossa::PedidoValores> valores;  // none: money not asked for
    QStringList semPreco;                          // the products the check names
};

// The clean run makes PICANHA (2001), PATINHO (2003) and OSSO (3001).
std::vector<Caso> casos()
{
    const QString picanhaEOsso = precoNaTabela(11, "50") + precoNaTabela(21, "0.5");
    return {
        {"sem preço na tabela", picanhaEOsso, desossa::PedidoValores{}, {QStringLiteral("2003 - PATINHO")}},
        {"o arquivo dá o preço que falta", picanhaEOsso, arquivo("2003;12,50\n"), {}},
        {"preço só a partir do dia seguinte", picanhaEOsso + precoNaTabela(13, "12.5", "2024-03-05"),
         desossa::PedidoValores{}, {QStringLiteral("2003 - PATINHO")}},
        {"só o arquivo, sem lista na tabela", QString(), arquivo("2001;50\n3001;0,5\n"),
         {QStringLiteral("2003 - PATINHO")}},
        {"empresa sem lista de preços", QString(), desossa::PedidoValores{}, {}},
        {"valores não pedidos", picanhaEOsso, std::nullopt, {}},
        {"produto do grupo de rendimento padrão",
         picanhaEOsso + precoNaTabela(13, "12.5") +
             QStringLiteral("insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, "
                            "rendimento_padrao) values (31, 3101, 'SEBO', 31, 0);"
                            "update zemor_pcp.grupo set sequencial_produto = 31 where id_grupo = 31"),
         desossa::PedidoValores{}, {QStringLiteral("3101 - SEBO")}},
    };
}

class ProdutoSemPrecoTest : public PlantaTeste {
protected:
    void SetUp() override
    {
        PlantaTeste::SetUp();
        if (!HasFatalFailure()) exec(QString::fromUtf8(execucaoLimpa));
    }
};

TEST_P(ProdutoSemPrecoTest, FiresForAProductValuedAtNothingOnTheRunsPrices)
{
    for (const Caso& caso : casos()) {
        SCOPED_TRACE(caso.nome);
        // Each case on the clean run, undone afterwards.
        db::Transaction desfeito(db::Session::defaultSession().database(db::moduleDatabaseName()).connection());
        if (!caso.mudanca.isEmpty()) exec(caso.mudanca);
        desossa::PedidoRelatorio pedido;
        pedido.filtros = filtros();
        pedido.secoes.analise = true;
        pedido.secoes.valores = caso.valores;
        desossa::ExecucaoRelatorio execucao;
        execucao.executa(pedido);
        const auto* analise = execucao.secao<desossa::SecaoAnalise>();
        ASSERT_NE(analise, nullptr);
        QStringList nomeados;
        for (const desossa::Verificacao& v : analise->verificacoes()) {
            if (v.codigo != u"PRODUTO_SEM_PRECO") continue;
            nomeados += v.produtos;
            EXPECT_EQ(v.severidade, desossa::Severidade::Aviso);
            EXPECT_EQ(v.ordens, QList<qlonglong>{500});
            EXPECT_EQ(v.codigoFamilia, 100);
            EXPECT_TRUE(v.texto.contains(v.produtos.value(0))) << v.texto.toStdString();
            EXPECT_TRUE(v.texto.contains(QStringLiteral("04/03/2024"))) << v.texto.toStdString();
        }
        EXPECT_EQ(nomeados, caso.semPreco);
        execucao.fechaConsultas();
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(ProdutoSemPrecoTest);

}  // namespace
}  // namespace zemor::test
