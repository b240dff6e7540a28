// The printed report: the band calculations' figures, the layout switched by
// each option, a fill repeated, the PDF file, and the edge cases of an empty
// output or period. Every page model is the one the preview shows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "planta_teste.h"
#include "zemor/desossa/bandas/cabecalho_relatorio.h"
#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/execucao/verificacao_filtros.h"
#include "zemor/host/exportacao.h"
#include "zemor/host/relatorio_pdf.h"
#include "zemor/report/renderers.h"
#include "zemor/test/disco_cheio.h"
#include "zemor/test/planilha_lida.h"

namespace zemor::test {
namespace {

using desossa::ExecucaoRelatorio;
using desossa::FiltrosRelatorio;

// Fills the deboning report from a seeded test database and checks what comes out as page texts, a
// PDF and a workbook. The fixture adds family 100's weights, and its helper takes the filters
// through check, labels, preparation and layout, in that order. Each test keeps one execution
// object, so repeated fills inside a test share its state and would show anything left behind. The
// emission time below is fixed, so the clock cannot change a page dump. The later tests go through
// the host's export call and its option parser instead.
const QDateTime emissao(QDate(2024, 3, 5), QTime(7, 30));

// Family 100 under order 500: 2,000 kg of raw material in, 1,650 kg out
// (picanha 1,000 kg in 101.1, patinho 450 kg in 101.2, bones 200 kg in 201.1),
// and the family's standard-yield (301.1, 12.5 %) and complementary (302.1)
// groups.
const char* const producaoFamilia100 = R"sql(
insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, id_parametro_lote, id_registro_abate, data_pesagem, peso) values (3, 5000, 1, 1, 1, '2024-03-04 08:02:00', 1800);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (101, 2, 500, 11, 1, '2024-03-04 10:00:00', 100, 1000);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (102, 2, 500, 13, 1, '2024-03-04 10:00:00', 30, 450);
insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso) values (103, 2, 500, 21, 1, '2024-03-04 10:00:00', 10, 200)
)sql";

// Each test gets a new fixture object and runs once per database engine, so the rows and the
// execution start afresh and the expected texts must hold on both engines.
class RelatorioImpressoTest : public PlantaTeste {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the rows added below refer to orders, products and
        // lot parameters that it has to have created.
        PlantaTeste::SetUp();
        // A failed ASSERT inside the base set-up returns only from that function, so without this
        // check the inserts would still run against a half-built database.
        if (HasFatalFailure()) return;
        // The weighing of 1,800 kg joins the 120 kg and 80 kg that order 500 already has, which
        // gives the 2,000 kg every yield below is divided by.
        exec(QString::fromUtf8(producaoFamilia100));
    }

    // A run of the filters, checked and labelled as the host program does it.
    report::PageModel paginas(FiltrosRelatorio f)
    {
        // The check runs before the labels are looked up and before anything is prepared, so
        // filters it refuses never reach the run tables.
        desossa::verificaEmpresaELinha(f);
        // Preparation has to come before the layout call, which takes only the emission time and
        // works from what was prepared here.
        execucao.prepara(f, desossa::rotulosDosFiltros(f));
        return execucao.paginas(emissao);
    }

    // The dump with the database user masked: it differs between engines.
    static QString dump(const report::PageModel& paginas)
    {
        // Multiline mode makes the anchors match at each line of the dump, so only the user's own
        // line is caught. The line number is captured because the replacement keeps it.
        static const QRegularExpression usuario(QStringLiteral("^(\\d+) \\|[^|]*\\| text \\| ppDBUsuario \\| .*$"),
                                                QRegularExpression::MultilineOption);
        // The whole line is rewritten, not just the name: "12 | ... | text | ppDBUsuario | ana"
        // becomes "12 | ppDBUsuario". The second column goes too, so a change there in this one
        // item does not show in the dumps.
        return report::dumpPageModel(paginas).replace(usuario, QStringLiteral("\\1 | ppDBUsuario"));
    }

    // Shared by all the calls of one test, which is what lets a test fill the same run twice or
    // switch options between runs.
    ExecucaoRelatorio execucao;
};

