#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zemor::db {
class Query;
}

namespace zemor::desossa {

// A standard-yield or complementary group's weight as its parent-group footer
// prints it.
struct PesoGrupoCalculado {
    int linha = -1;          // the row the footer prints on: the parent group's last
    qlonglong idGrupo = 0;   // ID_GRUPO of that row
    qlonglong grupoPai = 0;  // GRUPO_PAI of that row
    qlonglong gramas = 0;
};

// The weights the band calculation prints for one family's output, found by
// walking its rows in print order as the sub-report does (parent groups break
// on TIPO and GRUPO_PAI, types on TIPO), without a fill.
struct PesosCalculados {
    std::vector<PesoGrupoCalculado> grupos;
    // The by-products' type line (G + S) and the row it prints on.
    std::optional<qlonglong> gramasSubProdutos;
    int linhaSubProdutos = -1;
    // The summary's "Peso Total": the production plus the standard and
    // complementary groups (the complement alone when no such group prints).
    qlonglong gramasTotalGeral = 0;
};
PesosCalculados pesosCalculados(const db::Query& saida);

}  // namespace zemor::desossa
