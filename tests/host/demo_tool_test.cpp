/*
 * Runs the built demo database tool as a child process and checks what its user gets: exit code,
 * messages and the folders left on disk. Bad arguments must end in one line on stderr, a good run
 * must leave a complete folder, and a new run must clear what a killed run left, but not what
 * merely carries such a name. Each test works in its own temporary folder, so none depends on
 * another.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include <unistd.h>

namespace {

// err is stderr without the outer white space, so a message of one line holds no newline at all.
struct Outcome {
    int exitCode;
    QString err;
};

Outcome runTool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZEMOR_DEMO_DB_TOOL), args);
    p.waitForFinished(120000);
    // exitCode() means nothing after a crash, so -1 replaces it: a success check then fails, and a
    // bad start that crashes still lacks its message.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError()).trimmed()};
}

// Each bad start gives one line on stderr and a non-zero exit, and leaves no
// database that looks complete.
TEST(DemoTool, BadStartsGiveOneClearMessage)
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("db"));
    QDir().mkpath(tmp.filePath(QStringLiteral("meio")));
    // An empty database file without the .complete marker makes this folder look half made.
    QFile(tmp.filePath(QStringLiteral("meio/zemor.sqlite"))).open(QIODevice::WriteOnly);
    struct Case {
        QStringList args;
        QString message;
    };
    // The folder meio gives two messages: asked for a summary it is incomplete, as a target it is
    // not empty. Port 1 passes the URL check and fails on opening, while 99999999 is above the
    // highest port, 65535, and is refused as a bad URL.
    const Case cases[] = {
        {{"--scale", "huge", "--url", "sqlite:" + folder}, "escala desconhecida: huge"},
        {{"--url", "sqlite:" + tmp.filePath(QStringLiteral("nao/existe/db"))}, "Pasta não encontrada"},
        {{"--url", "postgresql://zemor@127.0.0.1:1/nada"}, "Não foi possível abrir o banco de dados"},
        {{"--summary", "--url", "sqlite:" + tmp.filePath(QStringLiteral("meio"))}, "Banco de demonstração incompleto"},
        {{"--summary", "--url", "sqlite:" + tmp.filePath(QStringLiteral("ausente"))},
         "Banco de demonstração não encontrado"},
        {{"--url", "sqlite:" + tmp.filePath(QStringLiteral("meio"))}, "A pasta não está vazia"},
        {{"--url", "sqlite:" + folder, "--end-date", "10/05/2024"}, "data final inválida"},
        {{"--url", "sqlite:" + folder, "--history-weeks", "-1"}, "semanas anteriores inválidas: -1"},
        {{"--url", "sqlite:" + folder, "sobra"}, "argumento inesperado: sobra"},
        {{"--url", "sqlite:" + folder + "?criar=1"}, "Opção desconhecida na URL SQLite"},
        {{"--url", "postgresql://zemor@127.0.0.1:99999999/nada"}, "URL PostgreSQL inválida"},
    };
    for (const Case& c : cases) {
        const Outcome o = runTool(c.args);
        EXPECT_NE(o.exitCode, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(o.err.contains(c.message)) << o.err.toStdString();
        EXPECT_EQ(o.err.count(QLatin1Char('\n')), 0) << o.err.toStdString();
    }
    // Five of the cases name this folder as their target, and not one may have created it before
    // refusing.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(DemoTool, WritesACompleteFolderOnceAndSummarisesIt)
{
    QTemporaryDir tmp;
    const QString url = "sqlite:" + tmp.filePath(QStringLiteral("db"));
    ASSERT_EQ(runTool({"--url", url, "--end-date", "2024-05-10"}).exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("db/.complete"))));
    // Partial folders have names that start with a dot, so without QDir::Hidden a leftover would
    // not be listed.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"db"})
        << "no partial folder is left behind";

    const Outcome again = runTool({"--url", url});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.err.contains(QStringLiteral("já contém o esquema"))) << again.err.toStdString();

    QProcess summary;
    // runTool keeps only stderr, and the summary is written to stdout, so this run needs its own
    // process object.
    summary.start(QStringLiteral(ZEMOR_DEMO_DB_TOOL), {"--summary", "--url", url});
    summary.waitForFinished(60000);
    const QString text = QString::fromLocal8Bit(summary.readAllStandardOutput());
    EXPECT_EQ(summary.exitCode(), 0);
    for (const char* line : {"Empresas: 3", "1 DIANTEIRO", "2 TRASEIRO", "3 PONTA DE AGULHA"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << text.toStdString();
}

TEST(DemoTool, APartialFolderOfAKilledRunIsRemovedByTheNextRun)
{
    QTemporaryDir tmp;
    QProcess ended;  // a process id that no longer runs
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    // QProcess forgets the id once the process has ended, so it is read before waitForFinished.
    // That wait also reaps the child, whose id would otherwise still exist.
    const qint64 deadPid = ended.processId();
    ended.waitForFinished();
    const QString abandoned = tmp.filePath(QStringLiteral(".db.parcial-%1").arg(deadPid));
    // The test's own process outlives the tool's run, so its id marks a run that is still going.
    const QString running = tmp.filePath(QStringLiteral(".db.parcial-%1").arg(QCoreApplication::applicationPid()));
    for (const QString& partial : {abandoned, running}) {
        QDir().mkpath(partial);
        QFile(partial + QStringLiteral("/zemor_pec.sqlite")).open(QIODevice::WriteOnly);
    }

    ASSERT_EQ(runTool({"--url", "sqlite:" + tmp.filePath(QStringLiteral("db")), "--end-date", "2024-05-10"}).exitCode,
              0);
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    EXPECT_TRUE(QFileInfo::exists(running)) << "a run still going keeps its folder";
}

// A process id that no longer runs.
qint64 pidEncerrado()
{
    QProcess ended;
    ended.start(QStringLiteral("true"));
    if (!ended.waitForStarted()) return 0;
    const qint64 pid = ended.processId();
    ended.waitForFinished();
    return pid;
}

TEST(DemoTool, WhatItDidNotMakeUnderADeadRunsNameIsLeftAsItIs)
{
    // Anyone who can write beside the target can plant these; the next run
    // must neither follow them nor remove them.
    QTemporaryDir tmp;
    const QString alheia = tmp.filePath(QStringLiteral("alheia"));
    QDir().mkpath(alheia);
    QFile(alheia + QStringLiteral("/importante")).open(QIODevice::WriteOnly);
    QFile(tmp.filePath(QStringLiteral("arquivo"))).open(QIODevice::WriteOnly);

    struct Plantado {
        const char* oQue;
        std::function<bool(const QString&)> planta;
    };
    const std::vector<Plantado> plantados = {
        {"link to a folder", [&](const QString& p) { return QFile::link(alheia, p); }},
        {"link to a file", [&](const QString& p) { return QFile::link(tmp.filePath(QStringLiteral("arquivo")), p); }},
        {"file", [](const QString& p) { return QFile(p).open(QIODevice::WriteOnly); }},
        {"another user's folder",
         [](const QString& p) {
             // The checks run left to right, so without root nothing is created; a folder still
             // owned by the runner would be one the tool may rightly remove.
             return ::geteuid() == 0 && QDir().mkpath(p) &&
                    QFile(p + QStringLiteral("/x")).open(QIODevice::WriteOnly) &&
                    ::chown(QFile::encodeName(p).constData(), 65534, 65534) == 0;
         }},
    };
    QStringList nomes;
    for (const Plantado& p : plantados) {
        const QString nome = tmp.filePath(QStringLiteral(".db.parcial-%1").arg(pidEncerrado()));
        if (!p.planta(nome)) continue;  // another user's folder needs root
        nomes << nome;
    }
    // The first three kinds need no root, so fewer names mean that planting itself failed.
    ASSERT_GE(nomes.size(), 3);

    ASSERT_EQ(runTool({"--url", "sqlite:" + tmp.filePath(QStringLiteral("db")), "--end-date", "2024-05-10"}).exitCode,
              0);
    EXPECT_TRUE(QFileInfo::exists(alheia + QStringLiteral("/importante"))) << "a linked folder is never emptied";
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("arquivo"))));
    // exists() follows a link and reports on its target, so isSymLink() is asked first about the
    // entry itself.
    for (const QString& nome : nomes)
        EXPECT_TRUE(QFileInfo(nome).isSymLink() || QFileInfo::exists(nome)) << nome.toStdString();
}

}  // namespace