// The figures follow from 2,000 kg in and 1,650 kg out. Texts are compared as printed, with a
// comma for decimals and a point for thousands, so rounding and number format are checked along
// with the sums.
TEST_P(RelatorioImpressoTest, StandardComplementaryAndLossFiguresPrintAsComputed)
{
    const report::PageModel p = paginas(filtros());
    // R: 12.5 % of E = 2,000 kg; D after it: 2,000 - (1,650 + 250).
    EXPECT_EQ(p.texts(QStringLiteral("ppPesoGrupoPadrao")), (QStringList{"250,000", "100,000"}));
    // The same two weights over the 2,000 kg of raw material: 250 / 2,000 = 12.5 % and 100 / 2,000
    // = 5 %.
    EXPECT_EQ(p.texts(QStringLiteral("ppRendPai")), (QStringList{"12,50%", "5,00%"}));
    EXPECT_EQ(p.texts(QStringLiteral("ppPesoMedioPcEntGrupoPadrao")), (QStringList{"250,000", "100,000"}));
    // Cut yields 50 + 22.5: the loss after "Quebra:".
    EXPECT_EQ(p.texts(QStringLiteral("ppLabel57")), QStringList{"27,500 %"});
    // One list holds both captions, so a caption that is missing, repeated or out of order fails
    // as well as a misspelt one.
    EXPECT_EQ(p.texts(QStringLiteral("ppLblTotalCorte")),
              (QStringList{"Total Rendimento (Cortes %)", "Total Rendimento (Quebra)"}));
    // By-products: G (250 + 100) + S (200 kg of bones); loss 10 + 12.5 + 5.
    EXPECT_EQ(p.texts(QStringLiteral("ppPesoTotalTipo")), QStringList{"550,000"});
    // 550 / 2,000 = 27.5 %, equal to the loss printed after the cuts, since both are what remains
    // of 100 % after the 72.5 % of cuts.
    EXPECT_EQ(p.texts(QStringLiteral("ppRendTipo")), QStringList{"27,50%"});
    // Summary: P + G over 140 pieces in 3 boxes (one per lot).
    EXPECT_EQ(p.texts(QStringLiteral("ppPesoTotalGeral")), QStringList{"2.000,000"});
    // 2,000 kg / (100 + 30 + 10) pieces = 14.2857, printed with three decimals.
    EXPECT_EQ(p.texts(QStringLiteral("ppPesoMedioPcTotalGeral")), QStringList{"14,286"});
    // 2,000 kg / 3 boxes = 666.667; a box is counted for each lot row, whatever its number of
    // pieces.
    EXPECT_EQ(p.texts(QStringLiteral("ppPesoMedioCxTotalGeral")), QStringList{"666,667"});
    // Rows of standard-yield and complementary groups print only as parent footers.
    EXPECT_FALSE(p.texts(QStringLiteral("ppDetailBand3[6]")).contains(QStringLiteral("PADRAO")));
    // Operation P hides the raw material's boxes.
    EXPECT_TRUE(p.texts(QStringLiteral("ppLblCaixas")).isEmpty());
    // The notice for a family without output must stay off the page when there is output to print.
    EXPECT_TRUE(p.texts(QStringLiteral("ppLabelSemSaida")).isEmpty());
}

TEST_P(RelatorioImpressoTest, HeaderNamesTheFiltersAndTheOrders)
{
    // The order box comes with blank lines and padded numbers, and the header must show it as a
    // plain list joined by commas.
    FiltrosRelatorio f = filtros(QStringLiteral("\n 500 \n\n501\n"));
    f.codigoFamilia = 100;
    f.idLinhaProducao = 10;
    const report::PageModel p = paginas(f);
    // Reading with value(0) gives an empty string when no item has that name, so a missing label
    // fails the comparison instead of indexing past the end of the list.
    EXPECT_EQ(p.texts(QStringLiteral("ppLabel41")).value(0), QStringLiteral("500, 501"));
    EXPECT_EQ(p.texts(QStringLiteral("ppLabel32")).value(0), QStringLiteral("100 - TRASEIRO"));
    // This test sets no value for the filter behind this label, and the header then prints code 0
    // with the text for all.
    EXPECT_EQ(p.texts(QStringLiteral("ppLabel33")).value(0), QStringLiteral("0 - <Todos>"));
    EXPECT_EQ(p.texts(QStringLiteral("ppLabel30")).value(0), QStringLiteral("10 - DESOSSA 1"));
    EXPECT_EQ(p.texts(QStringLiteral("ppDBDataMovimento")).value(0), QStringLiteral("04/03/2024"));
    EXPECT_TRUE(p.texts(QStringLiteral("ppLabelRecepcaoProduto")).isEmpty());  // company 1 relates no receptions
    // The list function by itself: Windows line ends and lines of spaces are dropped, each number
    // is trimmed, and the typed order is kept.
    EXPECT_EQ(desossa::listaOrdensProducao(QStringLiteral("\n7\r\n \r\n8 ")), QStringLiteral("7, 8"));
}

