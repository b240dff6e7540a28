// The one write path against hostile targets, runs that write the same pair
// at once, and runs killed between the two renames of a pair.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture_exportacao.h"
#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/forms/exportacao/csv.h"
#include "zemor/forms/exportacao/csv_colunas.h"
#include "zemor/forms/exportacao/erro_exportacao.h"
#include "zemor/forms/exportacao/pasta_saida.h"
#include "zemor/forms/exportacao/pdf_arquivo.h"
#include "zemor/forms/exportacao/planilha.h"
#include "zemor/forms/exportacao/texto_campo.h"
#include "zemor/report/page_model.h"

using namespace zemor::forms;

namespace {

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

void grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

mode_t tipo(const QString& caminho)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Hidden entries of ours beside the target (a planted one excepted).
QStringList restos(const QString& pasta, const QString& alvo, const QString& plantado = {})
{
    QStringList achados = QDir(pasta).entryList({u'.' + alvo + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System);
    achados.removeAll(plantado);
    return achados;
}

zemor::report::PageModel umaPagina()
{
    zemor::report::PageModel paginas;
    paginas.paperSize = QSizeF(210, 297);
    paginas.pages.emplace_back();
    return paginas;
}

class CaminhoGravacao : public ExportacaoTest {
protected:
    // Every way the module and the host write: each writes `alvo` whole or throws.
    struct Escritor {
        const char* nome;
        std::function<void(CaminhoGravacao&, const QString&)> grava;
    };
    static std::vector<Escritor> escritores()
    {
        return {
            {"pdf", [](CaminhoGravacao&, const QString& a) { gravaPdf(umaPagina(), a); }},
            {"pasta de trabalho",
             [](CaminhoGravacao& t, const QString& a) {
                 auto q = t.consulta();
                 gravaPlanilhaRelatorio(a, *q, colunasPorNome(*q));
             }},
            {"csv do formulário",
             [](CaminhoGravacao& t, const QString& a) {
                 auto q = t.consulta();
                 gravaCsvColunas(*q, a, leColunasCsv(R"([{"campo": "DESCRICAO", "descricao": "D"}])"));
             }},
            {"csv", [](CaminhoGravacao& t, const QString& a) { escreveCsv(*t.consulta(), a); }},
            {"pasta de csv",
             [](CaminhoGravacao& t, const QString& a) {
                 PastaSaida saida(a, {QStringLiteral("*.csv")});
                 escreveCsv(*t.consulta(), saida.caminhoTemporario(QStringLiteral("relatorio.csv")));
                 saida.publica();
             }},
        };
    }
};

// What someone who can write to the folder plants where a run will write.
TEST_P(CaminhoGravacao, AHostileTargetIsRefusedAndNothingOutsideIsTouched)
{
    struct Caso {
        const char* nome;
        std::function<bool(const QString& pasta)> planta;  // false: cannot be made here
        mode_t tipoQueFica;                                // S_IFLNK, S_IFCHR, S_IFIFO
    };
    const Caso casos[] = {
        {"link para um arquivo", [](const QString& p) { return QFile::link(p + "/vitima", p + "/alvo"); }, S_IFLNK},
        {"link para uma pasta", [](const QString& p) { return QFile::link(p + "/cofre", p + "/alvo"); }, S_IFLNK},
        {"dispositivo",
         [](const QString& p) {
             return ::mknod(QFile::encodeName(p + "/alvo").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         },
         S_IFCHR},
        {"fila (FIFO)",
         [](const QString& p) { return ::mkfifo(QFile::encodeName(p + "/alvo").constData(), 0666) == 0; }, S_IFIFO},
    };
    for (const Escritor& e : escritores()) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(e.nome) + ", " + c.nome);
            QTemporaryDir d;
            grava(d.filePath("vitima"), "segredo");
            ASSERT_TRUE(QDir(d.path()).mkdir("cofre"));
            grava(d.filePath("cofre/dado"), "guardado");
            if (!c.planta(d.path())) {
                ASSERT_NE(geteuid(), 0u) << "only an unprivileged run may not make " << c.nome;
                continue;
            }
            try {
                e.grava(*this, d.filePath("alvo"));
                ADD_FAILURE() << "no refusal";
            } catch (const ErroExportacao& erro) {
                EXPECT_TRUE(erro.mensagem().contains(d.filePath("alvo"))) << erro.what();
            }
            EXPECT_EQ(tipo(d.filePath("alvo")), c.tipoQueFica);
            EXPECT_EQ(conteudo(d.filePath("vitima")), "segredo");
            EXPECT_EQ(QDir(d.filePath("cofre")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{"dado"});
            EXPECT_EQ(conteudo(d.filePath("cofre/dado")), "guardado");
            EXPECT_EQ(restos(d.path(), "alvo"), QStringList());
        }
    }
}

// A link named like a dead run's leftover is not ours: the run writes, and
// neither the link nor what it points to is removed or followed. Nor is a
// folder of that name that another user owns.
TEST_P(CaminhoGravacao, ALeftoverLinkPlantedBesideTheTargetIsNeitherFollowedNorRemoved)
{
    for (const Escritor& e : escritores()) {
        SCOPED_TRACE(e.nome);
        QTemporaryDir d;
        ASSERT_TRUE(QDir(d.path()).mkdir("cofre"));
        grava(d.filePath("cofre/dado"), "guardado");
        grava(d.filePath("vitima"), "segredo");
        const QString paraPasta = ".alvo.parcial-999999999-abcdef";
        const QString paraArquivo = ".alvo.parcial-999999998-abcdef";
        ASSERT_TRUE(QFile::link(d.filePath("cofre"), d.filePath(paraPasta)));
        ASSERT_TRUE(QFile::link(d.filePath("vitima"), d.filePath(paraArquivo)));
        const QString alheia = ".alvo.parcial-999999997-abcdef";
        const bool outroDono = geteuid() == 0;  // only root can give a folder away
        if (outroDono) {
            ASSERT_TRUE(QDir(d.path()).mkdir(alheia));
            grava(d.filePath(alheia + "/dado"), "alheio");
            ASSERT_EQ(::chown(QFile::encodeName(d.filePath(alheia)).constData(), 65534, 65534), 0);
        }
        e.grava(*this, d.filePath("alvo"));
        EXPECT_TRUE(QFileInfo(d.filePath("alvo")).isFile() || QFileInfo(d.filePath("alvo")).isDir());
        EXPECT_EQ(conteudo(d.filePath("cofre/dado")), "guardado");
        EXPECT_EQ(conteudo(d.filePath("vitima")), "segredo");
        EXPECT_EQ(tipo(d.filePath(paraPasta)), S_IFLNK);
        EXPECT_EQ(tipo(d.filePath(paraArquivo)), S_IFLNK);
        EXPECT_EQ(restos(d.path(), "alvo"),
                  outroDono ? (QStringList{alheia, paraArquivo, paraPasta}) : (QStringList{paraArquivo, paraPasta}));
        if (outroDono) EXPECT_EQ(conteudo(d.filePath(alheia + "/dado")), "alheio");
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(CaminhoGravacao);

// Two names of one file (a folder reached through a link) are one target:
// writing both would keep one and report two.
TEST(GravacaoConjunta, OneFileByTwoNamesIsRefusedAndNothingIsWritten)
{
    QTemporaryDir d;
    ASSERT_TRUE(QDir(d.path()).mkdir("d"));
    ASSERT_TRUE(QFile::link(d.filePath("d"), d.filePath("dl")));
    AtomicFile pdf(d.filePath("d/a.out"));
    pdf.write("pdf");
    AtomicFile planilha(d.filePath("dl/a.out"));
    planilha.write("xlsx");
    EXPECT_THROW(commitTogether({&pdf.staged(), &planilha.staged()}), ErroExportacao);
    EXPECT_FALSE(QFileInfo::exists(d.filePath("d/a.out")));

    // A workbook inside the folder that is replaced whole, reached through a link.
    ASSERT_TRUE(QDir(d.path()).mkdir("saida"));
    ASSERT_TRUE(QFile::link(d.filePath("saida"), d.filePath("sl")));
    PastaSaida saida(d.filePath("saida"), {QStringLiteral("*.csv")});
    AtomicFile dentro(d.filePath("sl/dados.xlsx"));
    EXPECT_THROW(commitTogether({&dentro.staged(), &saida.pasta()}), ErroExportacao);
    EXPECT_TRUE(QDir(d.filePath("saida")).isEmpty());
}

// Runs a child process that writes the pair (a, b) with `texto` after
// `espera` ms, the renames `entre` ms apart; kill -9 between them when `mata`.
pid_t escritorDoPar(const QString& a, const QString& b, const QByteArray& texto, int espera, int entre,
                    bool mata = false)
{
    const pid_t filho = ::fork();
    if (filho != 0) return filho;
    int saida = 0;
    try {
        QThread::msleep(espera);
        AtomicFile pdf(a);
        pdf.write(texto);
        AtomicFile planilha(b);
        planilha.write(texto);
        setBetweenRenamesHook([&] {
            if (mata) ::kill(::getpid(), SIGKILL);
            QThread::msleep(entre);
        });
        commitTogether({&pdf.staged(), &planilha.staged()});
    } catch (...) {
        saida = 1;
    }
    ::_exit(saida);
}

int espera(pid_t filho)
{
    int status = 0;
    ::waitpid(filho, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The first run is slow between its two renames, the second quick: unserialised,
// the second run's pair would lie under the first one's second file.
TEST(GravacaoConjunta, RunsWritingTheSamePairAtOnceLeaveOneRunsPair)
{
    QTemporaryDir d;
    const QString a = d.filePath("r.pdf"), b = d.filePath("r.xlsx");
    grava(a, "antes");
    grava(b, "antes");
    const pid_t lento = escritorDoPar(a, b, "lento", 0, 300);
    const pid_t rapido = escritorDoPar(a, b, "rapido", 100, 0);
    EXPECT_EQ(espera(lento), 0);
    EXPECT_EQ(espera(rapido), 0);
    EXPECT_EQ(conteudo(a), conteudo(b));
    EXPECT_EQ(restos(d.path(), "r.pdf"), QStringList());
    EXPECT_EQ(restos(d.path(), "r.xlsx"), QStringList());
}

// Killed after the first rename: the next run writing either target first
// completes the dead run's pair, then clears everything it left.
TEST(GravacaoConjunta, ARunKilledBetweenTheRenamesIsCompletedByTheNextRun)
{
    for (const bool proximoEscreveOPrimeiro : {true, false}) {
        SCOPED_TRACE(proximoEscreveOPrimeiro ? "next run writes the first file" : "next run writes the second file");
        QTemporaryDir d;
        const QString a = d.filePath("r.pdf"), b = d.filePath("r.xlsx");
        grava(a, "antes");
        grava(b, "antes");
        ASSERT_EQ(espera(escritorDoPar(a, b, "morto", 0, 0, true)), 128 + SIGKILL);
        ASSERT_NE(conteudo(a), conteudo(b)) << "the kill came after the pair was whole";

        const QString outro = proximoEscreveOPrimeiro ? a : b;
        AtomicFile proximo(outro);
        proximo.write("proximo");
        proximo.commit();
        EXPECT_EQ(conteudo(outro), "proximo");
        EXPECT_EQ(conteudo(outro == a ? b : a), "morto");
        EXPECT_EQ(restos(d.path(), "r.pdf"), QStringList());
        EXPECT_EQ(restos(d.path(), "r.xlsx"), QStringList());
    }
}

// Killed while writing: the old pair stays and the next run clears the hidden files.
TEST(GravacaoConjunta, WhatAKilledRunWasStillWritingGoesWithTheNextRun)
{
    QTemporaryDir d;
    const QString a = d.filePath("r.pdf");
    grava(a, "antes");
    const pid_t filho = ::fork();
    if (filho == 0) {
        AtomicFile pdf(a);
        pdf.write("pela metade");
        ::kill(::getpid(), SIGKILL);
    }
    ASSERT_EQ(espera(filho), 128 + SIGKILL);
    ASSERT_EQ(restos(d.path(), "r.pdf").size(), 1);
    EXPECT_EQ(conteudo(a), "antes");
    gravaPdf(umaPagina(), a);
    EXPECT_EQ(restos(d.path(), "r.pdf"), QStringList());
}

TEST(SemFormula, TextThatWouldRunAsAFormulaIsShownAsText)
{
    const std::pair<const char*, const char*> casos[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "'=HYPERLINK(\"http://x\",\"y\")"},
        {"+1+2", "'+1+2"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"-5", "-5"},
        {"+1.5", "+1.5"},
        {"Picanha", "Picanha"},
        {"", ""},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(semFormula(texto).toStdString(), esperado) << texto;
}

}  // namespace
