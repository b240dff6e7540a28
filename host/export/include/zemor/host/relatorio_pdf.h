#pragma once

#include <QString>
#include <QStringList>

#include "zemor/host/exportacao.h"

namespace zemor::host {

// The report as a PDF file (opcoes.pdf) on database "Data_Base" (which must
// be connected) and, with opcoes.planilha, the run's data sets as a workbook;
// the two appear together or neither does. Checks company and line first
// (ErroEntrada). Returns the files written, as absolute paths.
QStringList gravaRelatorio(OpcoesExportacao opcoes);

// The "relatorio" sub-command: the same filter options as "exportar", and the
// report written as a PDF file (--pdf), the pages the preview shows. Needs a
// QGuiApplication. Returns the exit code; wrong input prints one message on
// stderr and returns 2.
int executaRelatorio(const QStringList& argumentos, const QString& urlPadrao = QString());

}  // namespace zemor::host