// One golden dump per option that changes the layout; the same on both engines.
TEST_P(RelatorioImpressoTest, EachLayoutOptionGivesItsGoldenPages)
{
    // A fourth lot, 5 pieces of a product that the fixture's own lots do not use. The golden files
    // include it, so changing this row means writing them again.
    exec(QStringLiteral("insert into zemor_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, id_tabela_pcp, "
                        "sequencial_produto, codigo_almoxarifado, data_producao, quantidade, peso)"
                        " values (104, 2, 500, 12, 1, '2024-03-04 10:00:00', 5, 60.125)"));
    struct Caso {
        const char* golden;
        bool linhaAbate;
        bool contrato;
        desossa::OrdemProdutos ordem;
    };
    // The first case is the plain layout and each of the others changes one option from it, so a
    // difference in one file points to one option.
    const Caso casos[] = {
        {"padrao.txt", false, false, desossa::OrdemProdutos::PorCodigo},
        {"linha_abate.txt", true, false, desossa::OrdemProdutos::PorCodigo},
        {"contrato.txt", false, true, desossa::OrdemProdutos::PorCodigo},
        {"alfabetica.txt", false, false, desossa::OrdemProdutos::PorOrdemAlfabetica},
    };
    for (const Caso& c : casos) {
        // The filters are built again for each case; reusing them would carry the previous case's
        // option into the next one.
        FiltrosRelatorio f = filtros();
        f.quebraLinhaAbate = c.linhaAbate;
        f.quebraContratoVendaExportacao = c.contrato;
        f.ordemProdutos = c.ordem;
        const QString atual = dump(paginas(f));
        const QString caminho = QStringLiteral(REPORT_DATA_TEST_DIR "/golden/") + QString::fromLatin1(c.golden);
        // With the variable set to 1 the files are rewritten and nothing is compared, so such a
        // run passes whatever the pages hold. Both engines write the same files and the later one
        // wins; a normal run afterwards is needed to show that the engines agree.
        if (qEnvironmentVariableIntValue("ZEMOR_UPDATE_GOLDEN") == 1) {
            QFile arquivo(caminho);
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            arquivo.write(atual.toUtf8());
            continue;
        }
        QFile arquivo(caminho);
        // A missing golden file stops the test here and names the path, so a new case needs its
        // file written first.
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
        // Empty parts are kept on both sides, so a line break at the end yields the same last
        // empty element in each list and blank lines count in the comparison.
        const QStringList esperadas = QString::fromUtf8(arquivo.readAll()).split(u'\n');
        const QStringList linhas = atual.split(u'\n');
        // Only the lines both lists have are compared, and the first difference ends the test with
        // its line number. With 5 lines expected and 7 found, the first 5 are compared here and
        // the size check below reports the other two.
        for (qsizetype i = 0; i < std::min(esperadas.size(), linhas.size()); ++i)
            ASSERT_EQ(linhas[i].toStdString(), esperadas[i].toStdString()) << c.golden << ", linha " << i + 1;
        EXPECT_EQ(linhas.size(), esperadas.size()) << c.golden;
    }
}

// Guards against state carried from one fill to the next, first within a single run and then
// across runs with different options.
TEST_P(RelatorioImpressoTest, FillingTwiceGivesTheSamePages)
{
    FiltrosRelatorio f = filtros();
    const QString primeira = dump(paginas(f));
    // The pages are laid out again without a new preparation, so the first fill must leave the
    // prepared data sets readable from their start.
    EXPECT_EQ(dump(execucao.paginas(emissao)).toStdString(), primeira.toStdString());
    // A run with other options in between leaves nothing behind either.
    f.quebraContratoVendaExportacao = true;
    // Both breaks are on in this run, the furthest its layout gets from the first one, before the
    // plain filters run again.
    f.quebraLinhaAbate = true;
    paginas(f);
    EXPECT_EQ(dump(paginas(filtros())).toStdString(), primeira.toStdString());
}

