#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {
class ExecucaoRelatorio;
}

namespace zemor::forms {
class PastaDeTrabalho;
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
    QString url;       // database
    QString pasta;     // where the CSV files go
    QString pdf;       // the PDF file
    QString planilha;  // --xlsx: the run's data sets as one workbook, a typed sheet each (optional)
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

// The run's data sets, in print order, as one workbook for `caminho`: a typed
// sheet each, headed like the CSV files ("relatorio", then "NNN_<operation>_
// <family>", "contrato_NNN_..." with the contract split). Returned written
// whole under its temporary name, to be committed with the rest of the output.
std::unique_ptr<forms::PastaDeTrabalho> preparaPlanilhaConjuntos(desossa::ExecucaoRelatorio& execucao,
                                                                 const QString& caminho, bool contrato);

// Runs a report's data side as a run does, on database "Data_Base" (which
// must be connected), and writes the CSV files into opcoes.pasta: the main data
// set, then the active output data set of each family and operation in the
// order the report prints them; with opcoes.planilha, the same data sets as a
// workbook too, and the folder and the workbook appear together or neither
// does. Checks company and line first (ErroEntrada). Returns the files
// written, in order.
QStringList exportaDados(OpcoesExportacao opcoes);

// The whole sub-command: options, connection, export. Returns the exit code;
// wrong input prints one message on stderr and returns 2.
int executaExportacao(const QStringList& argumentos, const QString& urlPadrao = QString());

}  // namespace zemor::host
