// The run's output valued in money, on both engines.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "zemor/db/query.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/valores/precos_vigentes.h"
#include "zemor/desossa/valores/secao_valores.h"
#include "zemor/desossa/valores/valoracao.h"
#include "zemor/test/host_database_test.h"

namespace zemor::test {
namespace {

using desossa::FamiliaValorada;
using desossa::PrecosVigentes;
using report::Decimal;

// Order 500 (family 100, 2024-03-04) deboned 200 kg of raw material, mapped
// to groups 101.1 and 201.1, into PICANHA 30 kg and ALCATRA 20 kg (101.1,
// standard 10 % and 20 %) and OSSO 28 kg (201.1, standard 15 %). Group 301.1
// (SEBO) is valued at its standard 12.5 %, 302.1 (APARAS) is the remainder.
//
// Weighted standards: PICANHA 10 x 30/50 = 6, ALCATRA 20 x 20/50 = 8, OSSO 15.
// Yields 15, 10 and 14: variations +9, +2 and -1 points, that is +18, +4 and
// -2 kg of the 200 kg. SEBO 25 kg; APARAS 200 - (78 + 25) = 97 kg.
//
// Prices of company 1 in force on 2024-03-04: PICANHA 50 (60 only from the
// 5th), ALCATRA 30 (from the 4th itself), OSSO 0.50, SEBO 2, APARAS none.
// Values: PICANHA 1500, at standard (30 - 18) x 50 = 600; ALCATRA 600 and
// 480; OSSO 14 and 15; SEBO 50 and 50; APARAS nothing. Family: 2164 against
// 1145, a difference of 1019; per kg of raw material 10.82 and 5.725.
const char* const planta = R"sql(
insert into zemor_fis.empresa (codigo_empresa, razao_social) values (1, 'FRIGORIFICO TESTE');
insert into zemor.empresas_permitidas (codigo_empresa) values (1);
insert into zemor_pcp.parametros (codigo_empresa, relaciona_recepcao_com_op, metodo_rendimento_ponderado) values (1, 0, 0);
insert into zemor_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) values (10, 1, 'DESOSSA 1', 'D');
insert into zemor_pcp.familia (id_familia, codigo_familia, descricao) values (1, 100, 'TRASEIRO');
insert into zemor_pcp.procedencia (id_procedencia, descricao) values (1, 'PROPRIA');
insert into zemor_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, rendimento, sobra_producao) values (1, 1, 1, 'ENTRADA', 'A', 0, 0);
insert into zemor_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, rendimento, sobra_producao) values (2, 1, 2, 'PRODUCAO', 'P', 1, 0);
insert into zemor_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) values (1, 1, 'CAMARA');
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (1, 1, 'MATERIA PRIMA', null, 'M', null, 0);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (11, 101.1, 'NOBRES', 1, 'P', 'P', 30);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao) values (21, 201.1, 'OSSOS', 1, 'S', 'P', 15);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao, sequencial_produto) values (31, 301.1, 'SEBO', 1, 'S', 'R', 12.5, 31);
insert into zemor_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, tipo_grupo, apuracao_rendimento, rendimento_padrao, sequencial_produto) values (32, 302.1, 'APARAS', 1, 'S', 'D', 0, 32);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (1, 1001, 'TRASEIRO BOI', 1, 0);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (11, 2001, 'PICANHA', 11, 10);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (12, 2002, 'ALCATRA', 11, 20);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (21, 3001, 'OSSO', 21, 15);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (31, 3101, 'SEBO', 31, 0);
insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo, rendimento_padrao) values (32, 3201, 'APARAS', 32, 0);
insert into zemor_pcp.grupo_materia_prima (sequencial_produto, id_grupo) values (1, 11);
insert into zemor_pcp.grupo_materia_prima (sequencial_produto, id_grupo) values (1, 21);
insert into zemor_pcp.tabela_pcp (id_tabela_pcp, descricao, id_familia, id_linha_producao, data_programacao, origem, operacao) values (500, 'OP 500', 1, 10, '2024-03-04 00:00:00', 'P', 'P');
insert into zemor_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, id_procedencia) values (5000, 500, 1);
insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, id_parametro_lote, data_pesagem, peso) values (1, 5000, 1, 1, '2024-03-04 08:00:00', 120);
insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, id_parametro_lote, data_pesagem, peso) values (2, 5000, 1, 1, '2024-03-04 08:01:00', 80);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (101, 2, 500, 11, 1, '2024-03-04 10:00:00', 10, 30);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (102, 2, 500, 12, 1, '2024-03-04 10:00:00', 5, 20);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (103, 2, 500, 21, 1, '2024-03-04 10:00:00', 1, 28);
insert into zemor_ven.preco_produto (codigo_empresa, sequencial_produto, data_vigencia, preco_kg) values (1, 11, '2024-01-01 00:00:00', 50);
insert into zemor_ven.preco_produto (codigo_empresa, sequencial_produto, data_vigencia, preco_kg) values (1, 11, '2024-03-05 00:00:00', 60);
insert into zemor_ven.preco_produto (codigo_empresa, sequencial_produto, data_vigencia, preco_kg) values (1, 12, '2024-02-01 00:00:00', 25);
insert into zemor_ven.preco_produto (codigo_empresa, sequencial_produto, data_vigencia, preco_kg) values (1, 12, '2024-03-04 15:30:00', 30);
insert into zemor_ven.preco_produto (codigo_empresa, sequencial_produto, data_vigencia, preco_kg) values (2, 12, '2024-01-01 00:00:00', 99);
insert into zemor_ven.preco_produto (codigo_empresa, sequencial_produto, data_vigencia, preco_kg) values (1, 21, '2024-01-01 00:00:00', 0.5);
insert into zemor_ven.preco_produto (codigo_empresa, sequencial_produto, data_vigencia, preco_kg) values (1, 31, '2024-01-01 00:00:00', 2)
)sql";

