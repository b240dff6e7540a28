// The export sub-command: CSV fields, the files of a run, and bad input.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "planta_teste.h"
#include "zemor/host/csv.h"
#include "zemor/host/exportacao.h"

namespace zemor::test {
namespace {

using host::ErroEntrada;

TEST(CampoCsv, NumbersDatesNullsAndQuoting)
{
    struct Caso {
        QVariant valor;
        const char* esperado;
    };
    const Caso casos[] = {
        {QVariant(), ""},
        {QVariant(qlonglong(-42)), "-42"},
        {QVariant(1234567.125), "1234567.125"},
        {QVariant(0.1 + 0.2), "0.30000000000000004"},
        {QVariant(1e21), "1000000000000000000000"},
        {QVariant(-0.0), "0"},
        {QVariant(QDate(2024, 3, 4)), "2024-03-04"},
        {QVariant(QDateTime(QDate(2024, 3, 4), QTime(0, 0))), "2024-03-04"},
        {QVariant(QStringLiteral("plain")), "plain"},
        {QVariant(QStringLiteral("a,b")), "\"a,b\""},
        {QVariant(QStringLiteral("say \"x\"")), "\"say \"\"x\"\"\""},
        {QVariant(QStringLiteral("two\nlines")), "\"two\nlines\""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(host::campoCsv(c.valor).toStdString(), c.esperado) << c.valor.toString().toStdString();
}

TEST(OpcoesExportacao, BadValuesAndDatesOutOfOrderAreRefused)
{
    const QStringList base{"--url", "sqlite:/tmp/x", "--saida", "/tmp/y"};
    EXPECT_THROW(host::leOpcoes(base + QStringList{"--data-inicial", "2024-03-05", "--data-final", "2024-03-04"}, {}),
                 ErroEntrada);
    EXPECT_THROW(host::leOpcoes(base + QStringList{"--data-inicial", "04/03/2024"}, {}), ErroEntrada);
    EXPECT_THROW(host::leOpcoes(base + QStringList{"--data-inicial", "2024-03-04", "--familia", "dez"}, {}),
                 ErroEntrada);
    EXPECT_THROW(host::leOpcoes(QStringList{"--data-inicial", "2024-03-04", "--saida", "/tmp/y"}, {}), ErroEntrada);
    // Lax forms: a date-time for a date, a repeated option, an order list of empty items.
    for (const QStringList& lax :
         {QStringList{"--data-inicial", "2026-12-09T10:00:00"},
          QStringList{"--data-inicial", "2024-03-04", "--data-final", "2024-03-05 10:00"},
          QStringList{"--data-inicial", "2024-03-04", "--empresa", "1", "--empresa", "2"},
          QStringList{"--data-inicial", "2024-03-04", "--quebra-contrato", "--quebra-contrato"},
          QStringList{"--data-inicial", "2024-03-04", "--ordens", ","},
          QStringList{"--data-inicial", "2024-03-04", "--ordens", "500,,501"},
          QStringList{"--data-inicial", "2024-03-04", "--ordens", ""}})
        EXPECT_THROW(host::leOpcoes(base + lax, {}), ErroEntrada) << lax.join(' ').toStdString();
    const auto o = host::leOpcoes(base + QStringList{"--data-inicial", "2024-03-04", "--ordens", "500,501",
                                                     "--quebra-contrato", "--ordenar", "alfabetica"},
                                  {});
    EXPECT_EQ(o.filtros.dataMovimentoFinal, QDate(2024, 3, 4));
    EXPECT_EQ(o.filtros.ordensProducao, QStringLiteral("500\n501"));
    EXPECT_TRUE(o.filtros.quebraContratoVendaExportacao);
    EXPECT_EQ(o.filtros.ordemProdutos, desossa::OrdemProdutos::PorOrdemAlfabetica);
}

class ExportacaoTest : public PlantaTeste {
protected:
    host::OpcoesExportacao opcoes(const QString& ordens = QStringLiteral("500"))
    {
        host::OpcoesExportacao o;
        o.url = url();
        o.pasta = pasta.path() + QStringLiteral("/saida");
        o.filtros = filtros(ordens);
        o.empresaInformada = true;
        return o;
    }

    static QStringList linhas(const QString& caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        QString texto = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(texto.isEmpty() || texto.endsWith(QStringLiteral("\r\n")));
        texto.chop(2);
        return texto.split(QStringLiteral("\r\n"));
    }

    QTemporaryDir pasta;
};

TEST_P(ExportacaoTest, WritesTheMainDataSetAndOneFilePerFamilyAndOperation)
{
    exec(QStringLiteral("insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, "
                        "sequencial_produto, id_parametro_lote, data_pesagem, peso)"
                        " values (20, 6000, 1, 1, '2024-03-04 12:00:00', 40.125);"
                        "insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, "
                        "sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso)"
                        " values (101, 2, 500, 11, 1, '2024-03-04 10:00:00', 10, 30.5)"));
    const QStringList arquivos = host::exportaDados(opcoes(QStringLiteral("500\n600\n500")));
    const QString dir = pasta.path() + QStringLiteral("/saida/");
    ASSERT_EQ(arquivos, (QStringList{dir + "relatorio.csv", dir + "sub_relatorio_001_P_100.csv",
                                     dir + "sub_relatorio_002_R_100.csv"}));

    const QStringList principal = linhas(arquivos[0]);
    ASSERT_EQ(principal.size(), 3);
    EXPECT_TRUE(principal[0].startsWith(QStringLiteral("TIPO,ID_LINHA_ABATE,DESCRICAO_LINHA_ABATE,GRUPO,")));
    EXPECT_TRUE(principal[0].endsWith(QStringLiteral(",P_EMPRESA,NOME_USUARIO,P_TABELA_MAE")));
    EXPECT_TRUE(principal[1].startsWith(
        QStringLiteral("MATÉRIA-PRIMA,,,1-MATERIA PRIMA,100,[ TRASEIRO ],1001,TRASEIRO BOI,2,200,100,")));
    EXPECT_TRUE(principal[1].contains(QStringLiteral(",2024-03-04,2024-03-04,")));
    EXPECT_TRUE(principal[1].contains(QStringLiteral(",\"1 -  FRIGORIFICO TESTE, \"\"UNIDADE 1\"\"\",")));
    EXPECT_TRUE(principal[2].contains(QStringLiteral(",40.125,")));

    const QStringList producao = linhas(arquivos[1]);
    EXPECT_EQ(producao[0].count(u',') + 1, 83);
    EXPECT_TRUE(producao[1].startsWith(QStringLiteral("PRODUTO,1,10,2,0,101,P,100,TRASEIRO,11,")))
        << producao[1].toStdString();
    EXPECT_TRUE(producao[1].contains(QStringLiteral(", 101.1,NOBRES,2001,11,PICANHA,")));
}

TEST_P(ExportacaoTest, AnEmptyPeriodGivesAMainFileWithItsHeaderOnly)
{
    auto o = opcoes(QString());
    o.filtros.dataMovimento = o.filtros.dataMovimentoFinal = QDate(2025, 1, 1);
    const QStringList arquivos = host::exportaDados(o);
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_EQ(linhas(arquivos[0]).size(), 1);
}

TEST_P(ExportacaoTest, UnknownCompanyOrLineAndLettersInTheOrdersAreRefused)
{
    auto o = opcoes();
    o.filtros.codigoEmpresa = 2;  // exists, but not permitted
    EXPECT_THROW(host::exportaDados(o), ErroEntrada);
    o = opcoes();
    o.filtros.idLinhaProducao = 11;  // not a deboning line
    EXPECT_THROW(host::exportaDados(o), ErroEntrada);
    o = opcoes(QStringLiteral("500\nAB1"));
    try {
        host::exportaDados(o);
        ADD_FAILURE() << "no error";
    } catch (const ErroEntrada& e) {
        EXPECT_NE(std::string(e.what()).find("AB1"), std::string::npos) << e.what();
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(ExportacaoTest);

}  // namespace
}  // namespace zemor::test
