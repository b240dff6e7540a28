// The real message box (no responder): where it opens and how wide.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

#include "zemor/app/message_box.h"
#include "zemor/test/modal_watch.h"

namespace {

TEST(MessageBox, OpensCentredOnTheVisibleWindowThatAskedAndFitsItsTitle)
{
    QWidget janela;
    janela.setGeometry(100, 80, 600, 440);  // well inside the screen, which would push the box back
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QDialog oculto(&janela);  // a hidden form asks, as an export's own report form does

    const QString titulo = QStringLiteral(".:: Processamento Concluído ::.");
    QWidget* dono = nullptr;
    QRect caixa;
    const bool mostrou = whileModal([&] { zemor::app::information(QStringLiteral("Feito."), titulo, &oculto); },
                                    [&](QWidget* modal) {
                                        dono = modal->parentWidget();
                                        caixa = modal->geometry();
                                        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
                                    });
    ASSERT_TRUE(mostrou);
    EXPECT_EQ(dono, &janela);
    EXPECT_LE((caixa.center() - janela.geometry().center()).manhattanLength(), 4);
    QFont negrito = janela.font();
    negrito.setBold(true);
    EXPECT_GT(caixa.width(), QFontMetrics(negrito).horizontalAdvance(titulo) + 100);
}

}  // namespace
