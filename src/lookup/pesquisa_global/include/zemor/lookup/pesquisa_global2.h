#pragma once

#include <QPushButton>

#include "zemor/lookup/pesquisa_global_linha.h"

namespace zemor::lookup {

// A variant of TF_PesquisaGlobal5: "Contendo" first among the operators, a
// ROWID column shown and searchable, a search never confirms by itself, and
// its own "Pesquisar" button in the search row.
class TF_PesquisaGlobal2 : public PesquisaGlobalLinha {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    QPushButton* B_Pesquisa;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

protected:
    bool enterPesquisa(QWidget* focado) const override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace zemor::lookup
