/*
 * Builds the report's layout as a single JSON tree out of several resource files. leLayout reads
 * one file and checks that its root is an object, comSubRelatorios puts child files into the main
 * tree, and carregaLayoutRelatorio serialises the merged tree again, because the parser takes
 * text.
 */
#include "zemor/desossa/layouts/layout_relatorio.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "zemor/report/layout_loader.h"

// Kept outside the namespace: the Qt macro declares the resource's init function where it is
// expanded, and inside a namespace the name would not link.
static void initLayoutResources()
{
    Q_INIT_RESOURCE(report_layouts);
}

namespace zemor::desossa {

namespace {

const QString pasta = QStringLiteral(":/zemor/desossa/layouts/");

QJsonObject leLayout(const QString& arquivo)
{
    QFile f(pasta + arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw report::LayoutError(QStringLiteral("Layout \"%1\": não foi possível abrir").arg(arquivo));
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(f.readAll(), &erro);
    // A file that fails to parse gives a null document, so this one test covers bad JSON as well
    // as a root that is not an object.
    if (!documento.isObject())
        throw report::LayoutError(QStringLiteral("Layout \"%1\": %2").arg(arquivo, erro.errorString()));
    return documento.object();
}

// A sub-report element names its child report's file, which takes its place.
QJsonValue comSubRelatorios(const QJsonValue& valor)
{
    if (valor.isArray()) {
        QJsonArray lista;
        for (const QJsonValue v : valor.toArray()) lista.append(comSubRelatorios(v));
        return lista;
    }
    if (!valor.isObject()) return valor;
    QJsonObject objeto = valor.toObject();
    if (objeto.value(QStringLiteral("kind")) == QStringLiteral("subreport") &&
        objeto.value(QStringLiteral("report")).isString()) {
        // The child goes in exactly as read: neither its content nor this element's other members
        // are walked for further sub-reports.
        objeto.insert(QStringLiteral("report"), leLayout(objeto.value(QStringLiteral("report")).toString()));
        return objeto;
    }
    for (auto it = objeto.begin(); it != objeto.end(); ++it) it.value() = comSubRelatorios(it.value());
    return objeto;
}

}  // namespace

std::unique_ptr<report::Report> carregaLayoutRelatorio()
{
    initLayoutResources();
    const QJsonObject relatorio = comSubRelatorios(leLayout(QStringLiteral("pp_relatorio.json"))).toObject();
    return report::parseLayout(QJsonDocument(relatorio).toJson(QJsonDocument::Compact),
                               pasta + QStringLiteral("pp_relatorio.json"));
}

}  // namespace zemor::desossa