TEST_P(RelatorioImpressoTest, AFamilyWithoutOutputSaysSoAndAnEmptyPeriodPrintsOnePage)
{
    // Order 700 belongs to another family and has 90 kg weighed in but no output lot, so it has
    // raw material and nothing to list under it.
    exec(QStringLiteral(
        "insert into zemor_pcp.tabela_pcp (id_tabela_pcp, descricao, id_familia, id_linha_producao, "
        "data_programacao, origem, operacao) values (700, 'OP 700', 2, 10, '2024-03-04 00:00:00', 'P', 'P');"
        "insert into zemor_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, id_procedencia)"
        " values (7000, 700, 1);"
        "insert into zemor_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo,"
        " rendimento_padrao) values (2, 1002, 'DIANTEIRO BOI', 1, 0);"
        "insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao,"
        " sequencial_produto, id_parametro_lote, data_pesagem, peso)"
        " values (30, 7000, 2, 1, '2024-03-04 09:00:00', 90)"));
    // Both orders are asked for, so a family with output and one without print in the same
    // document.
    const report::PageModel p = paginas(filtros(QStringLiteral("500\n700")));
    // Family 200 starts a page of its own, after family 100's output.
    const int ultima = p.pageCount() - 1;
    // The notice is counted over the whole document first and then looked for on the last page,
    // which together prove that family 100 does not print it.
    ASSERT_EQ(p.texts(QStringLiteral("ppLabelSemSaida")).size(), 1);
    ASSERT_EQ(p.find(ultima, QStringLiteral("ppLabelSemSaida")).size(), 1u);
    EXPECT_EQ(p.find(ultima, QStringLiteral("ppDBNomeFamilia")).front()->text, QStringLiteral("[ DIANTEIRO ]"));
    // The family without output has no summary either; the single total checked next is the 2,000
    // kg of family 100.
    EXPECT_TRUE(p.find(ultima, QStringLiteral("ppPesoTotalGeral")).empty());
    EXPECT_EQ(p.texts(QStringLiteral("ppPesoTotalGeral")), QStringList{"2.000,000"});

    FiltrosRelatorio vazio = filtros(QString());
    // With the order box empty the period alone chooses the orders, and no order is scheduled on
    // this day.
    vazio.dataMovimento = vazio.dataMovimentoFinal = QDate(2025, 1, 1);
    const report::PageModel nada = paginas(vazio);
    ASSERT_EQ(nada.pageCount(), 1);
    // Even with no rows there is a page with its footer, so the page count reads 1 of 1, not 1 of
    // 0.
    EXPECT_EQ(nada.texts(QStringLiteral("ppSystemVariablePagina")), QStringList{"Página 1 de 1"});
    EXPECT_TRUE(nada.texts(QStringLiteral("ppDBNomeFamilia")).isEmpty());
}

TEST_P(RelatorioImpressoTest, DataSetsComeInPrintOrder)
{
    // Gives order 600 its raw material. The data set it leads to comes back below with operation
    // R, while order 500 gives operation P.
    exec(QStringLiteral("insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, "
                        "sequencial_produto, id_parametro_lote, data_pesagem, peso)"
                        " values (20, 6000, 1, 1, '2024-03-04 12:00:00', 40.125)"));
    FiltrosRelatorio f = filtros(QStringLiteral("500\n600"));
    desossa::verificaEmpresaELinha(f);
    execucao.prepara(f, desossa::rotulosDosFiltros(f));
    QStringList vistos;
    // The callback runs once for each data set, and the strings collected keep the order of the
    // calls.
    execucao.percorreConjuntos([&](const desossa::ConjuntoDados& c) {
        vistos << QStringLiteral("%1 %2 %3 %4")
                      .arg(c.numero)
                      .arg(c.operacao)
                      .arg(c.codigoFamilia)
                      .arg(c.consulta.objectName());
    });
    // The main query comes first, numbered 0, with an empty operation and family 0; the empty
    // operation leaves the two spaces in the first string. After it comes one output for each
    // operation and family.
    EXPECT_EQ(vistos, (QStringList{"0  0 Q_Relatorio", "1 P 100 Q_SubRelatorio", "2 R 100 Q_SubRelatorio"}));
    // The report prints the same two outputs.
    EXPECT_EQ(execucao.paginas(emissao).texts(QStringLiteral("ppPesoTotalGeral")).size(), 2);
}

