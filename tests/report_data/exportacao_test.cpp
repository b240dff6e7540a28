// The export sub-command: CSV fields, the files of a run, and bad input.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

#include "planta_teste.h"
#include "zemor/db/error.h"
#include "zemor/db/session.h"
#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/forms/exportacao/csv.h"
#include "zemor/forms/exportacao/erro_exportacao.h"
#include "zemor/forms/exportacao/pasta_saida.h"
#include "zemor/forms/exportacao/planilha.h"
#include "zemor/host/exportacao.h"
#include "zemor/test/disco_cheio.h"
#include "zemor/test/host_database_test.h"
#include "zemor/test/planilha_lida.h"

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
        {QVariant(0.1 + 0.2), "0.3"},                        // 15 significant digits:
        {QVariant(47836.68600000004), "47836.686"},          // a binary sum prints as its decimal
        {QVariant(123456789.12345679), "123456789.123457"},  // and no further
        {QVariant(-0.00001), "-0.00001"},                    // never in exponent form
        {QVariant(1e21), "1000000000000000000000"},
        {QVariant(-0.0), "0"},
        {QVariant(QDate(2024, 3, 4)), "2024-03-04"},
        {QVariant(QDateTime(QDate(2024, 3, 4), QTime(0, 0))), "2024-03-04"},
        {QVariant(QStringLiteral("plain")), "plain"},
        {QVariant(QStringLiteral("a,b")), "\"a,b\""},
        {QVariant(QStringLiteral("say \"x\"")), "\"say \"\"x\"\"\""},
        {QVariant(QStringLiteral("two\nlines")), "\"two\nlines\""},
        {QVariant(QStringLiteral("=HYPERLINK(\"x\")")), "\"'=HYPERLINK(\"\"x\"\")\""},  // text never runs
        {QVariant(QStringLiteral("@A1")), "'@A1"},
        {QVariant(QStringLiteral("-5")), "-5"},  // a number in a text column stays one
        {QVariant(-5.0), "-5"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(forms::campoCsv(c.valor).toStdString(), c.esperado) << c.valor.toString().toStdString();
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
    // The folder is replaced as a whole: a workbook in it would go with it.
    for (const char* dentro : {"/tmp/y/dados.xlsx", "/tmp/y/sub/dados.xlsx", "/tmp/y", "/tmp/x/../y/d.xlsx"})
        EXPECT_THROW(host::leOpcoes(base + QStringList{"--data-inicial", "2024-03-04", "--xlsx", dentro}, {}),
                     ErroEntrada)
            << dentro;
    EXPECT_EQ(host::leOpcoes(base + QStringList{"--data-inicial", "2024-03-04", "--xlsx", "/tmp/y.xlsx"}, {}).planilha,
              QStringLiteral("/tmp/y.xlsx"));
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

    // Everything in the temporary folder, hidden entries too: what a run left.
    QStringList conteudo(const QString& sub = QString()) const
    {
        QStringList nomes;
        const QDir dir(pasta.path() + sub);
        for (const QString& n : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            nomes << n;
        return nomes;
    }

    static QByteArray bytes(const QString& caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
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

TEST_P(ExportacaoTest, AlsoWritesTheDataSetsAsOneTypedWorkbook)
{
    auto o = opcoes(QStringLiteral("500\n600"));
    o.planilha = pasta.path() + QStringLiteral("/dados.xlsx");
    const QStringList arquivos = host::exportaDados(o);
    ASSERT_EQ(arquivos.size(), 3);
    EXPECT_EQ(arquivos.back(), o.planilha);

    const PlanilhaLida p = lePlanilha(o.planilha);
    ASSERT_EQ(p.nomes(), (QStringList{"relatorio", "001_P_100"}));
    for (int folha = 0; folha < 2; ++folha) {
        const QStringList csv = linhas(arquivos[folha]);
        ASSERT_EQ(p.linhas(folha).size(), csv.size()) << folha;
        QStringList titulos;
        for (const QJsonValue& c : p.linhas(folha).at(0).toArray()) titulos << c.toObject().value("v").toString();
        EXPECT_EQ(titulos.join(u','), csv[0]) << folha;
    }
    // Numbers and dates are typed cells; nulls are empty, as in the CSV files.
    const QStringList cabecalho = linhas(arquivos[0])[0].split(u',');
    const QJsonArray linha = p.linhas(0).at(1).toArray();
    const auto celula = [&](const char* coluna) { return linha.at(cabecalho.indexOf(coluna)); };
    EXPECT_EQ(celula("CODIGO_FAMILIA").toObject().value("t"), "n");
    EXPECT_EQ(celula("CODIGO_FAMILIA").toObject().value("v").toDouble(), 100);
    EXPECT_EQ(celula("ID_LINHA_ABATE"), QJsonValue::Null);
    bool algumaData = false;
    for (const QJsonValue& c : linha) algumaData |= c.toObject().value("t") == "d";
    EXPECT_TRUE(algumaData);
}

TEST_P(ExportacaoTest, AWriteCutShortFailsNamingTheFileAndKeepsNoFile)
{
    exec(QStringLiteral(
        "insert into zemor_fis.empresa (codigo_empresa, razao_social) "
        "select 100 + id_pesagem_desossa, 'EMPRESA ' || id_pesagem_desossa from zemor_pec.pesagem_desossa"));
    db::Query q;
    q.setSql(QStringLiteral("select e.codigo_empresa, e.razao_social, p.peso from zemor_fis.empresa e, "
                            "zemor_pec.pesagem_desossa p, zemor_pec.pesagem_desossa p2, zemor_fis.empresa e2"));
    q.open();
    const QString caminho = pasta.path() + QStringLiteral("/cortado.csv");
    try {
        const DiscoCheio limite(300);
        forms::escreveCsv(q, caminho);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        const QString texto = QString::fromUtf8(e.what());
        EXPECT_TRUE(texto.contains(caminho)) << e.what();
        EXPECT_TRUE(texto.contains(QStringLiteral("File too large"))) << e.what();
    }
    EXPECT_EQ(conteudo(), QStringList());
}

TEST_P(ExportacaoTest, ARepeatedRunReplacesTheEarlierFilesAsAWhole)
{
    ASSERT_EQ(host::exportaDados(opcoes()).size(), 2);
    auto vazio = opcoes(QString());
    vazio.filtros.dataMovimento = vazio.filtros.dataMovimentoFinal = QDate(2025, 1, 1);
    const QStringList arquivos = host::exportaDados(vazio);
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_EQ(conteudo(QStringLiteral("/saida")), QStringList{"relatorio.csv"});
    EXPECT_EQ(linhas(arquivos[0]).size(), 1);
    EXPECT_EQ(conteudo(), QStringList{"saida"});
}

TEST_P(ExportacaoTest, ARunThatFailsHalfWayLeavesTheEarlierRunAsItWas)
{
    auto o = opcoes(QStringLiteral("500"));
    const QStringList antes = host::exportaDados(o);
    QFile primeiro(antes[0]);
    ASSERT_TRUE(primeiro.open(QIODevice::ReadOnly));
    const QByteArray principalAntes = primeiro.readAll();
    primeiro.close();

    // The main data set still reads; the output of a family no longer does.
    exec(QStringLiteral("alter table zemor_mat.almoxarifado rename to almoxarifado_fora"));
    o = opcoes(QStringLiteral("500\n600"));
    EXPECT_THROW(host::exportaDados(o), db::DbError);
    EXPECT_EQ(conteudo(QStringLiteral("/saida")), (QStringList{"relatorio.csv", "sub_relatorio_001_P_100.csv"}));
    ASSERT_TRUE(primeiro.open(QIODevice::ReadOnly));
    EXPECT_EQ(primeiro.readAll(), principalAntes);
    EXPECT_EQ(conteudo(), QStringList{"saida"});
}

// The CSV files are whole when the workbook fails: neither appears, and the
// earlier run's folder and workbook stay as they were.
TEST_P(ExportacaoTest, AWorkbookThatFailsAfterTheCsvFilesLeavesTheEarlierOutputAsItWas)
{
    // The limit stands for a full disk in this process; SQLite writes its journal here too.
    if (backend() == Backend::SQLite) GTEST_SKIP() << "the run writes the SQLite file within the limit";
    auto o = opcoes(QStringLiteral("500\n600"));
    o.planilha = pasta.path() + QStringLiteral("/dados.xlsx");
    const QStringList antes = host::exportaDados(o);
    const QByteArray planilhaAntes = bytes(o.planilha);
    const QByteArray principalAntes = bytes(antes[0]);
    qint64 maiorCsv = 0;
    for (const QString& a : antes.mid(0, antes.size() - 1)) maiorCsv = std::max(maiorCsv, QFileInfo(a).size());

    // Room for every CSV file, not for the workbook's sheet of the same rows.
    try {
        const DiscoCheio limite(rlim_t(maiorCsv + 64));
        host::exportaDados(o);
        ADD_FAILURE() << "no error";
    } catch (const forms::ErroExportacao& e) {
        EXPECT_TRUE(e.mensagem().contains(o.planilha)) << e.what();
    }
    EXPECT_EQ(bytes(o.planilha), planilhaAntes);
    EXPECT_EQ(bytes(antes[0]), principalAntes);
    EXPECT_EQ(conteudo(), (QStringList{"dados.xlsx", "saida"}));
    EXPECT_EQ(conteudo(QStringLiteral("/saida")).size(), antes.size() - 1);
}

// The reverse: the workbook is whole and in place when the folder cannot take
// the new files (someone saved a file of their own in it meanwhile).
TEST_P(ExportacaoTest, AFolderThatCannotBePublishedTakesTheNewWorkbookBackOut)
{
    auto o = opcoes();
    o.planilha = pasta.path() + QStringLiteral("/dados.xlsx");
    const QStringList antes = host::exportaDados(o);
    const QByteArray planilhaAntes = bytes(o.planilha);
    const QByteArray principalAntes = bytes(antes[0]);
    {
        forms::PastaSaida saida(o.pasta, {QStringLiteral("*.csv")});
        QFile csv(saida.caminhoTemporario(QStringLiteral("relatorio.csv")));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("novo\r\n");
        csv.close();
        forms::PastaDeTrabalho planilha(o.planilha, forms::Nulos::EmBranco);
        db::Query q;
        q.setSql(QStringLiteral("select codigo_familia from zemor_pcp.familia"));
        q.open();
        planilha.adicionaFolha(QStringLiteral("familias"), q, forms::colunasPorNome(q));
        planilha.fecha();

        QFile alheio(o.pasta + QStringLiteral("/notas.txt"));
        ASSERT_TRUE(alheio.open(QIODevice::WriteOnly));
        alheio.close();
        EXPECT_THROW(forms::commitTogether({&planilha.arquivo(), &saida.pasta()}), std::runtime_error);
    }
    EXPECT_EQ(bytes(o.planilha), planilhaAntes);
    EXPECT_EQ(conteudo(), (QStringList{"dados.xlsx", "saida"}));
    EXPECT_EQ(bytes(antes[0]), principalAntes);
    EXPECT_EQ(conteudo(QStringLiteral("/saida")),
              (QStringList{"notas.txt", "relatorio.csv", "sub_relatorio_001_P_100.csv"}));
}

TEST_P(ExportacaoTest, AKilledRunsHiddenFolderGoesWithTheNextRun)
{
    const QString resto = pasta.path() + QStringLiteral("/.saida.parcial-999999999-abcdef");
    ASSERT_TRUE(QDir().mkpath(resto));
    QFile meio(resto + QStringLiteral("/relatorio.csv"));
    ASSERT_TRUE(meio.open(QIODevice::WriteOnly));
    meio.close();
    host::exportaDados(opcoes());
    EXPECT_EQ(conteudo(), QStringList{"saida"});
}

TEST_P(ExportacaoTest, AFolderHoldingOtherFilesIsRefusedAndLeftAlone)
{
    auto o = opcoes();
    ASSERT_TRUE(QDir().mkpath(o.pasta));
    QFile outro(o.pasta + QStringLiteral("/notas.txt"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.write("meu");
    outro.close();
    try {
        host::exportaDados(o);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("notas.txt"), std::string::npos) << e.what();
    }
    EXPECT_EQ(conteudo(QStringLiteral("/saida")), QStringList{"notas.txt"});
    EXPECT_EQ(conteudo(), QStringList{"saida"});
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
    o.pasta = pasta.path() + QStringLiteral("/nova/saida");
    o.filtros.codigoEmpresa = 2;  // exists, but not permitted
    EXPECT_THROW(host::exportaDados(o), ErroEntrada);
    o.filtros.codigoEmpresa = 1;
    o.filtros.idLinhaProducao = 11;  // not a deboning line
    EXPECT_THROW(host::exportaDados(o), ErroEntrada);
    o.filtros.idLinhaProducao = 0;
    o.filtros.ordensProducao = QStringLiteral("500\nAB1");
    try {
        host::exportaDados(o);
        ADD_FAILURE() << "no error";
    } catch (const ErroEntrada& e) {
        EXPECT_NE(std::string(e.what()).find("AB1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(conteudo(), QStringList());  // no folder made for a refused run
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(ExportacaoTest);

class ComandoExportacao : public HostDatabaseTest {};

TEST_P(ComandoExportacao, ARefusedRunClosesItsConnection)
{
    db::Session& sessao = db::Session::defaultSession();
    const std::uint32_t anterior = sessao.openConnection(url());
    sessao.closeConnection(anterior);
    QTemporaryDir pasta;
    // No company 1 in an empty host database.
    EXPECT_EQ(host::executaExportacao({"--url", url(), "--saida", pasta.path() + QStringLiteral("/saida"),
                                       "--data-inicial", "2024-03-04", "--empresa", "1"}),
              2);
    EXPECT_THROW(sessao.connectionFor(anterior + 1), db::DbError);  // the run's handle is gone
    EXPECT_FALSE(QFileInfo::exists(pasta.path() + QStringLiteral("/saida")));
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(ComandoExportacao);

}  // namespace
}  // namespace zemor::test
