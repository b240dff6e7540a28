#include "zemor/desossa/u_rrendimento_desossa.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "zemor/app/application.h"
#include "zemor/data/datamodule_library.h"
#include "zemor/i18n/language_dispatcher.h"

namespace zemor::desossa {

TF_RRendimentoDesossa* F_RRendimentoDesossa = nullptr;

TF_RRendimentoDesossa::TF_RRendimentoDesossa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_RRendimentoDesossa"));
    setWindowTitle(QStringLiteral("Rendimento Desossa"));
    resize(640, 420);

    B_Sair = new QPushButton(QStringLiteral("&Sair"), this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(B_Sair);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(botoes);

    app::connectGuarded(B_Sair, &QPushButton::clicked, this, [this](bool) { close(); });

    if (data::DataModule_Library != nullptr) {
        auto* idioma = data::DataModule_Library->siLangDispatcher_Main;
        idioma->registerText(B_Sair, "text", QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                             QStringLiteral("E&xit"));
        idioma->registerText(B_Sair, "toolTip", QStringLiteral("Sair"), QStringLiteral("Salir"),
                             QStringLiteral("Exit"));
    }
}

}  // namespace zemor::desossa
