// In the preview of the demo week, a figure opens "Origem do valor" and Esc
// brings the preview back as it was: same page, zoom and scroll position. The
// keyboard alone reaches and opens a figure too, and a count of the summary
// opens counted in its unit.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include <map>

#include "zemor/desossa/detalhe/dialogo_origem_valor.h"
#include "zemor/desossa/execucao/pedido_relatorio.h"
#include "zemor/forms/preview.h"
#include "zemor/forms/query_grid.h"
#include "zemor/forms/report_document.h"
#include "zemor/forms/report_viewer.h"
#include "zemor/test/planta_demonstracao.h"
#include "zemor/test/modal_watch.h"

namespace zemor::test {
namespace {

class OrigemValorJanelaTest : public PlantaDemonstracao {};

void tecla(QWidget* alvo, int key, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modificadores);
    QApplication::sendEvent(alvo, &press);
}

TEST_P(OrigemValorJanelaTest, AFigureOpensItsOriginAndEscLeavesThePreviewAsItWas)
{
    desossa::PedidoRelatorio pedido;
    pedido.filtros = semana(1);
    pedido.destinos.visualiza = true;

    int ordensMostradas = -1;
    bool cabecalhoAbre = true;
    const bool mostrou = whileModal([&] { desossa::executaRelatorio(pedido); }, [&](QWidget* janela) {
        auto* preview = qobject_cast<forms::TF_Preview*>(janela);
        ASSERT_NE(preview, nullptr);
        forms::TReportViewer* viewer = preview->ppViewer1;
        QCoreApplication::processEvents();  // the window maximised and laid out
        viewer->GotoPage(2);
        viewer->setZoomPercentage(150);
        viewer->verticalScrollBar()->setValue(viewer->verticalScrollBar()->maximum() / 2);
        const int rolagem = viewer->verticalScrollBar()->value();
        ASSERT_GT(rolagem, 0);

        // A figure of page 2 opens; the page header does not.
        auto* documento = dynamic_cast<forms::ReportDocument*>(viewer->report());
        ASSERT_NE(documento, nullptr);
        const report::PageModel& paginas = documento->pages();
        QPointF figura(-1, -1);
        for (const report::PageItem& item : paginas.pages[1].items)
            if (item.source.known() && item.kind == report::ItemKind::Text && !item.text.isEmpty() &&
                viewer->activatableAt(item.rect.center()) != nullptr) {
                figura = item.rect.center();
                break;
            }
        ASSERT_GE(figura.x(), 0) << "no figure opens on page 2";
        const auto titulo = paginas.find(1, QStringLiteral("ppTitulo"));
        ASSERT_FALSE(titulo.empty());
        cabecalhoAbre = viewer->activatableAt(titulo.front()->rect.center()) != nullptr;

        const bool abriu = whileModal([&] { EXPECT_TRUE(viewer->activateAt(figura)); }, [&](QWidget* d) {
            auto* dialogo = qobject_cast<desossa::DialogoOrigemValor*>(d);
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Origem do valor"));
            ordensMostradas = dialogo->gradeOrdens()->model()->rowCount();
            EXPECT_GT(dialogo->gradeLotes()->model()->rowCount(), 0);  // the first order's lots
            EXPECT_TRUE(dialogo->textoSelecionado().startsWith(QStringLiteral("Ordem\t")));
            tecla(dialogo, Qt::Key_Escape);
        });
        EXPECT_TRUE(abriu);
        EXPECT_EQ(viewer->AbsolutePageNo(), 2);
        EXPECT_EQ(viewer->zoomSetting(), forms::TReportViewer::ZoomSetting::Percentage);
        EXPECT_EQ(viewer->zoomPercentage(), 150);
        EXPECT_EQ(viewer->verticalScrollBar()->value(), rolagem);

        // The main products' type line opens (its weight on the cuts' and
        // the real line), and so do the band calculation's weights: the
        // standard and complementary groups and the by-products' line, each
        // with a note on how it was split.
        int linhasDeCortes = 0, calculadas = 0;
        std::map<QByteArray, std::pair<int, QPointF>> primeiras;  // the first of each computed kind: page, point
        for (int p = 0; p < int(paginas.pages.size()); ++p) {
            viewer->GotoPage(p + 1);
            for (const char* nome : {"ppDBCalcPesoTipoCorte", "ppDBCalcPesoTipoTotal"})
                for (const report::PageItem* item : paginas.find(p, QString::fromLatin1(nome))) {
                    EXPECT_NE(viewer->activatableAt(item->rect.center()), nullptr) << nome << " page " << p + 1;
                    ++linhasDeCortes;
                }
            for (const char* nome : {"ppPesoGrupoPadrao", "ppPesoTotalTipo"})
                for (const report::PageItem* item : paginas.find(p, QString::fromLatin1(nome)))
                    if (!item->text.isEmpty()) {
                        EXPECT_NE(viewer->activatableAt(item->rect.center()), nullptr) << nome << " page " << p + 1;
                        ++calculadas;
                        primeiras.try_emplace(QByteArray(nome), p + 1, item->rect.center());
                    }
        }
        EXPECT_GT(linhasDeCortes, 0);
        EXPECT_GT(calculadas, 0);
        ASSERT_EQ(primeiras.size(), 2u);
        for (const auto& [nome, onde] : primeiras) {
            SCOPED_TRACE(nome.toStdString());
            viewer->GotoPage(onde.first);
            int ordensCalculadas = -1;
            QString aviso;
            EXPECT_TRUE(whileModal([&] { EXPECT_TRUE(viewer->activateAt(onde.second)); }, [&](QWidget* d) {
                auto* dialogo = qobject_cast<desossa::DialogoOrigemValor*>(d);
                ASSERT_NE(dialogo, nullptr);
                ordensCalculadas = dialogo->gradeOrdens()->model()->rowCount();
                aviso = dialogo->aviso()->text();
                tecla(dialogo, Qt::Key_Escape);
            }));
            EXPECT_GT(ordensCalculadas, 0);
            EXPECT_TRUE(aviso.startsWith(QStringLiteral("Valor calculado"))) << aviso.toStdString();
        }

        // The summary's pieces open on their records, counted in pieces.
        for (int p = 0; p < int(paginas.pages.size()); ++p) {
            const auto pecas = paginas.find(p, QStringLiteral("ppDBCalcPecasGeral"));
            if (pecas.empty()) continue;
            viewer->GotoPage(p + 1);
            QString titulo;
            EXPECT_TRUE(whileModal([&] { EXPECT_TRUE(viewer->activateAt(pecas.front()->rect.center())); },
                                   [&](QWidget* d) {
                                       auto* dialogo = qobject_cast<desossa::DialogoOrigemValor*>(d);
                                       ASSERT_NE(dialogo, nullptr);
                                       titulo = dialogo->findChild<QLabel*>(QStringLiteral("lblFigura"))->text();
                                       EXPECT_TRUE(dialogo->aviso()->isHidden());
                                       EXPECT_GT(dialogo->gradeOrdens()->model()->rowCount(), 0);
                                       tecla(dialogo, Qt::Key_Escape);
                                   }));
            EXPECT_TRUE(titulo.contains(QStringLiteral(" peças em "))) << titulo.toStdString();
            break;
        }

        // Without a click: Tab walks the figures of a page in reading order,
        // Shift+Tab back, and Enter opens the one chosen.
        viewer->FirstPage();
        EXPECT_EQ(viewer->focusedItem(), nullptr);
        QWidget* pagina = viewer->widget();
        tecla(pagina, Qt::Key_Tab);
        const report::PageItem* primeira = viewer->focusedItem();
        ASSERT_NE(primeira, nullptr);
        tecla(pagina, Qt::Key_Tab);
        const report::PageItem* segunda = viewer->focusedItem();
        ASSERT_NE(segunda, nullptr);
        EXPECT_NE(segunda, primeira);
        EXPECT_LE(primeira->rect.top(), segunda->rect.top() + 0.25);
        tecla(pagina, Qt::Key_Backtab);
        EXPECT_EQ(viewer->focusedItem(), primeira);
        bool abriuPeloTeclado = false;
        const bool abriuComEnter = whileModal([&] { tecla(pagina, Qt::Key_Return); }, [&](QWidget* d) {
            abriuPeloTeclado = qobject_cast<desossa::DialogoOrigemValor*>(d) != nullptr;
            tecla(d, Qt::Key_Escape);
        });
        EXPECT_TRUE(abriuComEnter);
        EXPECT_TRUE(abriuPeloTeclado);
        EXPECT_EQ(viewer->focusedItem(), primeira);
        preview->B_Sair->click();
    });
    EXPECT_TRUE(mostrou);
    EXPECT_GT(ordensMostradas, 0);
    EXPECT_FALSE(cabecalhoAbre);
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(OrigemValorJanelaTest);

}  // namespace
}  // namespace zemor::test
