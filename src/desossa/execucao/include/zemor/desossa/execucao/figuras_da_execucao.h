#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "zemor/desossa/detalhe/figura_detalhe.h"
#include "zemor/report/page_model.h"

namespace zemor::desossa {

class ExecucaoRelatorio;

// The figure a printed item of a prepared run's own pages stands for, if it
// opens: the data set the fill walked for it, read back from the run (a copy
// of its rows, read once at the first question), and the row it printed.
class FigurasDaExecucao {
public:
    // `paginas`: the pages the items come from, as the fill made them.
    FigurasDaExecucao(ExecucaoRelatorio& execucao, std::function<const report::PageModel&()> paginas);
    ~FigurasDaExecucao();

    std::optional<FiguraDetalhe> figura(const report::PageItem& item);

private:
    struct Conjunto;
    const Conjunto* conjunto(int indice);

    ExecucaoRelatorio& execucao_;
    std::function<const report::PageModel&()> paginas_;
    std::vector<std::unique_ptr<Conjunto>> conjuntos_;
    bool lidos_ = false;
};

}  // namespace zemor::desossa
