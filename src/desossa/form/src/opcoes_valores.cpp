// The money option of the deboning-yield form.
#include "zemor/desossa/opcoes_valores.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "zemor/app/application.h"
#include "zemor/app/file_dialog.h"
#include "zemor/app/message_box.h"
#include "zemor/app/silent_abort.h"

namespace zemor::desossa {

OpcoesValores::OpcoesValores(QWidget* parent) : QGroupBox(QStringLiteral("Valores"), parent)
{
    setObjectName(QStringLiteral("grbValores"));
    ckbComValores = new QCheckBox(QStringLiteral("Valorar os desvios (Maiores desvios em valor)"), this);
    ckbComValores->setObjectName(QStringLiteral("ckbComValores"));
    edtArquivoPrecos = new QLineEdit(this);
    edtArquivoPrecos->setObjectName(QStringLiteral("edtArquivoPrecos"));
    edtArquivoPrecos->setPlaceholderText(QStringLiteral("Arquivo de preços (opcional)"));
    btnArquivoPrecos = new QToolButton(this);
    btnArquivoPrecos->setObjectName(QStringLiteral("btnArquivoPrecos"));
    btnArquivoPrecos->setText(QStringLiteral("..."));
    btnArquivoPrecos->setToolTip(QStringLiteral("Arquivo de preços: código; preço por kg; vigência opcional"));

    auto* arquivo = new QHBoxLayout;
    // The stretch of 1 gives spare width to the path, while the button keeps its own size.
    arquivo->addWidget(edtArquivoPrecos, 1);
    arquivo->addWidget(btnArquivoPrecos);
    auto* caixa = new QVBoxLayout(this);
    caixa->addWidget(ckbComValores);
    caixa->addLayout(arquivo);

    // The file only counts with the option on.
    const auto habilita = [this](bool ligado) {
        edtArquivoPrecos->setEnabled(ligado);
        btnArquivoPrecos->setEnabled(ligado);
    };
    // The checkbox starts unticked and toggled is not emitted for that state, so the file fields
    // are disabled by hand here.
    habilita(false);
    connect(ckbComValores, &QCheckBox::toggled, this, habilita);
    app::connectGuarded(btnArquivoPrecos, &QToolButton::clicked, this, [this](bool) { btnArquivoPrecosClick(); });
}

void OpcoesValores::btnArquivoPrecosClick()
{
    const QString arquivo = app::getOpenFileName(QStringLiteral("Arquivo de preços"), edtArquivoPrecos->text(),
                                                 QStringLiteral("Preços (*.csv *.txt);;Todos os arquivos (*)"), this);
    // An empty result leaves the path already in the field as it was.
    if (!arquivo.isEmpty()) edtArquivoPrecos->setText(arquivo);
}

// Returns nullopt with the option off, a request without prices when it is on but no file is
// named, and a request with the prices read otherwise. A file that cannot be read ends in
// SilentAbort, so a caller never mistakes the failure for either of the first two results.
std::optional<PedidoValores> OpcoesValores::pedido() const
{
    if (!ckbComValores->isChecked()) return std::nullopt;
    PedidoValores pedido;
    // Trimming makes a field holding only spaces count as no file.
    const QString arquivo = edtArquivoPrecos->text().trimmed();
    if (arquivo.isEmpty()) return pedido;
    try {
        pedido.precosArquivo = leArquivoPrecos(arquivo);
    } catch (const ErroArquivoPrecos& e) {
        // The cast is there because this method is const while the warning takes a non-const
        // parent widget.
        app::warning(QString::fromUtf8(e.what()), {}, const_cast<OpcoesValores*>(this));
        edtArquivoPrecos->setFocus();
        // The user has already seen the reason, so the exception carries no message of its own; it
        // just stops the caller from going on without the prices.
        throw app::SilentAbort();
    }
    // The path is recorded only after the read succeeded, so it goes out together with the prices
    // that came from it.
    pedido.arquivoPrecos = arquivo;
    return pedido;
}

}  // namespace zemor::desossa
