#include "open_command.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QWidget>

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "host_database.h"
#include "host_error.h"
#include "module_loader.h"
#include "zemor/db/engine.h"

namespace zemor::host {

namespace {

struct OpenOptions {
    QString url;         // empty: the demo database
    QString modulePath;  // empty: the module beside the host
    bool modal = true;
    std::vector<std::pair<QString, QString>> parameters;
};

std::optional<OpenOptions> parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption url(
        QStringLiteral("url"),
        QStringLiteral("Banco de dados: sqlite:<pasta> ou postgresql://... (padrão: o banco de demonstração)."),
        QStringLiteral("url"));
    const QCommandLineOption module(QStringLiteral("modulo"), QStringLiteral("A biblioteca do módulo a carregar."),
                                    QStringLiteral("caminho"));
    const QCommandLineOption nonModal(QStringLiteral("nao-modal"),
                                      QStringLiteral("Abre o formulário do relatório sem ser modal."));
    const QCommandLineOption language(QStringLiteral("idioma"),
                                      QStringLiteral("Linha de sessão LANGUAGE (1 português, 2 espanhol, 3 inglês)."),
                                      QStringLiteral("n"));
    const QCommandLineOption company(QStringLiteral("empresa"), QStringLiteral("Linha de sessão DEFAULT COMPANY."),
                                     QStringLiteral("código"));
    const QCommandLineOption param(QStringLiteral("parametro"),
                                   QStringLiteral("Outra linha de sessão NOME=VALOR (repetível, na ordem dada)."),
                                   QStringLiteral("NOME=VALOR"));
    parser.addOptions({url, module, nonModal, language, company, param});
    if (!parser.parse(QStringList{QStringLiteral("zemor-host abrir")} + arguments))
        throw HostError(QStringLiteral("argumentos"), parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        throw HostError(QStringLiteral("argumentos"),
                        QStringLiteral("argumento inesperado: ") + parser.positionalArguments().front());
    if (parser.isSet(help)) {
        // Read before any application exists, the parser cannot name the program.
        std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                        QStringLiteral("zemor-host abrir"))),
                   stdout);
        return std::nullopt;
    }

    OpenOptions o;
    o.url = parser.value(url);
    o.modulePath = parser.value(module);
    o.modal = !parser.isSet(nonModal);
    if (parser.isSet(language)) o.parameters.emplace_back(QStringLiteral("LANGUAGE"), parser.value(language));
    if (parser.isSet(company)) o.parameters.emplace_back(QStringLiteral("DEFAULT COMPANY"), parser.value(company));
    for (const QString& line : parser.values(param)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            throw HostError(QStringLiteral("argumentos"),
                            QStringLiteral("--parametro espera NOME=VALOR, veio \"%1\"").arg(line));
        o.parameters.emplace_back(line.left(eq), line.mid(eq + 1));
    }
    return o;
}

bool anyWindowVisible()
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
    return false;
}

int runOpen(const QStringList& arguments)
{
    // Help and bad arguments need no window system: read them first.
    std::optional<OpenOptions> parsed = parse(arguments);
    if (!parsed) return 0;
    OpenOptions& options = *parsed;

    // A Qt host: the application exists before the module is loaded.
    static int argc = 1;
    static char name[] = "zemor-host";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    if (options.url.isEmpty()) options.url = defaultDatabaseUrl();
    if (options.modulePath.isEmpty()) options.modulePath = LoadedModule::defaultPath();

    const std::uint32_t handle = step(QStringLiteral("abrir o banco de dados ") + db::ConnectionUrl::shown(options.url),
                                      [&] { return openHostConnection(options.url); });
    step(QStringLiteral("gravar os parâmetros da sessão"), [&] { writeSessionParameters(handle, options.parameters); });

    LoadedModule module = step(QStringLiteral("carregar o módulo ") + options.modulePath,
                               [&] { return LoadedModule(options.modulePath); });
    step(QStringLiteral("DBSync"), [&] { module.DBSync(0, handle, 0); });
    step(QStringLiteral("Ex_F_RRendimentoDesossa"), [&] { module.Ex_F_RRendimentoDesossa(0, options.modal ? 1 : 0); });
    if (!options.modal && anyWindowVisible()) application.exec();  // until the last window closes
    step(QStringLiteral("LibExit"), [&] { module.LibExit(); });
    return 0;
}

}  // namespace

Command openCommand()
{
    return {QStringLiteral("abrir"), QStringLiteral("abre o formulário do relatório pelo módulo (padrão)"), &runOpen};
}

}  // namespace zemor::host
