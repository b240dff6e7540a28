#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {
class ExecucaoRelatorio;
}

namespace zemor::host {

// Wrong input on the command line: one message for the user, non-zero exit.
class ErroEntrada : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a command writes: CSV files into a folder, or the report as PDF.
enum class Destino { PastaCsv, Pdf };

struct OpcoesExportacao {
    QString url;    // database
    QString pasta;  // where the CSV files go
    QString pdf;    // the PDF file
    desossa::FiltrosRelatorio filtros;
    bool empresaInformada = false;
};

// Reads the options (arguments after the sub-command's name): the filters,
// and the folder (--saida) or the PDF file (--pdf). Throws ErroEntrada for
// malformed values and dates out of order.
OpcoesExportacao leOpcoes(const QStringList& argumentos, const QString& urlPadrao, Destino destino = Destino::PastaCsv);
QString ajudaExportacao(Destino destino = Destino::PastaCsv);

// The current company when none was given, then the company and line checks
// (ErroEntrada), on database "Data_Base".
void verificaFiltros(OpcoesExportacao& opcoes);

// Prepares a run with the labels looked up as the form shows them; a
// production order that is not a number is ErroEntrada.
void preparaExecucao(desossa::ExecucaoRelatorio& execucao, const desossa::FiltrosRelatorio& filtros);

// Runs a report's data side as a run does, on database "Data_Base" (which
// must be connected), and writes the CSV files into opcoes.pasta: the main data
// set, then the active output data set of each family and operation in the
// order the report prints them. Checks company and line first (ErroEntrada).
// Returns the files written, in order.
QStringList exportaDados(OpcoesExportacao opcoes);

// The whole sub-command: options, connection, export. Returns the exit code;
// wrong input prints one message on stderr and returns 2.
int executaExportacao(const QStringList& argumentos, const QString& urlPadrao = QString());

}  // namespace zemor::host
