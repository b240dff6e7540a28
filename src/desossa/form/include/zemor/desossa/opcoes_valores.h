#pragma once

#include <QGroupBox>

#include <optional>

#include "zemor/desossa/valores/pedido_valores.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace zemor::desossa {

// The form's money option: the output valued at the prices in force (pages
// "Maiores desvios em valor"), and a price file that goes over the
// database's prices.
class OpcoesValores : public QGroupBox {
public:
    explicit OpcoesValores(QWidget* parent = nullptr);

    // None while the option is off. A price file that cannot be read or has
    // a malformed line: a warning naming the line, and a silent abort.
    std::optional<PedidoValores> pedido() const;

    QCheckBox* ckbComValores;
    QLineEdit* edtArquivoPrecos;
    QToolButton* btnArquivoPrecos;

private:
    void btnArquivoPrecosClick();
};

}  // namespace zemor::desossa
