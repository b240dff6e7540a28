#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "opcoes_comando.h"

namespace zemor::host {

// One sub-command of zemor-host. Its options are read the same way for every
// command (opcoes_comando.h) before run is called; run returns the exit code.
// Refused input is thrown as EntradaRecusada or the run's ErroFiltro (exit 2),
// any other failure as std::exception (exit 1).
struct Command {
    QString name;
    QString summary;
    QString uso;  // the usage line after "zemor-host "
    std::vector<Opcao> opcoes;
    std::function<int(const OpcoesLidas& opcoes)> run;
};

// Every sub-command; the first is the default.
const std::vector<Command>& commands();

}  // namespace zemor::host