// Reads the finished file back with the Poppler command-line tools, so both pdftotext and pdffonts
// have to be on the path of the machine that runs the tests.
TEST_P(RelatorioImpressoTest, PdfHoldsTheHeaderTotalsAndPageCountWithFontsEmbedded)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("relatorio.pdf"));
    FiltrosRelatorio f = filtros();
    desossa::verificaEmpresaELinha(f);
    execucao.prepara(f, desossa::rotulosDosFiltros(f));
    execucao.gravaPdf(caminho);

    QProcess texto;
    // The last argument, a dash, sends the text to standard output, so no second file appears in
    // the folder whose contents are checked at the end.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    // This is also false when the program could not be started, so a missing tool fails the test
    // here and not as a missing text below.
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString pdf = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(pdf.contains(QStringLiteral("Período Programação:"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("04/03/2024")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("[ TRASEIRO ]")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("2.000,000")));
    // The page count is left open, because this test is about the footer being written and not
    // about how long the report is.
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("Página 1 de [0-9]+"))));

    QProcess fontes;
    fontes.start(QStringLiteral("pdffonts"), {caminho});
    ASSERT_TRUE(fontes.waitForFinished(30000));
    const QStringList linhas = QString::fromUtf8(fontes.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The first two lines pdffonts prints are column titles and a rule, so more than two means
    // that at least one font is listed.
    ASSERT_GT(linhas.size(), 2);
    for (const QString& linha : linhas.mid(2)) {
        const QStringList colunas = linha.simplified().split(u' ');
        ASSERT_GE(colunas.size(), 5);
        // Counted from the end because the font type can contain spaces, as in "CID TrueType". The
        // last five words are emb, sub, uni and the two numbers of the object ID, so emb is fifth
        // from the end.
        EXPECT_EQ(colunas[colunas.size() - 5], QStringLiteral("yes")) << linha.toStdString();  // emb
    }

    // A file that cannot be written fails and leaves nothing behind.
    const QString semPasta = pasta.filePath(QStringLiteral("nao/existe.pdf"));
    // The folder "nao" does not exist, so the file cannot be created there.
    EXPECT_THROW(execucao.gravaPdf(semPasta), std::runtime_error);
    EXPECT_FALSE(QFile::exists(semPasta));
    // A full disk names the system's reason.
    const QString cheio = pasta.filePath(QStringLiteral("cheio.pdf"));
    try {
        // Declared inside the try block, so the limit is lifted when the exception leaves the
        // block, before the handler and the folder check run.
        const test::DiscoCheio disco(1024);
        execucao.gravaPdf(cheio);
        // Reached only if the write succeeded; it marks the test as failed without throwing, so
        // the checks after the block still run.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        // The system's text comes in the local encoding and the exception's in UTF-8, so each is
        // converted its own way. Only the end is compared, which leaves the words before the
        // reason free.
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QString::fromLocal8Bit(std::strerror(EFBIG)))) << e.what();
    }
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed; only
    // the PDF from the first write may remain.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"relatorio.pdf"});
}

// What the reader should find in a cell of the run's workbook for a value of the data set.
QJsonValue celulaEsperada(const QVariant& valor, db::FieldType tipo)
{
    // An SQL null is expected as an empty cell, whatever the field's type.
    if (!valor.isValid() || valor.isNull()) return QJsonValue::Null;
    switch (tipo) {
    case db::FieldType::Integer:
    case db::FieldType::Number: return QJsonObject{{"t", "n"}, {"v", valor.toDouble()}};
    case db::FieldType::Date:
    case db::FieldType::DateTime: {
        // A plain date is taken as midnight, so 2024-03-04 is expected as 2024-03-04T00:00:00, the
        // same form a date with a time has.
        const QDateTime momento = valor.typeId() == QMetaType::QDate ? valor.toDate().startOfDay() : valor.toDateTime();
        return QJsonObject{{"t", "d"}, {"v", momento.toString(Qt::ISODate)}};
    }
    case db::FieldType::Text:
    case db::FieldType::Unknown: break;
    }
    if (valor.toString().isEmpty()) return QJsonValue::Null;  // an empty text is an empty cell
    return QJsonObject{{"t", "s"}, {"v", valor.toString()}};
}

