// The deboning-yield form's checks before a run: the period, the codes'
// range, and the family, lot and mother-order checks run again on what the
// fields hold now (a family chosen after the lot can make the lot wrong).
#include <QLabel>

#include "zemor/app/message_box.h"
#include "zemor/app/silent_abort.h"
#include "zemor/desossa/u_rrendimento_desossa.h"
#include "zemor/widgets/numedit.h"

namespace zemor::desossa {

void TF_RRendimentoDesossa::recusa(QWidget* campo, const QString& mensagem, const QString& titulo)
{
    campo->setFocus();
    app::warning(mensagem, titulo, this);
    throw app::SilentAbort();
}

std::vector<TF_RRendimentoDesossa::CampoCodigo> TF_RRendimentoDesossa::camposCodigo() const
{
    return {{nedtFamilia, QStringLiteral("Família")},
            {nedtLote, QStringLiteral("Lote")},
            {nedtRecepcaoProduto, QStringLiteral("Recepção Produto")},
            {edtOpMae, QStringLiteral("Ordem Produção Mãe")}};
}

void TF_RRendimentoDesossa::recusaCodigo(const CampoCodigo& codigo)
{
    recusa(codigo.campo, QStringLiteral("Código inválido em %1: %2.").arg(codigo.legenda, codigo.campo->text()));
}

void TF_RRendimentoDesossa::verificaPeriodo()
{
    const std::pair<CampoData*, QString> datas[] = {{dtMovimento, QStringLiteral("a data inicial")},
                                                    {dtMovimentoFinal, QStringLiteral("a data final")}};
    for (const auto& [campo, nome] : datas) {
        if (campo->vazio()) recusa(campo, QStringLiteral("Período inválido: informe %1.").arg(nome));
        if (!campo->date().isValid())
            recusa(campo, QStringLiteral("Período inválido: %1 %2 não é uma data válida.").arg(nome, campo->displayText()));
    }
    if (dtMovimentoFinal->date() < dtMovimento->date())
        recusa(dtMovimentoFinal, QStringLiteral("Período inválido: a data final %1 é anterior à data inicial %2.")
                                     .arg(dtMovimentoFinal->text(), dtMovimento->text()));
}

void TF_RRendimentoDesossa::verificaFiltros()
{
    verificaPeriodo();
    for (const CampoCodigo& codigo : camposCodigo())
        if (!codigo.campo->inRange()) recusaCodigo(codigo);
    nedtFamiliaExit();
    nedtLoteExit();
    // Unlike leaving the field, a check before the run leaves the order list alone.
    if (const int mae = codigoDe(edtOpMae); mae != 0) {
        const QVariant descricao = descricaoOpMae(mae);
        if (descricao.isNull()) recusaOpMae();
        lblOpMae->setText(descricao.toString());
    }
}

}  // namespace zemor::desossa
