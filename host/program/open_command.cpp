/*
 * Plays the host's part for the module: opens the database, writes the session rows, loads the
 * library and calls its exports in a fixed order. The steps go through step(), so a failure names
 * what was being done. DBSync passes the connection before the form is opened, and LibExit comes
 * last, once the form is done. The objects are destroyed in reverse order: module, connection,
 * application.
 */
#include "open_command.h"

#include <QApplication>
#include <QWidget>

#include "host_database.h"
#include "host_error.h"
#include "module_loader.h"
#include "zemor/db/engine.h"

namespace zemor::host {

namespace {

// Only "parametro" sets the last field, which lets it be given several times.
const std::vector<Opcao> opcoesAbrir = {
    {"url", "url", "banco de dados: sqlite:<pasta> ou postgresql://... (padrão: o banco de demonstração)"},
    {"modulo", "caminho", "a biblioteca do módulo a carregar (padrão: a que acompanha o host)"},
    {"nao-modal", nullptr, "abre o formulário do relatório sem ser modal"},
    {"idioma", "n", "linha de sessão LANGUAGE (1 português, 2 espanhol, 3 inglês)"},
    {"empresa", "codigo", "linha de sessão DEFAULT COMPANY"},
    {"parametro", "NOME=VALOR", "outra linha de sessão (repetível, na ordem dada)", true},
};

// The session rows, in the order given.
std::vector<std::pair<QString, QString>> parametrosDaSessao(const OpcoesLidas& opcoes)
{
    // The rows are numbered in this order, whatever their order on the command line: "--parametro
    // A=1 --idioma 2" makes LANGUAGE row 1 and A row 2. As a later row replaces one of the same
    // name, "--parametro LANGUAGE=3" wins over --idioma.
    std::vector<std::pair<QString, QString>> parametros;
    if (opcoes.tem(QStringLiteral("idioma")))
        parametros.emplace_back(QStringLiteral("LANGUAGE"), opcoes.valor(QStringLiteral("idioma")));
    if (opcoes.tem(QStringLiteral("empresa")))
        parametros.emplace_back(QStringLiteral("DEFAULT COMPANY"), opcoes.valor(QStringLiteral("empresa")));
    for (const QString& linha : opcoes.valores(QStringLiteral("parametro"))) {
        const qsizetype eq = linha.indexOf(u'=');
        // Refuses a missing '=' (-1) and an empty name (0). The value may be empty or hold further
        // '=' signs.
        if (eq <= 0)
            throw EntradaRecusada(QStringLiteral("--parametro espera NOME=VALOR, veio \"%1\"").arg(linha));
        parametros.emplace_back(linha.left(eq), linha.mid(eq + 1));
    }
    return parametros;
}

bool anyWindowVisible()
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
    return false;
}

int runOpen(const OpcoesLidas& opcoes)
{
    // Bad arguments need no window system: read them first.
    const auto parametros = parametrosDaSessao(opcoes);
    const bool modal = !opcoes.tem(QStringLiteral("nao-modal"));

    // A Qt host: the application exists before the module is loaded.
    static int argc = 1;
    static char name[] = "zemor-host";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    // Both defaults are worked out even when the option is given, and they need the application's
    // path, so these lines must stay below the QApplication.
    const QString url = opcoes.valor(QStringLiteral("url"), defaultDatabaseUrl());
    const QString modulePath = opcoes.valor(QStringLiteral("modulo"), LoadedModule::defaultPath());

    // ConexaoHost cannot be copied; the lambda's result is built directly in this variable, so the
    // connection is opened and closed once.
    const ConexaoHost conexao = step(QStringLiteral("abrir o banco de dados ") + db::ConnectionUrl::shown(url),
                                     [&] { return ConexaoHost(url); });
    // Written before the module is loaded, so the rows are in place when its code first runs.
    step(QStringLiteral("gravar os parâmetros da sessão"),
         [&] { writeSessionParameters(conexao.handle(), parametros); });

    // Declared after the connection so that it is unloaded before the connection closes.
    LoadedModule module =
        step(QStringLiteral("carregar o módulo ") + modulePath, [&] { return LoadedModule(modulePath); });
    step(QStringLiteral("DBSync"), [&] { module.DBSync(0, conexao.handle(), 0); });
    step(QStringLiteral("Ex_F_RRendimentoDesossa"), [&] { module.Ex_F_RRendimentoDesossa(0, modal ? 1 : 0); });
    // The event loop ends when the last window closes. With no window open that moment would never
    // come and the program would hang, hence the check.
    if (!modal && anyWindowVisible()) application.exec();  // until the last window closes
    step(QStringLiteral("LibExit"), [&] { module.LibExit(); });
    return 0;
}

}  // namespace

Command openCommand()
{
    return {QStringLiteral("abrir"), QStringLiteral("abre o formulário do relatório pelo módulo (padrão)"),
            QStringLiteral("abrir [opções]"), opcoesAbrir, &runOpen};
}

}  // namespace zemor::host
