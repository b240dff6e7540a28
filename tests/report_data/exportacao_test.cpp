// The export sub-command: CSV fields, the files of a run, and bad input.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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
#include "zemor/desossa/execucao/pedido_relatorio.h"
#include "zemor/test/disco_cheio.h"
#include "zemor/test/host_database_test.h"
#include "zemor/test/planilha_lida.h"

namespace zemor::test {
namespace {

using desossa::ErroFiltro;

TEST(CampoCsv, NumbersDatesNullsAndQuoting)
{
    struct Caso {
        QVariant valor;
        const char* esperado;
    };
    // Numbers use a point whatever the locale. Nine whole digits leave room for six decimals
    // within the fifteen, hence 123456789.123457. A date-time at midnight prints as a date alone.
    // Text starting with = or @ gets an apostrophe first and is quoted afterwards, so the
    // apostrophe ends up inside the quotes.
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

// The run writes to a subfolder of a temporary folder, so that listing the parent shows whatever a
// run leaves beside its target.
class ExportacaoTest : public PlantaTeste {
protected:
    // The output folder is only named here and not created; a test that needs it beforehand makes
    // it itself. Orders are separated by line breaks.
    desossa::PedidoRelatorio opcoes(const QString& ordens = QStringLiteral("500"))
    {
        desossa::PedidoRelatorio o;
        o.destinos.pastaCsv = pasta.path() + QStringLiteral("/saida");
        o.filtros = filtros(ordens);
        return o;
    }

    // The files of a run to the CSV folder (and the workbook, when asked).
    static QStringList exporta(const desossa::PedidoRelatorio& pedido)
    {
        return desossa::executaRelatorio(pedido).arquivos;
    }

    // Each line must end in CR LF, the last one included. That last pair is cut off before
    // splitting, or the list would end in an empty line and every count would be one too high.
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
        // Unfinished output sits in entries whose names start with a point, so hidden ones must be
        // listed. Sorting by name allows comparison with a fixed list.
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
    // Gives order 6000 a weighing of 40.125, which is looked for in the second data row below, and
    // adds a box of PICANHA to the output.
    exec(QStringLiteral("insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, "
                        "sequencial_produto, id_parametro_lote, data_pesagem, peso)"
                        " values (20, 6000, 1, 1, '2024-03-04 12:00:00', 40.125);"
                        "insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, "
                        "sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso)"
                        " values (101, 2, 500, 11, 1, '2024-03-04 10:00:00', 10, 30.5)"));
    // Order 500 is given twice, yet the main file must hold the header and two rows, so a repeated
    // order does not repeat its rows.
    const QStringList arquivos = exporta(opcoes(QStringLiteral("500\n600\n500")));
    const QString dir = pasta.path() + QStringLiteral("/saida/");
    // The names carry a running number, the operation and the family code, and the main file comes
    // first. The tests below rely on this order when they index the list.
    ASSERT_EQ(arquivos, (QStringList{dir + "relatorio.csv", dir + "sub_relatorio_001_P_100.csv",
                                     dir + "sub_relatorio_002_R_100.csv"}));

    const QStringList principal = linhas(arquivos[0]);
    ASSERT_EQ(principal.size(), 3);
    EXPECT_TRUE(principal[0].startsWith(QStringLiteral("TIPO,ID_LINHA_ABATE,DESCRICAO_LINHA_ABATE,GRUPO,")));
    EXPECT_TRUE(principal[0].endsWith(QStringLiteral(",P_EMPRESA,NOME_USUARIO,P_TABELA_MAE")));
    EXPECT_TRUE(principal[1].startsWith(
        QStringLiteral("MATÉRIA-PRIMA,,,1-MATERIA PRIMA,100,[ TRASEIRO ],1001,TRASEIRO BOI,2,200,100,")));
    EXPECT_TRUE(principal[1].contains(QStringLiteral(",2024-03-04,2024-03-04,")));
    // The company name holds a comma and quotes, so the whole field is quoted and the inner quotes
    // are doubled.
    EXPECT_TRUE(principal[1].contains(QStringLiteral(",\"1 -  FRIGORIFICO TESTE, \"\"UNIDADE 1\"\"\",")));
    EXPECT_TRUE(principal[2].contains(QStringLiteral(",40.125,")));

    const QStringList producao = linhas(arquivos[1]);
    // Counting commas gives the number of columns only because no column title contains one.
    EXPECT_EQ(producao[0].count(u',') + 1, 83);
    EXPECT_TRUE(producao[1].startsWith(QStringLiteral("PRODUTO,1,10,2,0,101,P,100,TRASEIRO,11,")))
        << producao[1].toStdString();
    EXPECT_TRUE(producao[1].contains(QStringLiteral(", 101.1,NOBRES,2001,11,PICANHA,")));
}

TEST_P(ExportacaoTest, AlsoWritesTheDataSetsAsOneTypedWorkbook)
{
    auto o = opcoes(QStringLiteral("500\n600"));
    o.destinos.planilha = pasta.path() + QStringLiteral("/dados.xlsx");
    const QStringList arquivos = exporta(o);
    ASSERT_EQ(arquivos.size(), 3);
    // The workbook follows the CSV files in the list, so its path is the last entry.
    EXPECT_EQ(arquivos.back(), o.destinos.planilha);

    const PlanilhaLida p = lePlanilha(o.destinos.planilha);
    // Sheets are named like the CSV files without their "sub_relatorio_" prefix, and the main data
    // set keeps its full name.
    ASSERT_EQ(p.nomes(), (QStringList{"relatorio", "001_P_100"}));
    // Sheet and CSV file share an index. Row counts include the header, and the joined titles must
    // equal the CSV header line.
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
    // Looks a cell up by its title. An unknown title gives index -1, for which QJsonArray returns
    // an undefined value, so the checks fail instead of reading another column.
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
    // Adds one company per weighing, to give the query below more rows to multiply.
    exec(QStringLiteral(
        "insert into zemor_fis.empresa (codigo_empresa, razao_social) "
        "select 100 + id_pesagem_desossa, 'EMPRESA ' || id_pesagem_desossa from zemor_pec.pesagem_desossa"));
    db::Query q;
    // The tables are joined without a condition, so the rows multiply and the CSV text outgrows
    // the 300 bytes allowed below.
    q.setSql(QStringLiteral("select e.codigo_empresa, e.razao_social, p.peso from zemor_fis.empresa e, "
                            "zemor_pec.pesagem_desossa p, zemor_pec.pesagem_desossa p2, zemor_fis.empresa e2"));
    q.open();
    const QString caminho = pasta.path() + QStringLiteral("/cortado.csv");
    try {
        // The limit holds while this object lives, which is up to the end of the try block. The
        // query is opened before it, so only the CSV writing runs into it.
        const DiscoCheio limite(300);
        forms::escreveCsv(q, caminho);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        const QString texto = QString::fromUtf8(e.what());
        EXPECT_TRUE(texto.contains(caminho)) << e.what();
        EXPECT_TRUE(texto.contains(QStringLiteral("File too large"))) << e.what();
    }
    // The parent folder must be empty: neither the cut file nor a temporary one may stay.
    EXPECT_EQ(conteudo(), QStringList());
}

TEST_P(ExportacaoTest, ARepeatedRunReplacesTheEarlierFilesAsAWhole)
{
    ASSERT_EQ(exporta(opcoes()).size(), 2);
    auto vazio = opcoes(QString());
    // Nothing was produced on this day, so the second run makes the main file only.
    vazio.filtros.dataMovimento = vazio.filtros.dataMovimentoFinal = QDate(2025, 1, 1);
    const QStringList arquivos = exporta(vazio);
    ASSERT_EQ(arquivos.size(), 1);
    // The family file of the first run must be gone. Overwriting file by file would have left it
    // beside the new main file, looking like part of the same run.
    EXPECT_EQ(conteudo(QStringLiteral("/saida")), QStringList{"relatorio.csv"});
    EXPECT_EQ(linhas(arquivos[0]).size(), 1);
    EXPECT_EQ(conteudo(), QStringList{"saida"});
}

TEST_P(ExportacaoTest, ARunThatFailsHalfWayLeavesTheEarlierRunAsItWas)
{
    auto o = opcoes(QStringLiteral("500"));
    const QStringList antes = exporta(o);
    QFile primeiro(antes[0]);
    ASSERT_TRUE(primeiro.open(QIODevice::ReadOnly));
    const QByteArray principalAntes = primeiro.readAll();
    // Closed so that the later open() goes by path again and reads whatever file is there after
    // the failed run.
    primeiro.close();

    // The main data set still reads; the output of a family no longer does.
    exec(QStringLiteral("alter table zemor_mat.almoxarifado rename to almoxarifado_fora"));
    o = opcoes(QStringLiteral("500\n600"));
    EXPECT_THROW(exporta(o), db::DbError);
    // The failed run must not add a file to the folder or take one away; the bytes are compared
    // next.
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
    o.destinos.planilha = pasta.path() + QStringLiteral("/dados.xlsx");
    const QStringList antes = exporta(o);
    const QByteArray planilhaAntes = bytes(o.destinos.planilha);
    const QByteArray principalAntes = bytes(antes[0]);
    qint64 maiorCsv = 0;
    // The last entry is the workbook and is left out of the maximum.
    for (const QString& a : antes.mid(0, antes.size() - 1)) maiorCsv = std::max(maiorCsv, QFileInfo(a).size());

    // Room for every CSV file, not for the workbook's sheet of the same rows.
    try {
        // The limit applies to each file and not to their total, so 64 bytes above the largest CSV
        // file lets all of them through.
        const DiscoCheio limite(rlim_t(maiorCsv + 64));
        exporta(o);
        ADD_FAILURE() << "no error";
    } catch (const forms::ErroExportacao& e) {
        EXPECT_TRUE(e.mensagem().contains(o.destinos.planilha)) << e.what();
    }
    EXPECT_EQ(bytes(o.destinos.planilha), planilhaAntes);
    EXPECT_EQ(bytes(antes[0]), principalAntes);
    EXPECT_EQ(conteudo(), (QStringList{"dados.xlsx", "saida"}));
    // The workbook lies outside the folder, hence one file fewer than the run listed.
    EXPECT_EQ(conteudo(QStringLiteral("/saida")).size(), antes.size() - 1);
}

// The reverse: the workbook is whole and in place when the folder cannot take
// the new files (someone saved a file of their own in it meanwhile).
TEST_P(ExportacaoTest, AFolderThatCannotBePublishedTakesTheNewWorkbookBackOut)
{
    auto o = opcoes();
    o.destinos.planilha = pasta.path() + QStringLiteral("/dados.xlsx");
    const QStringList antes = exporta(o);
    const QByteArray planilhaAntes = bytes(o.destinos.planilha);
    const QByteArray principalAntes = bytes(antes[0]);
    {
        // The pattern names the files that the folder may hold and have replaced; notas.txt below
        // does not match it.
        forms::PastaSaida saida(o.destinos.pastaCsv, {QStringLiteral("*.csv")});
        QFile csv(saida.caminhoTemporario(QStringLiteral("relatorio.csv")));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("novo\r\n");
        csv.close();
        forms::PastaDeTrabalho planilha(o.destinos.planilha, forms::Nulos::EmBranco);
        db::Query q;
        q.setSql(QStringLiteral("select codigo_familia from zemor_pcp.familia"));
        q.open();
        planilha.adicionaFolha(QStringLiteral("familias"), q, forms::colunasPorNome(q));
        // The workbook has to be finished before the commit, which only moves complete output into
        // place.
        planilha.fecha();

        // Created after saida was constructed, so a check made at that point cannot have seen it
        // and the refusal has to come while publishing.
        QFile alheio(o.destinos.pastaCsv + QStringLiteral("/notas.txt"));
        ASSERT_TRUE(alheio.open(QIODevice::WriteOnly));
        alheio.close();
        // The workbook is listed before the folder. When the folder is refused, the workbook
        // already in place has to give way to the earlier one, which the byte comparison below
        // confirms.
        EXPECT_THROW(forms::commitTogether({&planilha.arquivo(), &saida.pasta()}), std::runtime_error);
    }
    EXPECT_EQ(bytes(o.destinos.planilha), planilhaAntes);
    EXPECT_EQ(conteudo(), (QStringList{"dados.xlsx", "saida"}));
    EXPECT_EQ(bytes(antes[0]), principalAntes);
    // The foreign file survives along with both files of the earlier run.
    EXPECT_EQ(conteudo(QStringLiteral("/saida")),
              (QStringList{"notas.txt", "relatorio.csv", "sub_relatorio_001_P_100.csv"}));
}

TEST_P(ExportacaoTest, AKilledRunsHiddenFolderGoesWithTheNextRun)
{
    // The name is built from the target folder's own name, saida, and the next run to that same
    // target is expected to clear it away.
    const QString resto = pasta.path() + QStringLiteral("/.saida.parcial-999999999-abcdef");
    ASSERT_TRUE(QDir().mkpath(resto));
    QFile meio(resto + QStringLiteral("/relatorio.csv"));
    ASSERT_TRUE(meio.open(QIODevice::WriteOnly));
    meio.close();
    exporta(opcoes());
    EXPECT_EQ(conteudo(), QStringList{"saida"});
}

TEST_P(ExportacaoTest, AFolderHoldingOtherFilesIsRefusedAndLeftAlone)
{
    auto o = opcoes();
    ASSERT_TRUE(QDir().mkpath(o.destinos.pastaCsv));
    QFile outro(o.destinos.pastaCsv + QStringLiteral("/notas.txt"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    // The folder holds one file that no export makes; replacing the folder as a whole would delete
    // it.
    outro.write("meu");
    outro.close();
    try {
        exporta(o);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        // The message has to name the file in the way, so that the user knows what to move.
        EXPECT_NE(std::string(e.what()).find("notas.txt"), std::string::npos) << e.what();
    }
    EXPECT_EQ(conteudo(QStringLiteral("/saida")), QStringList{"notas.txt"});
    EXPECT_EQ(conteudo(), QStringList{"saida"});
}

TEST_P(ExportacaoTest, AnEmptyPeriodGivesAMainFileWithItsHeaderOnly)
{
    auto o = opcoes(QString());
    // First and last day are the same, which makes a period of one day.
    o.filtros.dataMovimento = o.filtros.dataMovimentoFinal = QDate(2025, 1, 1);
    const QStringList arquivos = exporta(o);
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_EQ(linhas(arquivos[0]).size(), 1);
}

TEST_P(ExportacaoTest, UnknownCompanyOrLineAndLettersInTheOrdersAreRefused)
{
    auto o = opcoes();
    // The parent folder does not exist either, so the last check also catches a run that creates
    // only "nova" before it refuses.
    o.destinos.pastaCsv = pasta.path() + QStringLiteral("/nova/saida");
    o.filtros.codigoEmpresa = 2;  // exists, but not permitted
    EXPECT_THROW(exporta(o), ErroFiltro);
    // Each wrong value is put right before the next one is set, so every refusal has a single
    // cause.
    o.filtros.codigoEmpresa = 1;
    o.filtros.idLinhaProducao = 11;  // not a deboning line
    EXPECT_THROW(exporta(o), ErroFiltro);
    o.filtros.idLinhaProducao = 0;
    // A valid order stands before the bad one, and the message must name the bad one.
    o.filtros.ordensProducao = QStringLiteral("500\nAB1");
    try {
        exporta(o);
        ADD_FAILURE() << "no error";
    } catch (const ErroFiltro& e) {
        EXPECT_NE(std::string(e.what()).find("AB1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(conteudo(), QStringList());  // no folder made for a refused run
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(ExportacaoTest);

// The built host program on the plant, as a scheduler runs it: no desktop session.
class ComandoHost : public PlantaTeste {
protected:
    struct Saida {
        int codigo = -1;
        QByteArray saida;
        QByteArray erro;
    };

    // The first argument must be the sub-command, since the database address is inserted right
    // after it; an empty list is not allowed.
    Saida roda(const QStringList& argumentos, const QByteArray& entrada = {})
    {
        QProcess host;
        // The tests may themselves run in a desktop session or with a platform preset, which the
        // host would inherit. Removing these variables makes it start as it would from a
        // scheduler.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        ambiente.remove(QStringLiteral("DISPLAY"));
        ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
        ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
        host.setProcessEnvironment(ambiente);
        host.start(QStringLiteral(ZEMOR_HOST_PATH), QStringList{argumentos.front(), QStringLiteral("--url"), url()} +
                                                        argumentos.mid(1));
        host.write(entrada);
        // Signals the end of input. Without it a host reading its orders from "@-" would keep
        // waiting until the time limit.
        host.closeWriteChannel();
        if (!host.waitForFinished(120000)) host.kill();
        // A crashed process has no exit code of its own, so -1 is returned, which no test expects.
        return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1, host.readAllStandardOutput(),
                host.readAllStandardError()};
    }

    static QByteArray bytes(const QString& caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
    }

    QTemporaryDir pasta;
};

// "--ordens @ARQUIVO" (one order a line, "@-" for standard input) gives the
// files "--ordens 500,600" gives; the commands print only their files.
TEST_P(ComandoHost, OrdersFromAFileOrStandardInputAsFromTheCommandLine)
{
    QFile lista(pasta.filePath(QStringLiteral("ordens.txt")));
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    // Mixes both kinds of line end and an empty line, which must not become part of an order or an
    // order of its own.
    lista.write("500\r\n\n600\n");
    lista.close();
    const QStringList filtros{"--empresa", "1", "--data-inicial", "2024-03-04"};
    // One row per way of giving the same two orders, each writing to its own folder so that the
    // results can be compared afterwards.
    const struct {
        QString pasta;
        QString ordens;
        QByteArray entrada;
    } casos[] = {
        {QStringLiteral("virgulas"), QStringLiteral("500,600"), {}},
        {QStringLiteral("arquivo"), QStringLiteral("@") + lista.fileName(), {}},
        {QStringLiteral("entrada"), QStringLiteral("@-"), QByteArray("500\n600\n")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.ordens.toStdString());
        const Saida s = roda(QStringList{"exportar", "--saida", pasta.filePath(caso.pasta), "--ordens", caso.ordens} +
                                 filtros,
                             caso.entrada);
        EXPECT_EQ(s.codigo, 0) << s.erro.toStdString();
        // Warnings count as failures too, even when the exit code is 0.
        EXPECT_EQ(s.erro, QByteArray());
        // the main file, one output, and the balance and checks that follow them
        EXPECT_EQ(s.saida.count('\n'), 4) << s.saida.toStdString();
    }
    // The run with commas is the reference, and the other two must match it byte for byte in every
    // file.
    for (const QString& arquivo : QDir(pasta.filePath(QStringLiteral("virgulas"))).entryList(QDir::Files)) {
        const QByteArray esperado = bytes(pasta.filePath(QStringLiteral("virgulas/") + arquivo));
        EXPECT_EQ(bytes(pasta.filePath(QStringLiteral("arquivo/") + arquivo)), esperado) << arquivo.toStdString();
        EXPECT_EQ(bytes(pasta.filePath(QStringLiteral("entrada/") + arquivo)), esperado) << arquivo.toStdString();
    }

    // An empty list would mean every order: refused.
    const Saida vazia = roda(QStringList{"relatorio", "--pdf", pasta.filePath(QStringLiteral("r.pdf")), "--ordens",
                                         QStringLiteral("@-")} +
                                 filtros,
                             QByteArray("\n"));
    // The exit code tells a refused argument from success, and the message names the sub-command
    // and the list, where "-" is standard input.
    EXPECT_EQ(vazia.codigo, 2);
    EXPECT_TRUE(vazia.erro.startsWith("zemor-host: relatorio: A lista de ordens - está vazia.")) << vazia.erro.toStdString();
}

// The report as PDF, with its workbook, from a shell without a desktop: the
// files' paths on standard output and nothing at all on standard error.
TEST_P(ComandoHost, ARunWithoutADesktopPrintsNothingButItsFiles)
{
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    const QString planilha = pasta.filePath(QStringLiteral("r.xlsx"));
    const Saida s = roda({"relatorio", "--pdf", pdf, "--xlsx", planilha, "--empresa", "1", "--data-inicial",
                          "2024-03-04", "--ordens", "500"});
    EXPECT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.erro, QByteArray());
    // The whole output is compared, so an extra line would fail. The PDF comes before the
    // workbook, and the bytes are decoded in the locale's encoding.
    EXPECT_EQ(QString::fromLocal8Bit(s.saida), pdf + u'\n' + planilha + u'\n');
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(ComandoHost);

}  // namespace
}  // namespace zemor::test
