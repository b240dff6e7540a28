// The page model knows where each printed item came from: the walk of the
// data source, the row and the band (a group's level for its header and
// footer) and the column a field printed, and a point on a page finds the
// item printed there.
#include <gtest/gtest.h>

#include "samples.h"

using namespace zemor::report;
using namespace zemor::report::test;

namespace {

std::vector<const PageItem*> itemsNamed(const PageModel& model, const QString& name)
{
    std::vector<const PageItem*> found;
    for (int p = 0; p < model.pageCount(); ++p)
        for (const PageItem* item : model.find(p, name)) found.push_back(item);
    return found;
}

TEST(PageSource, DetailFooterAndSubReportItemsNameTheirRowAndBand)
{
    SalesSample sample;
    const PageModel model = sample.run();

    // Every detail weight reads back from the row it names.
    const auto pesos = itemsNamed(model, QStringLiteral("peso"));
    ASSERT_FALSE(pesos.empty());
    for (const PageItem* item : pesos) {
        ASSERT_TRUE(item->source.known());
        EXPECT_EQ(model.dataSets.at(size_t(item->source.dataSet)).pipeline, QStringLiteral("PipelineVendas"));
        EXPECT_EQ(item->source.band, BandKind::Detail);
        EXPECT_EQ(item->source.groupLevel, -1);
        EXPECT_EQ(item->value, sample.sales.value(item->source.row, QStringLiteral("PESO")));
        EXPECT_EQ(item->field, QStringLiteral("PESO"));
    }

    // A client's footer stands on the client's last row, at the client group's level.
    const auto somas = itemsNamed(model, QStringLiteral("somaPesoCliente"));
    ASSERT_EQ(somas.size(), sample.clients.size());
    for (size_t k = 0; k < somas.size(); ++k) {
        EXPECT_EQ(somas[k]->source.band, BandKind::GroupFooter);
        EXPECT_EQ(somas[k]->source.groupLevel, 1);
        EXPECT_EQ(somas[k]->source.row, sample.clients[k].lastRow);
        EXPECT_EQ(somas[k]->field, QStringLiteral("PESO"));  // the column it sums
    }
    const auto regioes = itemsNamed(model, QStringLiteral("somaPesoRegiao"));
    ASSERT_FALSE(regioes.empty());
    EXPECT_EQ(regioes.front()->source.groupLevel, 0);

    // The summary sub-report is walked once per region: its k-th walk holds the k-th region's rows.
    const auto categorias = itemsNamed(model, QStringLiteral("resumoCategoria"));
    ASSERT_EQ(categorias.size(), 5u);
    const QStringList esperadas{QStringLiteral("Cortes"), QStringLiteral("Miúdos"), QStringLiteral("Cortes"),
                                QStringLiteral("Osso"), QStringLiteral("Sebo")};
    for (size_t k = 0; k < categorias.size(); ++k) {
        const DataSetRun& walk = model.dataSets.at(size_t(categorias[k]->source.dataSet));
        EXPECT_EQ(walk.pipeline, QStringLiteral("PipelineResumo"));
        EXPECT_EQ(walk.run, k < 2 ? 0 : 1);
        EXPECT_EQ(categorias[k]->text, esperadas[qsizetype(k)]);
        EXPECT_EQ(categorias[k]->source.row, k < 2 ? int(k) : int(k) - 2);
    }

    // The page header belongs to no row; a label prints no column.
    for (const PageItem* item : itemsNamed(model, QStringLiteral("titulo"))) {
        EXPECT_FALSE(item->source.known());
        EXPECT_TRUE(item->field.isEmpty());
    }
}

TEST(PageSource, APointFindsTheTextPrintedThereNotTheShadingBehindIt)
{
    SalesSample sample;
    const PageModel model = sample.run();
    const PageItem* peso = model.find(0, QStringLiteral("peso")).front();
    EXPECT_EQ(model.itemAt(0, peso->rect.center()), peso);

    // The client's name sits on a shaded strip: the name is found, the strip never.
    const PageItem* cliente = model.find(0, QStringLiteral("cliente")).front();
    EXPECT_EQ(model.itemAt(0, cliente->rect.center()), cliente);
    const PageItem* sombra = model.find(0, QStringLiteral("sombraCliente")).front();
    const QPointF vazio(sombra->rect.right() - 0.1, sombra->rect.center().y());
    const PageItem* achado = model.itemAt(0, vazio);
    EXPECT_TRUE(achado == nullptr || achado->kind == ItemKind::Text);

    EXPECT_EQ(model.itemAt(0, QPointF(0.5, 0.5)), nullptr);  // the paper's margin
    EXPECT_EQ(model.itemAt(model.pageCount(), peso->rect.center()), nullptr);
    EXPECT_EQ(model.itemAt(-1, peso->rect.center()), nullptr);
}

}  // namespace
