#pragma once

#include <QGroupBox>

class QCheckBox;

namespace zemor::desossa {

struct SecoesRelatorio;

// The form's choice of the pages after the report: the balance and the
// checks ("Balanço e verificações"), on by default.
class OpcaoAnalise : public QGroupBox {
public:
    explicit OpcaoAnalise(QWidget* parent);

    QCheckBox* ckbAnalise;

    // The choice of the form's option (on when the form has none) written into a request.
    static void aplica(const QWidget* formulario, SecoesRelatorio& secoes);
};

}  // namespace zemor::desossa
