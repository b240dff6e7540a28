#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::host {

// Wrong input on the command line: one message for the user, non-zero exit.
class ErroEntrada : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OpcoesExportacao {
    QString url;       // database
    QString pasta;     // where the CSV files go
    QString planilha;  // --xlsx: the same data sets as one workbook, a typed sheet each (optional)
    desossa::FiltrosRelatorio filtros;
    bool empresaInformada = false;
};

// Reads the options (arguments after the sub-command's name). Throws
// ErroEntrada for malformed values and dates out of order.
OpcoesExportacao leOpcoes(const QStringList& argumentos, const QString& urlPadrao);
QString ajudaExportacao();

// Runs a report's data side as a run would, on database "Data_Base" (which
// must be connected), and writes the CSV files into opcoes.pasta: the main data
// set, then the active output data set of each family and operation in the
// order the report prints them. Checks company and line first (ErroEntrada).
// Returns the files written, in order.
QStringList exportaDados(OpcoesExportacao opcoes);

// The whole sub-command: options, connection, export. Returns the exit code;
// wrong input prints one message on stderr and returns 2.
int executaExportacao(const QStringList& argumentos, const QString& urlPadrao = QString());

}  // namespace zemor::host
