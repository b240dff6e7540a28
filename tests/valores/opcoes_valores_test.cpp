// The form's Valores box, as a real widget: what it asks the run for.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "zemor/app/file_dialog.h"
#include "zemor/app/message_box.h"
#include "zemor/app/silent_abort.h"
#include "zemor/desossa/opcoes_valores.h"

namespace zemor::desossa {
namespace {

// Puts the widget in a test without a user: a responder answers each message box with Ok and
// records its text, and tests install their own for the file dialog.
class OpcoesValoresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::setMessageResponder([this](const app::MessageRequest& r) {
            mensagens << r.text;
            return app::MessageAnswer::Ok;
        });
    }
    void TearDown() override
    {
        // The message responder captures this fixture, so it must be removed before the fixture is
        // destroyed.
        app::setMessageResponder({});
        app::setFileDialogResponder({});
    }

    QString arquivo(const QByteArray& conteudo)
    {
        const QString caminho = pasta.filePath(QStringLiteral("precos.csv"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        // The file is closed as f goes out of scope, so the content is on disk before the caller
        // uses the path.
        return caminho;
    }

    QTemporaryDir pasta;
    QStringList mensagens;
    OpcoesValores opcoes;
};

TEST_F(OpcoesValoresTest, OffAsksForNothingOnAsksForTheDatabasePricesOrTheChosenFile)
{
    EXPECT_FALSE(opcoes.pedido());
    EXPECT_FALSE(opcoes.edtArquivoPrecos->isEnabled());

    opcoes.ckbComValores->setChecked(true);
    ASSERT_TRUE(opcoes.pedido());
    // A request with an empty price list stands for the database prices.
    EXPECT_TRUE(opcoes.pedido()->precosArquivo.empty());

    const QString caminho = arquivo("12001;89,90\n");
    // The lambda holds caminho by reference, which is fine while the click happens inside this
    // test.
    app::setFileDialogResponder([&](const app::FileDialogRequest&) { return caminho; });
    opcoes.btnArquivoPrecos->click();
    EXPECT_EQ(opcoes.edtArquivoPrecos->text(), caminho);
    const auto pedido = opcoes.pedido();
    // The checks below dereference the request, so its absence must end the test here.
    ASSERT_TRUE(pedido);
    ASSERT_EQ(pedido->precosArquivo.size(), 1u);
    EXPECT_EQ(pedido->precosArquivo.front().codigoProduto, 12001);
    EXPECT_EQ(pedido->arquivoPrecos, caminho);
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(OpcoesValoresTest, AMalformedFileIsWarnedByLineAndTheRunStopsQuietly)
{
    opcoes.ckbComValores->setChecked(true);
    opcoes.edtArquivoPrecos->setText(arquivo("12001;89,90\n12002;abc\n"));
    EXPECT_THROW(opcoes.pedido(), app::SilentAbort);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.front().contains(QStringLiteral("Linha 2 do arquivo de preços"))) << mensagens.front().toStdString();
}

}  // namespace
}  // namespace zemor::desossa
