#pragma once

#include <QGroupBox>

#include "zemor/desossa/execucao/pedido_relatorio.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace zemor::desossa {

class CampoData;

// The form's choices of comparison and trend ("Evolução"): compare with the
// period just before or with one typed in, and the trend of the last N weeks
// or months. Both off until ticked.
class OpcoesEvolucao : public QGroupBox {
    Q_OBJECT
public:
    explicit OpcoesEvolucao(QWidget* parent = nullptr);

    // Into the request's sections. A typed period that is not whole or is out
    // of order, or either choice with an order list, is ErroFiltro.
    void aplica(PedidoRelatorio& pedido) const;

    QCheckBox* ckbComparar;
    QComboBox* cbComparacao;  // "o período anterior", "o período informado"
    CampoData* dtComparacaoInicial;
    CampoData* dtComparacaoFinal;
    QCheckBox* ckbTendencia;
    QSpinBox* speTendencia;
    QComboBox* cbTendenciaPor;  // "semanas", "meses"

private:
    void habilita();
};

}  // namespace zemor::desossa