// Expected amounts are built from text so that comparisons are exact, as with 5.725, which a
// double can only approximate.
Decimal d(const char* texto)
{
    return Decimal::fromString(QString::fromLatin1(texto));
}

// Seeds the small plant above on each engine and offers two ways in: valorada runs the whole
// report and hands back its one valued family, while precosDaTabela asks for the price table
// alone. Both use company 1 and 4 March 2024, so their results describe the same order.
class ValoracaoTest : public HostDatabaseTest {
protected:
    void SetUp() override
    {
        HostDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function; without this check
        // the seeding would go on after a failed start.
        if (HasFatalFailure()) return;
        // Must come before the seeding, whose queries name no database of their own.
        attachDatabase();
        // The split is purely on semicolons, so no text in the seed may contain one. The last
        // statement has none after it, because that would leave a blank piece to be executed.
        // Statements run in the order written, so a row should follow the rows it refers to.
        for (const QString& comando : QString::fromUtf8(planta).split(u';')) {
            db::Query q;
            q.setSql(comando);
            q.execute();
        }
    }

    static desossa::FiltrosRelatorio filtros()
    {
        desossa::FiltrosRelatorio f;
        // First and last day are the same, so the prices in force are those of 4 March.
        f.dataMovimento = f.dataMovimentoFinal = QDate(2024, 3, 4);
        f.codigoEmpresa = 1;
        f.ordensProducao = QStringLiteral("500");
        return f;
    }

    // A run asking for its output valued, as the host and the form ask.
    static desossa::PedidoRelatorio pedido(const desossa::PedidoValores& valores = {})
    {
        desossa::PedidoRelatorio p;
        p.filtros = filtros();
        // A default PedidoValores is still a request for values: it brings no file prices, so the
        // table's apply.
        p.secoes.valores = valores;
        return p;
    }

    // Runs a complete report for the request and returns its single family by value, because the
    // section belongs to execucao, which ends with this function.
    FamiliaValorada valorada(const desossa::PedidoValores& valores = {})
    {
        desossa::ExecucaoRelatorio execucao;
        execucao.executa(pedido(valores));
        const auto* secao = execucao.secao<desossa::SecaoValores>();
        // The section is still read after the queries are closed, so its results must not depend
        // on them.
        execucao.fechaConsultas();
        // The null check comes first because the section is missing when the run did not produce
        // one. The seed has one family, so another count means the run went wrong.
        if (!secao || secao->familias().size() != 1) {
            ADD_FAILURE() << "uma família valorada esperada";
            // ADD_FAILURE does not stop the test; the empty family has no groups, and callers must
            // check sizes before indexing.
            return {};
        }
        return secao->familias().front();
    }

    static PrecosVigentes precosDaTabela()
    {
        // Company and day repeat those of filtros(), so this lookup and the full run should agree
        // on prices.
        return desossa::precosDaTabela(db::moduleDatabaseName(), 1, QDate(2024, 3, 4));
    }

    // Finds a product by its code and returns a reference into f, so f must outlive the use of the
    // result.
    static const desossa::ProdutoValorado& produto(const FamiliaValorada& f, qlonglong codigo)
    {
        for (const auto& p : f.produtos)
            if (p.codigoProduto == codigo) return p;
        // Being static, the placeholder outlives the call, so the reference returned for an absent
        // product stays valid and the test can go on to its other checks.
        static const desossa::ProdutoValorado nenhum;
        ADD_FAILURE() << "produto " << codigo << " ausente";
        return nenhum;
    }
};

