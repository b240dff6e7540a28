/*
 * Sets up the shared search dialog so that ROWID is hidden and a search leaving one row confirms;
 * Open then delegates to abre.
 */
#include "zemor/lookup/pesquisa_global5.h"

namespace zemor::lookup {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : PesquisaGlobalLinha({QStringLiteral("F_PesquisaGlobal5"), operadoresPesquisa(), true, true, false}, parent)
{
    resize(540, 438);
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    if (F_PesquisaGlobal5 == this) F_PesquisaGlobal5 = nullptr;
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField, const QVariantMap& parametros)
{
    // Has to come before abre, which does not return until the dialog has closed.
    B_Localiza->setVisible(Style == pgStyle::pgWordSearch);
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField, parametros);
}

}  // namespace zemor::lookup
