// The built module as a host sees it: loaded with dlopen, driven through its
// three exports only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTimer>

#include <dlfcn.h>

#include "zemor/test/session_database_test.h"
#include "zemor/module/exports.h"

namespace {

struct Biblioteca {
    void* handle = dlopen(ZEMOR_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ~Biblioteca()
    {
        if (handle != nullptr) dlclose(handle);
    }
    template <typename F>
    F exportada(const char* nome) const
    {
        return reinterpret_cast<F>(dlsym(handle, nome));
    }
};

class BibliotecaDoModulo : public zemor::test::SessionDatabaseTest {};

}  // namespace

TEST_P(BibliotecaDoModulo, HostDrivesTheExportsEndToEnd)
{
    Biblioteca lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    const auto dbSync = lib.exportada<zemor::module::DBSyncFn>("DBSync");
    const auto abre = lib.exportada<zemor::module::ExFRRendimentoDesossaFn>("Ex_F_RRendimentoDesossa");
    const auto libExit = lib.exportada<zemor::module::LibExitFn>("LibExit");
    ASSERT_TRUE(dbSync && abre && libExit);
    // Nothing of the module's inside is visible.
    EXPECT_EQ(dlsym(lib.handle, "_ZN5zemor6module6DBSyncEj"), nullptr);
    EXPECT_EQ(dlsym(lib.handle, "_ZN5zemor4data16DataModule_LibraryE"), nullptr);

    const auto handle = openHandle();
    addSessionRow(connectionOf(handle), "*BDE*LANGUAGE", "2", 1);
    dbSync(0, handle, 0);

    QString titulo, sair;
    QTimer fecha;
    fecha.setInterval(0);
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            titulo = modal->windowTitle();
            if (auto* b = modal->findChild<QAbstractButton*>("B_Sair")) {
                sair = b->text();
                b->click();
            } else {
                modal->close();
            }
        }
    });
    fecha.start();
    abre(0, 1);
    fecha.stop();
    EXPECT_EQ(titulo, "Rendimento Desossa");
    EXPECT_EQ(sair, "&Salir");

    abre(0, 0);
    QWidget* naoModal = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Rendimento Desossa") naoModal = w;
    ASSERT_NE(naoModal, nullptr);
    naoModal->close();
    delete naoModal;

    libExit();
}

TEST_P(BibliotecaDoModulo, HandleOfAnotherSessionReachesTheHost)
{
    Biblioteca lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    zemor::db::Session outra("Outra");
    const auto alheio = outra.openConnection(url());
    EXPECT_THROW(lib.exportada<zemor::module::DBSyncFn>("DBSync")(0, alheio, 0), std::exception);
    outra.closeConnection(alheio);
    lib.exportada<zemor::module::LibExitFn>("LibExit")();
}

namespace {

struct Saida {
    int codigo = -1;
    QString erro;             // stderr from the host's own message on
    int mensagensDoHost = 0;  // lines of the host's own
};

// semTela: as on a machine without a display, where a window system fails to load.
Saida rodaHost(const QStringList& argumentos, bool semTela = false)
{
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", semTela ? "xcb" : "offscreen");
    if (semTela) {
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
    }
    host.setProcessEnvironment(env);
    host.start(ZEMOR_HOST_PATH, argumentos);
    if (!host.waitForFinished(30000)) {
        host.kill();
        host.waitForFinished();
        return {-1, "timed out", 0};
    }
    // The toolkit may say things of its own on stderr before the host's message.
    const QString tudo = QString::fromUtf8(host.readAllStandardError());
    const QRegularExpression doHost("^zemor-host: ", QRegularExpression::MultilineOption);
    const qsizetype inicio = tudo.indexOf(doHost);
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1, inicio < 0 ? tudo : tudo.mid(inicio),
            int(tudo.count(doHost))};
}

}  // namespace

// The host program reports a failing step with one message and a non-zero exit.
TEST_P(BibliotecaDoModulo, HostProgramReportsAMissingModuleOrAFailingHandOver)
{
    Saida s = rodaHost({"abrir", "--url", url(), "--modulo", "/nao/existe.so"});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.erro.startsWith("zemor-host: abrir: carregar o módulo /nao/existe.so: ")) << s.erro.toStdString();

    exec("DROP VIEW zemor.zemor_session");
    s = rodaHost({"abrir", "--url", url()});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.erro.startsWith("zemor-host: abrir: DBSync: ")) << s.erro.toStdString();
    EXPECT_EQ(s.mensagensDoHost, 1) << s.erro.toStdString();
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(BibliotecaDoModulo);

