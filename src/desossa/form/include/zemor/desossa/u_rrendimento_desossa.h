#pragma once

#include <QDialog>

class QPushButton;

namespace zemor::desossa {

// The deboning-yield report form "Rendimento Desossa".
class TF_RRendimentoDesossa : public QDialog {
    Q_OBJECT
public:
    explicit TF_RRendimentoDesossa(QWidget* parent = nullptr);

    QPushButton* B_Sair = nullptr;
};

// The last form opened through the module's export.
extern TF_RRendimentoDesossa* F_RRendimentoDesossa;

}  // namespace zemor::desossa
