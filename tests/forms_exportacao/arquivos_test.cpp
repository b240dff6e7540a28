/*
 * Exercises the writing of export files in a real temporary folder: a target must be replaced
 * whole or left as it was, with no stray entry beside it. The tests drive XlsxWorkbook,
 * AtomicFile, gravaPdf and commitTogether into failure through a dropped object, a bad path, a
 * full disk or a refusing partner, then read the folder back. The last group puts shell scripts in
 * place of the spreadsheet programs, and the log they append to shows which ran and in what order.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "zemor/forms/exportacao/abre_planilha.h"
#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/forms/exportacao/erro_exportacao.h"
#include "zemor/forms/exportacao/pdf_arquivo.h"
#include "zemor/forms/exportacao/xlsx_workbook.h"
#include "zemor/report/page_model.h"
#include "zemor/test/disco_cheio.h"

using namespace zemor::forms;

namespace {

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike;
// comparing with known non-empty bytes tells them from the expected file.
QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and a failed open ends only this helper: the
// calling test goes on with the failure recorded.
void grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(ArquivoAtomico, AFailedWriteLeavesTheEarlierFileAndNoTemporaryBehind)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("planilha.xlsx");
    grava(caminho, "anterior");
    {
        // The inner scope destroys the sheet and the workbook before the folder is read, so the
        // checks see what the destructors left. Column 20000 below is past the 16384 columns an
        // xlsx sheet can hold.
        XlsxWorkbook pastaTrabalho(caminho);
        XlsxSheet folha = pastaTrabalho.addSheet("Dados");
        folha.writeNumber(0, 0, 1);
        // Dropped without save(): as if a later write had failed.
        EXPECT_THROW(folha.writeText(0, 20000, "fora"), ErroExportacao);
    }
    EXPECT_EQ(conteudo(caminho), "anterior");
    // Hidden files are listed too, since a temporary with a dot name would otherwise go unnoticed.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"planilha.xlsx"});
}

TEST(ArquivoAtomico, AnUnwritablePathFailsNamingTheFile)
{
    QTemporaryDir pasta;
    const QString semPasta = pasta.filePath("nao_existe/dados.xlsx");
    // Two ways to be unwritable: the parent folder does not exist, or the target is itself a
    // folder.
    for (const QString& caminho : {semPasta, pasta.path()}) {
        try {
            XlsxWorkbook pastaTrabalho(caminho);
            pastaTrabalho.addSheet();
            pastaTrabalho.save();
            ADD_FAILURE() << "no failure for " << caminho.toStdString();
        } catch (const ErroExportacao& e) {
            // The error may come from the constructor, addSheet or save; what counts is that its
            // message names the path, in native separators.
            EXPECT_TRUE(e.mensagem().contains(QDir::toNativeSeparators(caminho))) << e.what();
        }
        EXPECT_THROW(AtomicFile{caminho}, ErroExportacao);
    }
    EXPECT_THROW(gravaPdf(zemor::report::PageModel{}, semPasta), ErroExportacao);
}

TEST(ArquivoAtomico, AFullDiskIsAFailureAndKeepsNoFile)
{
    QTemporaryDir pasta;
    const QString csv = pasta.filePath("cheio.csv");
    const QString xlsx = pasta.filePath("cheio.xlsx");
    {
        // disco lives until the end of this block, so the folder is listed after it is gone. The
        // first write is 1 << 20 = 1048576 bytes against the 8192 given here.
        const zemor::test::DiscoCheio disco(8 * 1024);
        EXPECT_THROW(
            {
                AtomicFile arquivo(csv);
                arquivo.write(QByteArray(1 << 20, 'x'));
                arquivo.commit();
            },
            ErroExportacao);
        // Differing fractions compress far worse than one repeated value, so the zipped workbook
        // also outgrows the limit.
        EXPECT_THROW(
            {
                XlsxWorkbook pastaTrabalho(xlsx);
                XlsxSheet folha = pastaTrabalho.addSheet();
                for (int linha = 0; linha < 20000; ++linha) folha.writeNumber(linha, 0, linha * 1.2345678);
                pastaTrabalho.save();
            },
            ErroExportacao);
    }
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A workbook committed with other output: it appears only when the rest does.
TEST(ArquivoAtomico, AFileCommittedTogetherAppearsOnlyWithTheRest)
{
    struct Caso {
        bool haviaAnterior;
        bool restoFalha;
    };
    for (const Caso c : {Caso{false, false}, Caso{true, false}, Caso{false, true}, Caso{true, true}}) {
        SCOPED_TRACE(testing::Message() << "anterior " << c.haviaAnterior << ", resto falha " << c.restoFalha);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("dados.xlsx");
        if (c.haviaAnterior) grava(caminho, "anterior");
        {
            XlsxWorkbook pastaTrabalho(caminho);
            pastaTrabalho.addSheet("Dados").writeNumber(0, 0, 42);
            // close() completes the workbook but leaves its appearance to commitTogether: in the
            // refusing cases the path keeps its earlier state although close() has run.
            pastaTrabalho.close();
            TemporarySibling resto(pasta.filePath("saida"), TemporarySibling::Kind::Folder);
            // The check throws from inside commitTogether, so the workbook, though first in the
            // list, must not stay published.
            if (c.restoFalha)
                resto.setCheckBeforePublish([] { throw ErroExportacao(QStringLiteral("pasta recusada")); });
            if (c.restoFalha) {
                try {
                    commitTogether({&pastaTrabalho.file(), &resto});
                    ADD_FAILURE() << "no error";
                } catch (const ErroExportacao& e) {
                    EXPECT_STREQ(e.what(), "pasta recusada");  // the rest's own error goes on
                }
            } else {
                commitTogether({&pastaTrabalho.file(), &resto});
            }
        }
        // Folders count here because the partner is one. QDir sorts by name by default, which
        // fixes the order of the expected list.
        const QStringList restantes =
            QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (!c.restoFalha) {
            // An xlsx file is a zip archive, which begins with the bytes PK.
            EXPECT_TRUE(conteudo(caminho).startsWith("PK"));
            EXPECT_EQ(restantes, (QStringList{"dados.xlsx", "saida"}));
        } else if (c.haviaAnterior) {
            EXPECT_EQ(conteudo(caminho), "anterior");
            EXPECT_EQ(restantes, QStringList{"dados.xlsx"});
        } else {
            EXPECT_TRUE(restantes.isEmpty()) << restantes.join(' ').toStdString();
        }
    }
}

TEST(ArquivoAtomico, SheetNamesAreMadeValidAndUnique)
{
    EXPECT_EQ(XlsxWorkbook::sheetName("a/b:c[d]*?\\", {}), "a_b_c_d____");
    EXPECT_EQ(XlsxWorkbook::sheetName("'citado'", {}), "citado");
    EXPECT_EQ(XlsxWorkbook::sheetName("", {}), "Folha");
    const QString longo(40, u'x');
    EXPECT_EQ(XlsxWorkbook::sheetName(longo, {}), QString(31, u'x'));
    // Names clash regardless of case, so 31 times X blocks 31 times x. The suffix " (2)" takes 4
    // characters, and the base is cut to 27 to stay within 31.
    EXPECT_EQ(XlsxWorkbook::sheetName(longo, {QString(31, u'X')}), QString(27, u'x') + " (2)");
}

// Fake programs on a PATH of their own: each writes its arguments to a log.
class AbrePlanilha : public ::testing::Test {
protected:
    void SetUp() override
    {
        pathAnterior = qgetenv("PATH");
        // With PATH reduced to this folder, only scripts made by the test can be found. The
        // scripts still run, because /bin/sh is named in full and echo and exit are built into the
        // shell.
        qputenv("PATH", pasta.path().toLocal8Bit());
        arquivo = pasta.filePath("dados.xlsx");
        grava(arquivo, "planilha");
    }
    void TearDown() override { qputenv("PATH", pathAnterior); }

    void programa(const QString& nome, int codigoSaida)
    {
        const QString caminho = pasta.filePath(nome);
        grava(caminho, QStringLiteral("#!/bin/sh\necho %1 \"$@\" >> '%2'\nexit %3\n")
                           .arg(nome, pasta.filePath("chamadas.log"))
                           .arg(codigoSaida)
                           .toUtf8());
        // Without the execute bit the script could not be started as a program.
        QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList chamadas()
    {
        // soffice starts detached: wait for its line (the log is tiny).
        for (int i = 0; i < 200 && !QFile::exists(pasta.filePath("chamadas.log")); ++i) QThread::msleep(10);
        return QString::fromUtf8(conteudo(pasta.filePath("chamadas.log"))).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir pasta;
    QByteArray pathAnterior;
    QString arquivo;
};

TEST_F(AbrePlanilha, NeitherProgramPresentIsAFailureAndTheFileStays)
{
    EXPECT_FALSE(abreNoProgramaDePlanilhas(arquivo));
    EXPECT_EQ(conteudo(arquivo), "planilha");
}

TEST_F(AbrePlanilha, TheDesktopProgramComesFirst)
{
    programa("xdg-open", 0);
    programa("soffice", 0);
    EXPECT_TRUE(abreNoProgramaDePlanilhas(arquivo));
    EXPECT_EQ(chamadas(), QStringList{"xdg-open " + arquivo});
}

TEST_F(AbrePlanilha, TheOfficeSuiteTakesOverWhenTheDesktopHasNoProgram)
{
    programa("xdg-open", 3);
    programa("soffice", 0);
    EXPECT_TRUE(abreNoProgramaDePlanilhas(arquivo));
    const QStringList linhas = chamadas();
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.front(), "xdg-open " + arquivo);
    // The log exists as soon as xdg-open has written, so chamadas() may return before soffice adds
    // its line; this waits for the second one. If it never comes, value(1) gives an empty string
    // and the comparison fails without reading out of range.
    for (int i = 0; i < 200 && chamadas().size() < 2; ++i) QThread::msleep(10);
    EXPECT_EQ(chamadas().value(1), "soffice --calc " + arquivo);
}

}  // namespace