TEST_P(ValoracaoTest, TheTablePriceInForceIsTheLatestOnOrBeforeTheLastDayOfTheCompany)
{
    const PrecosVigentes precos = precosDaTabela();
    EXPECT_EQ(precos.preco(2001), d("50"));   // 60 holds only from the next day
    EXPECT_EQ(precos.preco(2002), d("30"));   // from the day itself, whatever the hour
    EXPECT_EQ(precos.preco(3001), d("0.5"));
    // APARAS has no row in the price table. The answer is an empty value and not zero, which is
    // what lets the report tell an unpriced product from a free one.
    EXPECT_FALSE(precos.preco(3201));
    // Products are counted, not rows: company 1 has six price rows, two each for 2001 and 2002,
    // which leaves four products.
    EXPECT_EQ(precos.quantidade(), 4);        // company 2's price is not company 1's
}

TEST_P(ValoracaoTest, EachProductGroupAndTheFamilyAreValuedAsWorkedByHand)
{
    // No file prices are given, so the amounts below rest on the table's prices.
    const FamiliaValorada f = valorada();
    struct Caso {
        qlonglong codigo;
        const char *peso, *variacaoKg, *valor, *valorPadrao;
    };
    // The standard value takes the variation out of the weight before pricing. OSSO weighs 28 kg
    // with a variation of -2, so its standard is 30 kg x 0.50 = 15 against 14 real. SEBO and
    // APARAS have no variation; SEBO is worth 25 x 2 = 50 both ways and APARAS, without a price,
    // 0.
    for (const Caso& c : {Caso{2001, "30", "18", "1500", "600"}, Caso{2002, "20", "4", "600", "480"},
                          Caso{3001, "28", "-2", "14", "15"}, Caso{3101, "25", "0", "50", "50"},
                          Caso{3201, "97", "0", "0", "0"}}) {
        // Names the product in a failure message, since the checks in the loop are the same for
        // all five.
        SCOPED_TRACE(c.codigo);
        const auto& p = produto(f, c.codigo);
        EXPECT_EQ(p.valores.peso, d(c.peso));
        EXPECT_EQ(p.valores.variacaoKg, d(c.variacaoKg));
        EXPECT_EQ(p.valores.valor, d(c.valor));
        EXPECT_EQ(p.valores.valorPadrao, d(c.valorPadrao));
    }
    // Must be fatal, because the group at index 0 is read next.
    ASSERT_EQ(f.grupos.size(), 4u);
    // Trimming makes the check indifferent to blanks around the stored code.
    EXPECT_EQ(f.grupos[0].codigoGrupo.trimmed(), QStringLiteral("101.1"));
    // Group 101.1 adds up its two products: 1500 + 600 = 2100 real, less 600 + 480 = 1080 at
    // standard.
    EXPECT_EQ(f.grupos[0].valores.diferenca(), d("1020"));
    // The points add up as well: 9 for PICANHA and 2 for ALCATRA.
    EXPECT_EQ(f.grupos[0].valores.variacaoPontos, d("11"));
    // 1500 + 600 + 14 + 50, with nothing from APARAS.
    EXPECT_EQ(f.total.valor, d("2164"));
    // 600 + 480 + 15 + 50.
    EXPECT_EQ(f.total.valorPadrao, d("1145"));
    EXPECT_EQ(f.total.diferenca(), d("1019"));
    // Divided by the 200 kg of raw material, not by the weight of the priced products: 2164 / 200.
    EXPECT_EQ(f.valorPorKg(), d("10.82"));
    // 1145 / 200, kept with its third decimal here; the pages and the CSV round it.
    EXPECT_EQ(f.valorPadraoPorKg(), d("5.725"));
}

TEST_P(ValoracaoTest, FilePricesGoOverTableAndAProductWithoutPriceIsValuedAtNothing)
{
    FamiliaValorada f = valorada();
    // The result holds pointers, so it is read before f is assigned anew below.
    const auto semPreco = desossa::produtosSemPreco(f);
    ASSERT_EQ(semPreco.size(), 1u);
    EXPECT_EQ(semPreco.front()->codigoProduto, 3201);

    desossa::PedidoValores arquivo;
    // Three cases in one file: 2001 undated, which holds on any day and replaces the table's 50;
    // 3201 dated on the very day of the run, which fills a gap in the table; and 2002 dated one
    // day later, which must not be used.
    arquivo.precosArquivo = desossa::lePrecos(QStringLiteral("2001;55\n3201;0,10;2024-03-04\n2002;1;2024-03-05\n"));
    f = valorada(arquivo);
    // 30 kg x 55.
    EXPECT_EQ(produto(f, 2001).valores.valor, d("1650"));
    // The same file price values the standard: (30 - 18) kg x 55.
    EXPECT_EQ(produto(f, 2001).valores.valorPadrao, d("660"));
    EXPECT_EQ(produto(f, 2002).valores.valor, d("600"));  // the file's only from the 5th: the table's
    // 97 kg x 0.10, for a product that the table leaves unpriced.
    EXPECT_EQ(produto(f, 3201).valores.valor, d("9.7"));
    // With the file's price for APARAS no product is left without one.
    EXPECT_TRUE(desossa::produtosSemPreco(f).empty());
}