// The cell without its number format, which the comparison leaves out.
QJsonValue semFormato(QJsonValue celula)
{
    // An empty cell is a JSON null with no format to remove, and goes back as it came.
    if (!celula.isObject()) return celula;
    QJsonObject o = celula.toObject();
    o.remove("f");
    return o;
}

// The host writes the files, then a second run of the same filters supplies the values to compare
// with, so the workbook is never checked against itself.
TEST_P(RelatorioImpressoTest, TheWorkbookBesideThePdfHoldsTheRunsDataSetsCellByCell)
{
    exec(QStringLiteral("insert into zemor_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, "
                        "sequencial_produto, id_parametro_lote, data_pesagem, peso)"
                        " values (20, 6000, 1, 1, '2024-03-04 12:00:00', 40.125)"));
    QTemporaryDir pasta;
    host::OpcoesExportacao o;
    o.filtros = filtros(QStringLiteral("500\n600"));
    o.empresaInformada = true;
    o.pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    o.planilha = pasta.filePath(QStringLiteral("dados.xlsx"));
    // The written paths come back with the PDF first and the workbook second, and the comparison
    // depends on that order.
    EXPECT_EQ(host::gravaRelatorio(o), (QStringList{o.pdf, o.planilha}));
    EXPECT_GT(QFileInfo(o.pdf).size(), 0);

    // The same run's data sets, against what an independent reader finds.
    FiltrosRelatorio f = o.filtros;
    desossa::verificaEmpresaELinha(f);
    execucao.prepara(f, desossa::rotulosDosFiltros(f));
    const PlanilhaLida p = lePlanilha(o.planilha);
    // After the main sheet, each name is built from the data set's number padded to three digits,
    // its operation and its family.
    ASSERT_EQ(p.nomes(), (QStringList{"relatorio", "001_P_100", "002_R_100"}));
    // Sheets are matched to data sets by position, so this index has to move on once per call of
    // the callback.
    int folha = 0;
    execucao.percorreConjuntos([&](const desossa::ConjuntoDados& c) {
        SCOPED_TRACE(p.nomes().value(folha).toStdString());
        const db::Query& q = c.consulta;
        // An ASSERT in here leaves only the lambda, not the test. The sheet index then does not
        // advance, and the count after the walk fails too.
        ASSERT_GT(q.rowCount(), 0);
        const QJsonArray linhas = p.linhas(folha);
        // One row more than the query has, for the column titles.
        ASSERT_EQ(linhas.size(), q.rowCount() + 1);
        for (int campo = 0; campo < q.fieldCount(); ++campo) {
            EXPECT_EQ(semFormato(p.celula(folha, 0, campo)),
                      (QJsonObject{{"t", "s"}, {"v", q.fieldInfo(campo).name.toUpper()}}));
            for (int linha = 0; linha < q.rowCount(); ++linha) {
                // Sheet row 0 holds the titles, so query row 0 is found in sheet row 1.
                QJsonValue lida = semFormato(p.celula(folha, linha + 1, campo));
                const QJsonValue esperada = celulaEsperada(q.valueAt(linha, campo), q.fieldInfo(campo).type);
                // A number cell keeps 16 significant digits.
                const double v = lida.toObject().value("v").toDouble();
                const double e = esperada.toObject().value("v").toDouble();
                // Rounding to 16 digits moves a value by at most 5 parts in 10^16, inside this
                // relative limit, so such a number is taken as equal. An expected zero leaves no
                // margin.
                if (lida.toObject().value("t") == "n" && std::abs(v - e) <= 1e-15 * std::abs(e)) lida = esperada;
                EXPECT_EQ(lida, esperada) << q.fieldInfo(campo).name.toStdString() << " row " << linha << ": "
                                          << QJsonDocument(QJsonArray{lida, esperada}).toJson().toStdString();
            }
        }
        ++folha;
    });
    // Proves that the walk reached all three sheets and that no data set ended early.
    EXPECT_EQ(folha, 3);
    // The data sets are read before the pages are laid out: the pages stay the same.
    ExecucaoRelatorio outra;
    // A fresh execution that never walked its data sets gives the pages to compare with, so any
    // effect of the walk on the layout would show.
    outra.prepara(f, desossa::rotulosDosFiltros(f));
    EXPECT_EQ(dump(execucao.paginas(emissao)), dump(outra.paginas(emissao)));
}

