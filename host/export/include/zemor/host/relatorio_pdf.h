#pragma once

#include <QString>
#include <QStringList>

namespace zemor::host {

// The "relatorio" sub-command: the same filter options as "exportar", and the
// report written as a PDF file (--pdf), the pages the preview shows. Needs a
// QGuiApplication. Returns the exit code; wrong input prints one message on
// stderr and returns 2.
int executaRelatorio(const QStringList& argumentos, const QString& urlPadrao = QString());

}  // namespace zemor::host
