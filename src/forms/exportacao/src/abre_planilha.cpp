#include "zemor/forms/exportacao/abre_planilha.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace zemor::forms {

namespace {

constexpr int esperaMs = 2000;

bool abreComXdgOpen(const QString& programa, const QString& arquivo)
{
    auto* processo = new QProcess;
    processo->setProgram(programa);
    processo->setArguments({arquivo});
    processo->setProcessChannelMode(QProcess::ForwardedChannels);
    processo->start();
    if (!processo->waitForStarted(esperaMs)) {
        delete processo;
        return false;
    }
    if (processo->waitForFinished(esperaMs)) {
        // Exit code 0: a program took the file; 3 or 4: none was found or it failed.
        const bool abriu = processo->exitStatus() == QProcess::NormalExit && processo->exitCode() == 0;
        delete processo;
        return abriu;
    }
    // Still running: it opened the file in the foreground. It is left to
    // finish on its own; deleting the process object would end it.
    QObject::connect(processo, &QProcess::finished, processo, &QObject::deleteLater);
    return true;
}

}  // namespace

bool abreNoProgramaDePlanilhas(const QString& caminho)
{
    try {
        // An absolute path cannot be taken for an option of the program.
        const QString arquivo = QFileInfo(caminho).absoluteFilePath();
        const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (!xdgOpen.isEmpty() && abreComXdgOpen(xdgOpen, arquivo)) return true;
        for (const QString& nome : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
            const QString office = QStandardPaths::findExecutable(nome);
            if (!office.isEmpty() && QProcess::startDetached(office, {QStringLiteral("--calc"), arquivo})) return true;
        }
    } catch (...) {
    }
    return false;
}

}  // namespace zemor::forms