// The workbook and the PDF appear together: a PDF that cannot be written
// takes the new workbook back out, and an earlier one stays as it was.
TEST_P(RelatorioImpressoTest, APdfThatCannotBeWrittenLeavesTheEarlierWorkbook)
{
    QTemporaryDir pasta;
    host::OpcoesExportacao o;
    o.filtros = filtros();
    o.empresaInformada = true;
    o.planilha = pasta.filePath(QStringLiteral("dados.xlsx"));
    // The order of the two passes matters because they share a folder: the first must leave it
    // empty, and the second then puts the earlier workbook there.
    for (const bool haviaPlanilha : {false, true}) {
        SCOPED_TRACE(haviaPlanilha ? "earlier workbook" : "no earlier workbook");
        if (haviaPlanilha) {
            // The file object ends with this block, which closes it and puts its bytes on disk
            // before the export runs.
            QFile anterior(o.planilha);
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
            anterior.write("anterior");
        }
        o.pdf = pasta.filePath(QStringLiteral("nao/existe.pdf"));
        // Only the PDF's path is bad; the workbook's could be written, so this is the case where
        // one of the two files would be left alone.
        EXPECT_THROW(host::gravaRelatorio(o), std::runtime_error);
        const QStringList restantes =
            QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (haviaPlanilha) {
            // Nothing but the earlier workbook may remain, hidden files and folders included, so a
            // backup or temporary copy would fail here.
            EXPECT_EQ(restantes, QStringList{"dados.xlsx"});
            QFile anterior(o.planilha);
            ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
            // The name alone would not show a replaced file, so the old bytes are compared as
            // well.
            EXPECT_EQ(anterior.readAll(), "anterior");
        } else {
            EXPECT_TRUE(restantes.isEmpty()) << restantes.join(' ').toStdString();
        }
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(RelatorioImpressoTest);

// "relatorio" reads the filters as "exportar" does, with the PDF file in place of the folder.
TEST(OpcoesRelatorio, TheExportFiltersAndAPdfFile)
{
    using host::Destino;
    const QStringList base{"--url", "sqlite:/tmp/x", "--data-inicial", "2024-03-04"};
    // The base options are complete except for the PDF file, which is therefore required for this
    // destination.
    EXPECT_THROW(host::leOpcoes(base, {}, Destino::Pdf), host::ErroEntrada);
    // The export's folder option does not stand in for the PDF file.
    EXPECT_THROW(host::leOpcoes(base + QStringList{"--saida", "/tmp/y"}, {}, Destino::Pdf), host::ErroEntrada);
    // The period ends on the 1st and starts on the 4th, so it is refused although the file is
    // given.
    EXPECT_THROW(
        host::leOpcoes(base + QStringList{"--pdf", "/tmp/r.pdf", "--data-final", "2024-03-01"}, {}, Destino::Pdf),
        host::ErroEntrada);
    const auto o = host::leOpcoes(base + QStringList{"--pdf", "/tmp/r.pdf", "--quebra-contrato"}, {}, Destino::Pdf);
    EXPECT_EQ(o.pdf, QStringLiteral("/tmp/r.pdf"));
    EXPECT_TRUE(o.filtros.quebraContratoVendaExportacao);
    // The help text has to match what the parser accepts for this destination: the PDF option is
    // listed and the folder option is not.
    EXPECT_TRUE(host::ajudaExportacao(Destino::Pdf).contains(QStringLiteral("--pdf")));
    EXPECT_FALSE(host::ajudaExportacao(Destino::Pdf).contains(QStringLiteral("--saida")));
}

}  // namespace
}  // namespace zemor::test