TEST(ZemorHost, BadArgumentsEndWithOneMessage)
{
    QTemporaryDir vazio;  // no database behind it
    const struct {
        QStringList argumentos;
        QString mensagem;
    } casos[] = {
        {{"abrir", "--url", "nada:" + vazio.path()}, "abrir o banco de dados"},
        {{"desconhecido"}, "comando desconhecido"},
        {{"abrir", "--parametro", "SEM-IGUAL"}, "NOME=VALOR"},
    };
    for (const auto& caso : casos) {
        const Saida s = rodaHost(caso.argumentos);
        EXPECT_GT(s.codigo, 0) << caso.argumentos.join(' ').toStdString();
        EXPECT_TRUE(s.erro.startsWith("zemor-host: ")) << s.erro.toStdString();
        EXPECT_TRUE(s.erro.contains(caso.mensagem)) << s.erro.toStdString();
    }
}

TEST(ZemorHost, CommandsWithoutAWindowRunWithoutADisplay)
{
    const struct {
        QStringList argumentos;
        int codigo;
    } casos[] = {
        {{"--help"}, 0},
        {{"abrir", "--help"}, 0},
        {{"help"}, 0},
        {{"exportar", "--help"}, 0},
        {{"relatorio", "--help"}, 0},
        {{"abrir", "--parametro", "SEM-IGUAL"}, 2},
        {{"exportar", "--saida", "/tmp/x", "--data-inicial", "2024-03-04T10:00:00"}, 2},
    };
    for (const auto& caso : casos) {
        const Saida s = rodaHost(caso.argumentos, true);
        EXPECT_EQ(s.codigo, caso.codigo) << caso.argumentos.join(' ').toStdString() << ": " << s.erro.toStdString();
    }
}

// One line "zemor-host: <command>: <reason>" naming the step, no password,
// and a database without the host schema said so, by every command.
TEST(ZemorHost, FailuresAreOneLineNamingTheStep)
{
    QTemporaryDir vazio;
    const QString semEsquema = "sqlite:" + vazio.path() + "?create=1";
    const struct {
        QStringList argumentos;
        QString inicio;
        QString mensagem;
    } casos[] = {
        {{"abrir", "--url", semEsquema}, "zemor-host: abrir: abrir o banco de dados", "não contém o esquema do host"},
        {{"exportar", "--url", semEsquema, "--saida", vazio.filePath("saida"), "--data-inicial", "2024-03-04"},
         "zemor-host: exportar: ",
         "não contém o esquema do host"},
        {{"relatorio", "--url", semEsquema, "--pdf", vazio.filePath("r.pdf"), "--data-inicial", "2024-03-04"},
         "zemor-host: relatorio: ",
         "não contém o esquema do host"},
        {{"abrir", "--url", "postgresql://u:SEGREDO@127.0.0.1:1/x"}, "zemor-host: abrir: abrir o banco de dados", "127.0.0.1"},
        {{"abrir", "--url", "postgresql://u@127.0.0.1:1/x?password=SEGREDO"},
         "zemor-host: abrir: abrir o banco de dados",
         "127.0.0.1"},
        {{"exportar", "--url", semEsquema, "--saida", "/tmp/x", "--data-inicial", "2024-03-04", "--linha", "1",
          "--linha", "2"},
         "zemor-host: exportar: ",
         "--linha repetida"},
        {{"exportar", "--url", semEsquema, "--saida", "/tmp/x", "--data-inicial", "2024-03-04", "--ordens", ","},
         "zemor-host: exportar: ",
         "--ordens"},
    };
    for (const auto& caso : casos) {
        const Saida s = rodaHost(caso.argumentos);
        EXPECT_GT(s.codigo, 0) << caso.argumentos.join(' ').toStdString();
        EXPECT_TRUE(s.erro.startsWith(caso.inicio)) << s.erro.toStdString();
        EXPECT_TRUE(s.erro.contains(caso.mensagem)) << s.erro.toStdString();
        EXPECT_FALSE(s.erro.contains("SEGREDO")) << s.erro.toStdString();
        EXPECT_EQ(s.erro.trimmed().count('\n'), 0) << s.erro.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(vazio.filePath("saida")));
    EXPECT_FALSE(QFileInfo::exists(vazio.filePath("r.pdf")));
}

