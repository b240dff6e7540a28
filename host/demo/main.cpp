// zemor-demo-db: creates the host schema and fills it with a deterministic
// demo deboning plant, or prints the summary of one.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <exception>

#include "demo_target.h"
#include "zemor/db/engine.h"
#include "zemor/db/error.h"

namespace {

// Demo only: deployments set ZEMOR_ROLE_PASSWORD.
constexpr const char kDemoRolePassword[] = "zemor-demo";

// One line: server messages may span several.
int failWith(const QString& message, int code = 1)
{
    // simplified() turns each run of whitespace, line breaks included, into one space.
    std::fprintf(stderr, "zemor-demo-db: %s\n", message.simplified().toLocal8Bit().constData());
    return code;
}

}  // namespace

// Exit codes separate two kinds of failure: 2 for arguments that are refused before the target is
// touched, 1 for an error while writing or summarizing. Success returns 0.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zemor-demo-db"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Cria o esquema do host e uma planta de desossa de demonstração."));
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("url"), QStringLiteral("Banco: sqlite:<pasta> ou postgresql://..."), QStringLiteral("url")});
    parser.addOption(
        {QStringLiteral("seed"), QStringLiteral("Semente (padrão 1)."), QStringLiteral("n"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("end-date"), QStringLiteral("Último dia trabalhado, AAAA-MM-DD (padrão: hoje)."),
                      QStringLiteral("data")});
    parser.addOption({QStringLiteral("scale"), QStringLiteral("small ou large (padrão small)."),
                      QStringLiteral("escala"), QStringLiteral("small")});
    // Declared without a parser default because the default depends on the scale; isSet() below
    // tells an absent option from an explicit 0.
    parser.addOption({QStringLiteral("history-weeks"),
                      QStringLiteral("Semanas trabalhadas antes dos dias da planta, para a tendência (padrão: 6 na "
                                     "small, 9 na large; 0: nenhuma)."),
                      QStringLiteral("n")});
    parser.addOption({QStringLiteral("summary"), QStringLiteral("Só mostra o resumo do banco em --url.")});
    // process() ends the program itself for --help and for an unknown option, so the code below
    // sees only options declared above.
    parser.process(app);

    if (!parser.positionalArguments().isEmpty())
        return failWith(QStringLiteral("argumento inesperado: %1").arg(parser.positionalArguments().front()), 2);
    const QString url = parser.value(QStringLiteral("url"));
    if (url.isEmpty()) return failWith(QStringLiteral("informe --url (sqlite:<pasta> ou postgresql://...)"), 2);
    try {
        zemor::db::ConnectionUrl::check(url);  // unknown options and malformed URLs, before anything is written
    } catch (const zemor::db::DbError& e) {
        return failWith(e.message(), 2);
    }
    try {
        // The summary returns before the generation options are read, so a bad --seed or --scale
        // given with it goes unreported.
        if (parser.isSet(QStringLiteral("summary"))) {
            std::fputs(zemor::host::demo::summarize(url).toLocal8Bit().constData(), stdout);
            return 0;
        }
        zemor::host::PlantOptions options;
        const auto scale = zemor::host::parsePlantScale(parser.value(QStringLiteral("scale")));
        if (!scale)
            return failWith(QStringLiteral("escala desconhecida: %1 (use small ou large)")
                                .arg(parser.value(QStringLiteral("scale"))),
                            2);
        options.scale = *scale;
        bool ok = false;
        // Only an unsigned decimal number passes: "-1", "abc" and an empty value all clear ok and
        // are refused, rather than becoming some other seed.
        options.seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok) return failWith(QStringLiteral("semente inválida: %1").arg(parser.value(QStringLiteral("seed"))), 2);
        if (parser.isSet(QStringLiteral("end-date"))) {
            // fromString() yields an invalid date for wrong formats and for impossible days such
            // as 2026-02-30. Without the option, endDate keeps the current date that PlantOptions
            // starts with.
            options.endDate = QDate::fromString(parser.value(QStringLiteral("end-date")), Qt::ISODate);
            if (!options.endDate.isValid())
                return failWith(QStringLiteral("data final inválida: %1 (use AAAA-MM-DD)")
                                    .arg(parser.value(QStringLiteral("end-date"))),
                                2);
        }
        // Enough weeks for a 6-week trend of the small plant's week and a 12-week one of the large plant's last.
        options.historyWeeks = options.scale == zemor::host::PlantScale::Small ? 6 : 9;
        if (parser.isSet(QStringLiteral("history-weeks"))) {
            options.historyWeeks = parser.value(QStringLiteral("history-weeks")).toInt(&ok);
            // ok has to be tested first in effect, since toInt() returns 0 for unreadable text and
            // 0 is a valid number of weeks. Both ends of the range are accepted: 0 and 104 pass,
            // 105 fails.
            if (!ok || options.historyWeeks < 0 || options.historyWeeks > 104)
                return failWith(QStringLiteral("semanas anteriores inválidas: %1 (use de 0 a 104)")
                                    .arg(parser.value(QStringLiteral("history-weeks"))),
                                2);
        }
        // The demo password applies only when the variable is unset. A variable set to an empty
        // text stays empty, which PlantOptions takes as no password to set.
        options.rolePassword = qEnvironmentVariable("ZEMOR_ROLE_PASSWORD", QString::fromLatin1(kDemoRolePassword));
        zemor::host::demo::writePlant(url, options);
        return 0;
    } catch (const zemor::db::DbError& e) {
        // DbError has its own handler first because message() gives the text directly as a
        // QString.
        return failWith(e.message());
    } catch (const std::exception& e) {
        // Messages raised by fail() were encoded with toStdString(), which is UTF-8, so they must
        // be decoded the same way to keep their accents.
        return failWith(QString::fromUtf8(e.what()));
    }
}
