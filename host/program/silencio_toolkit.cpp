/*
 * Puts a filter in front of the current Qt message handler and passes on to that handler whatever
 * the filter lets through.
 */
#include "silencio_toolkit.h"

#include <QString>
#include <QtGlobal>

namespace zemor::host {

namespace {

QtMessageHandler anterior = nullptr;

void filtra(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensagem)
{
    if (tipo == QtWarningMsg && mensagem.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    anterior(tipo, contexto, mensagem);
}

}  // namespace

void silenciaAvisosDoToolkit()
{
    // Call once: a second call would store filtra as its own predecessor.
    anterior = qInstallMessageHandler(&filtra);
}

}  // namespace zemor::host