// Every command reads its options alike and refuses input alike: one
// Portuguese line "zemor-host: <command>: <reason>" and exit code 2, nothing
// written. The filters the run refuses reach a database; the rest never do.
TEST_P(BibliotecaDoModulo, EveryCommandRefusesInputAlike)
{
    QTemporaryDir pasta;
    const QString saida = pasta.filePath("saida");
    const QString pdf = pasta.filePath("r.pdf");
    const QStringList exportar{"exportar", "--url", url(), "--saida", saida};
    const QStringList relatorio{"relatorio", "--url", url(), "--pdf", pdf};
    const QStringList dia{"--data-inicial", "2024-03-04"};
    QTemporaryDir outra;
    const QString precos = outra.filePath("precos.csv");
    {
        QFile f(precos);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12001;38,90\n12002;1.234,56\n");
    }
    const struct {
        QStringList argumentos;
        QString motivo;
    } casos[] = {
        {{"abrir", "--bogus"}, "opção desconhecida: --bogus"},
        {exportar + dia + QStringList{"--bogus"}, "opção desconhecida: --bogus"},
        {relatorio + dia + QStringList{"-x"}, "opção desconhecida: -x"},
        {{"abrir", "--url"}, "falta o valor de --url"},
        {relatorio + dia + QStringList{"--empresa"}, "falta o valor de --empresa"},
        {{"abrir", "--nao-modal=1"}, "a opção --nao-modal não leva valor"},
        {exportar + dia + QStringList{"--quebra-contrato=sim"}, "a opção --quebra-contrato não leva valor"},
        {{"abrir", "--url", "a", "--url", "b"}, "Opção --url repetida"},
        {exportar + dia + QStringList{"--linha", "1", "--linha", "2"}, "Opção --linha repetida"},
        {relatorio + dia + QStringList{"sobra"}, "argumento inesperado: sobra"},
        {{"abrir", "--parametro", "SEM-IGUAL"}, "NOME=VALOR"},
        {exportar, "Informe o período com --data-inicial"},
        {relatorio + QStringList{"--data-inicial", "04/03/2024"}, "Data inválida em --data-inicial"},
        {exportar + dia + QStringList{"--data-final", "2024-03-01"}, "Período inválido"},
        {relatorio + dia + QStringList{"--familia", "dez"}, "Valor inválido em --familia"},
        {exportar + dia + QStringList{"--ordenar", "preco"}, "Valor inválido em --ordenar"},
        {relatorio + dia + QStringList{"--ordens", "500,,501"}, "Lista inválida em --ordens"},
        {exportar + dia + QStringList{"--ordens", "@" + pasta.filePath("nao-existe.txt")}, "lista de ordens"},
        {{"exportar", "--url", url(), "--data-inicial", "2024-03-04"}, "Informe a pasta dos arquivos com --saida"},
        {{"relatorio", "--url", url(), "--data-inicial", "2024-03-04"}, "Informe o arquivo PDF com --pdf"},
        {relatorio + dia + QStringList{"--xlsx", pdf}, "devem ser arquivos diferentes"},
        {exportar + dia + QStringList{"--xlsx", saida + "/d.xlsx"}, "não pode ficar na pasta de saída"},
        {exportar + dia + QStringList{"--empresa", "999"}, "Empresa 999 não encontrada"},
        {relatorio + dia + QStringList{"--empresa", "999"}, "Empresa 999 não encontrada"},
        {relatorio + dia + QStringList{"--precos", precos}, "Linha 2 do arquivo de preços"},
        {exportar + dia + QStringList{"--com-valores", "--precos", pasta.filePath("nao-existe.csv")},
         "Não foi possível ler o arquivo de preços"},
    };
    for (const auto& caso : casos) {
        const QString comando = caso.argumentos.front();
        const Saida s = rodaHost(caso.argumentos);
        SCOPED_TRACE(caso.argumentos.join(' ').toStdString());
        EXPECT_EQ(s.codigo, 2) << s.erro.toStdString();
        EXPECT_TRUE(s.erro.startsWith("zemor-host: " + comando + ": ")) << s.erro.toStdString();
        EXPECT_TRUE(s.erro.contains(caso.motivo)) << s.erro.toStdString();
        EXPECT_EQ(s.erro.trimmed().count('\n'), 0) << s.erro.toStdString();
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}
