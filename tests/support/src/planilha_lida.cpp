/*
 * Reads spreadsheets back for tests through programs independent of the code that wrote them. One
 * path runs a Python script and keeps its JSON as sheets with rows and widths; the other has
 * LibreOffice convert the file to CSV lines. Both report trouble as a non-fatal test failure and
 * return an empty result.
 */
#include "zemor/test/planilha_lida.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

QStringList PlanilhaLida::nomes() const
{
    QStringList n;
    for (const QJsonValue& f : folhas) n << f.toObject().value(QStringLiteral("name")).toString();
    return n;
}

QJsonArray PlanilhaLida::linhas(int folha) const
{
    // A sheet index out of range gives an undefined value, which turns into an empty array here
    // rather than an error.
    return folhas.at(folha).toObject().value(QStringLiteral("rows")).toArray();
}

QJsonValue PlanilhaLida::celula(int folha, int linha, int coluna) const
{
    const QJsonArray todas = linhas(folha);
    // Rows may be shorter than the sheet is wide, so a cell past the end of its row or sheet reads
    // as null, like an empty one.
    if (linha >= todas.size()) return QJsonValue::Null;
    const QJsonArray celulas = todas.at(linha).toArray();
    return coluna < celulas.size() ? celulas.at(coluna) : QJsonValue(QJsonValue::Null);
}

QJsonObject PlanilhaLida::larguras(int folha) const
{
    return folhas.at(folha).toObject().value(QStringLiteral("widths")).toObject();
}

PlanilhaLida lePlanilha(const QString& caminho)
{
    QProcess leitor;
    leitor.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZEMOR_LE_PLANILHA_PY), caminho});
    // The wait is limited to 60 seconds and also returns false when the interpreter cannot start.
    if (!leitor.waitForFinished(60000) || leitor.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl could not read " << caminho.toStdString() << ": "
                      << leitor.readAllStandardError().toStdString();
        return {};
    }
    // Output without a "sheets" array gives a reading with no sheets.
    return {QJsonDocument::fromJson(leitor.readAllStandardOutput()).object().value(QStringLiteral("sheets")).toArray()};
}

bool libreOfficeInstalado()
{
    // Lets a test find out beforehand whether a conversion is possible.
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

QStringList converteComLibreOffice(const QString& caminho, const QString& pastaSaida)
{
    QProcess office;
    // A profile of its own: a desktop session's LibreOffice would take the job.
    office.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
                 {QStringLiteral("-env:UserInstallation=file://") + pastaSaida + QStringLiteral("/perfil"),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                  // Comma, quote, UTF-8, from line 1, cells as shown (dates in their format).
                  QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"),
                  QStringLiteral("--outdir"), pastaSaida, caminho});
    if (!office.waitForFinished(120000) || office.exitCode() != 0) {
        ADD_FAILURE() << "LibreOffice could not convert " << caminho.toStdString();
        return {};
    }
    // The converter names its output after the input without the last suffix: a.b.xlsx becomes
    // a.b.csv.
    QFile csv(QDir(pastaSaida).filePath(QFileInfo(caminho).completeBaseName() + QStringLiteral(".csv")));
    if (!csv.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "LibreOffice wrote no CSV for " << caminho.toStdString();
        return {};
    }
    // Blank lines are dropped, so an index here matches the sheet's row number only when no blank
    // line comes before it.
    return QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
