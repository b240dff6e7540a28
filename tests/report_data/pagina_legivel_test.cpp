// The large demo plant's pages as a reader sees them: no two texts printed
// over each other, and nothing cut so that two different values read the same,
// in both output layouts and for both companies (the second weighs its
// standards within the parent group).
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include "zemor/desossa/execucao/execucao_relatorio.h"
#include "zemor/desossa/execucao/pedido_relatorio.h"
#include "zemor/host/demo_plant.h"
#include "zemor/report/text_ink.h"
#include "zemor/test/host_database_test.h"

namespace zemor::test {
namespace {

const QChar reticencias(0x2026);

class PaginaLegivelTest : public HostDatabaseTest {};

// Every pair of texts whose glyphs overlap, as "page: name 'text' / name 'text'".
QStringList sobreposicoes(const report::PageModel& p)
{
    QStringList achadas;
    report::TextInk tinta(p);
    for (int pagina = 0; pagina < p.pageCount(); ++pagina)
        for (const auto& [a, b] : tinta.overlaps(pagina))
            achadas << QStringLiteral("%1: %2 '%3' / %4 '%5'").arg(pagina + 1).arg(a->name, a->text, b->name, b->text);
    return achadas;
}

// Texts cut so that different values of one element read the same, and
// figures cut at all.
QStringList ambiguidades(const report::PageModel& p)
{
    QStringList achadas;
    QHash<QString, QSet<QString>> valoresPorTexto;  // element + printed text -> values behind it
    for (const report::Page& pagina : p.pages) {
        for (const report::PageItem& item : pagina.items) {
            if (item.kind != report::ItemKind::Text || !item.text.contains(reticencias)) continue;
            const QMetaType::Type tipo = QMetaType::Type(item.value.typeId());
            if (tipo == QMetaType::Double || tipo == QMetaType::LongLong || tipo == QMetaType::Int)
                achadas << QStringLiteral("figure cut: %1 '%2'").arg(item.name, item.text);
            valoresPorTexto[item.name + u'|' + item.text] << item.value.toString();
        }
    }
    for (auto it = valoresPorTexto.cbegin(); it != valoresPorTexto.cend(); ++it)
        if (it.value().size() > 1)
            achadas << QStringLiteral("'%1' stands for %2 values").arg(it.key()).arg(it.value().size());
    return achadas;
}

TEST_P(PaginaLegivelTest, LargePlantPagesHaveNoOverlappingOrAmbiguousTexts)
{
    host::PlantOptions planta;
    planta.scale = host::PlantScale::Large;
    planta.endDate = QDate(2026, 12, 15);
    connection().begin();
    host::generatePlant(connection(), planta);
    connection().commit();
    attachDatabase();

    struct Caso {
        int empresa;
        bool contrato;
    };
    for (const Caso c : {Caso{1, false}, Caso{1, true}, Caso{2, false}}) {
        SCOPED_TRACE(QStringLiteral("company %1%2").arg(c.empresa).arg(c.contrato ? ", contracts" : "").toStdString());
        desossa::FiltrosRelatorio f;
        f.codigoEmpresa = c.empresa;
        f.dataMovimento = host::plantWorkingDays(planta.endDate, planta.scale).first();
        f.dataMovimentoFinal = planta.endDate;
        f.quebraContratoVendaExportacao = c.contrato;
        desossa::PedidoRelatorio pedido;
        pedido.filtros = f;
        desossa::ExecucaoRelatorio execucao;
        execucao.executa(pedido);
        const report::PageModel p = execucao.paginas(QDateTime(QDate(2026, 12, 16), QTime(7, 0)));
        ASSERT_GT(p.pageCount(), 3);
        EXPECT_EQ(sobreposicoes(p), QStringList());
        EXPECT_EQ(ambiguidades(p), QStringList());
        if (c.contrato) {
            // Contract numbers print whole.
            const QStringList contratos = p.texts(QStringLiteral("ppDBContrato"));
            EXPECT_FALSE(contratos.isEmpty());
            for (const QString& numero : contratos) EXPECT_FALSE(numero.contains(reticencias)) << numero.toStdString();
        }
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(PaginaLegivelTest);

}  // namespace
}  // namespace zemor::test
