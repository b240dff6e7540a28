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

namespace zemor::host_program {

namespace {

struct OpenOptions {
    QString url;
    QString modulePath;
    bool modal = true;
    std::vector<std::pair<QString, QString>> parameters;
};

std::optional<OpenOptions> parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption url(
        QStringLiteral("url"),
        QStringLiteral("Database: sqlite:<folder> or postgresql://... (default: the demo database)."),
        QStringLiteral("url"));
    const QCommandLineOption module(QStringLiteral("module"), QStringLiteral("The module library to load."),
                                    QStringLiteral("path"));
    const QCommandLineOption nonModal(QStringLiteral("non-modal"), QStringLiteral("Open the report form non-modally."));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("Session row LANGUAGE (1 Portuguese, 2 Spanish, 3 English)."),
                                      QStringLiteral("n"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Session row DEFAULT COMPANY."),
                                     QStringLiteral("code"));
    const QCommandLineOption param(QStringLiteral("param"),
                                   QStringLiteral("Another session row NAME=VALUE (repeatable, kept in order)."),
                                   QStringLiteral("NAME=VALUE"));
    parser.addOptions({url, module, nonModal, language, company, param});
    if (!parser.parse(QStringList{QStringLiteral("zemor-host open")} + arguments))
        throw HostError(QStringLiteral("argumentos"), parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        throw HostError(QStringLiteral("argumentos"),
                        QStringLiteral("argumento inesperado: ") + parser.positionalArguments().front());
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return std::nullopt;
    }

    OpenOptions o;
    o.url = parser.isSet(url) ? parser.value(url) : defaultDatabaseUrl();
    o.modulePath = parser.isSet(module) ? parser.value(module) : LoadedModule::defaultPath();
    o.modal = !parser.isSet(nonModal);
    if (parser.isSet(language)) o.parameters.emplace_back(QStringLiteral("LANGUAGE"), parser.value(language));
    if (parser.isSet(company)) o.parameters.emplace_back(QStringLiteral("DEFAULT COMPANY"), parser.value(company));
    for (const QString& line : parser.values(param)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            throw HostError(QStringLiteral("argumentos"),
                            QStringLiteral("--param espera NAME=VALUE, veio \"%1\"").arg(line));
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
    // A Qt host: the application exists before the module is loaded.
    static int argc = 1;
    static char name[] = "zemor-host";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    const std::optional<OpenOptions> parsed = parse(arguments);
    if (!parsed) return 0;
    const OpenOptions& options = *parsed;

    const std::uint32_t handle =
        step(QStringLiteral("abrir o banco de dados ") + options.url, [&] { return openHostConnection(options.url); });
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
    return {QStringLiteral("open"), QStringLiteral("open the report form through the module (default)"), &runOpen};
}

}  // namespace zemor::host_program