TEST_P(ValoracaoTest, ThePagesFollowTheReportAndTheExportHoldsValoresWithTheReportsDataSets)
{
    QTemporaryDir pasta;
    desossa::PedidoRelatorio p = pedido();
    // The test does not create this subfolder, so the export has to.
    p.destinos.pastaCsv = pasta.filePath(QStringLiteral("saida"));
    desossa::ExecucaoRelatorio execucao;
    const QStringList arquivos = execucao.executa(p).arquivos;
    // The pages are taken before the queries are closed, and the checks below work on this model
    // alone.
    const report::PageModel paginas = execucao.paginas();
    execucao.fechaConsultas();

    // Money in the locale's currency, rounded once for print.
    EXPECT_EQ(paginas.texts(QStringLiteral("diferencaFamilia")), QStringList{QStringLiteral("R$ 1.019,00")});
    EXPECT_EQ(paginas.texts(QStringLiteral("valorKgFamilia")), QStringList{QStringLiteral("R$ 10,82")});
    // 5.725 lies exactly between two cents and goes up; rounding half to even would print 5,72.
    EXPECT_EQ(paginas.texts(QStringLiteral("valorPadraoKgFamilia")), QStringList{QStringLiteral("R$ 5,73")});
    // Worst first: OSSO is the only product below standard; PICANHA gains most;
    // APARAS has no price.
    EXPECT_EQ(paginas.texts(QStringLiteral("descricao")),
              (QStringList{QStringLiteral("OSSO"), QStringLiteral("PICANHA"), QStringLiteral("ALCATRA"),
                           QStringLiteral("OSSOS"), QStringLiteral("NOBRES"), QStringLiteral("APARAS")}));
    // The differences follow the descriptions above, so the first is OSSO's, 14 - 15. PICANHA has
    // +900 and ALCATRA +120. SEBO, equal to its standard, is not among the deviations.
    EXPECT_EQ(paginas.texts(QStringLiteral("diferenca")).first(), QStringLiteral("-R$ 1,00"));
    EXPECT_FALSE(paginas.texts(QStringLiteral("tituloDesvios")).isEmpty());
    EXPECT_FALSE(paginas.texts(QStringLiteral("ppTitulo")).isEmpty());  // the report's own pages come first

    const QString csv = pasta.filePath(QStringLiteral("saida/valores.csv"));
    // The run reports absolute paths, so the expected one is made absolute before the comparison.
    ASSERT_TRUE(arquivos.contains(QFileInfo(csv).absoluteFilePath())) << arquivos.join(u' ').toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lines end in CRLF; dropping empty parts removes the piece after the last line end.
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Guards the access to linhas[0] and asks for at least one row below the header.
    ASSERT_GE(linhas.size(), 2);
    // Just the start of the header is compared, so a column added at the end does not break this
    // check.
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("NIVEL,OPERACAO,CODIGO_FAMILIA"))) << linhas[0].toStdString();
    // The CSV writes plain numbers with a dot and no currency. For PICANHA: 30 kg at 50, 9 points
    // and 18 kg over standard, 1500 against 600, difference 900. The last three columns are empty
    // because they are filled on the total row, with the raw material and the values per kg.
    EXPECT_TRUE(linhas.contains(QStringLiteral(
        "PRODUTO,P,100,TRASEIRO,PRODUTO,101.1,NOBRES,2001,PICANHA,30,50,0,9,18,1500,600,900,,,")))
        << linhas.join(u'\n').toStdString();
    // The total row leaves the family, group, product and price columns empty. Its figures are
    // sums: weights 30 + 20 + 28 + 25 + 97 = 200, points 9 + 2 - 1 = 10, and kilograms 18 + 4 - 2
    // = 20. The second 200 is the raw material, the divisor of 10.82 and 5.73.
    EXPECT_TRUE(linhas.contains(QStringLiteral("OPERACAO,P,,,,,,,,200,,0,10,20,2164,1145,1019,200,10.82,5.73")))
        << linhas.join(u'\n').toStdString();
}

// The TEST_P bodies above run only through an instantiation, here once per engine, and must give
// the same figures on both.
ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(ValoracaoTest);

}  // namespace
}  // namespace zemor::test
