#pragma once

#include "zemor/lookup/pesquisa_global_linha.h"

namespace zemor::lookup {

// Single-choice lookup of the report form (lot, mother order, reception). A
// ROWID column is hidden and not searchable; a search that leaves one row
// confirms at once. One instance serves the module; the search text and the
// case mode carry over.
class TF_PesquisaGlobal5 : public PesquisaGlobalLinha {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // The ResultField-th column (from 1) of the chosen row with its own type;
    // null when cancelled. `OrderField` names a column exactly as the
    // statement does, or is empty. `parametros` binds the values the
    // statement names (":nome"). Errors while preparing reach the caller.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField, const QVariantMap& parametros = {});
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace zemor::lookup
