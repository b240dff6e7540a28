// The report on the demo plant reads like a well-run deboning room: groups sit
// within a few tenths of a point of their standard, and the plant's two
// deliberate outliers stand out.
#include <gtest/gtest.h>

#include <QDate>
#include <QSet>

#include <cmath>

#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/host/demo_plant.h"
#include "zemor/test/host_database_test.h"

namespace zemor::test {
namespace {

class PlantaDemonstracaoTest : public HostDatabaseTest {};

TEST_P(PlantaDemonstracaoTest, GroupVariationsStayWithinTenthsOfAPointSaveTheOutliers)
{
    host::PlantOptions options;
    options.seed = 7;
    options.endDate = QDate(2024, 5, 10);
    connection().begin();
    host::generatePlant(connection(), options);
    connection().commit();
    attachDatabase();

    // Company 2 weighs its standards within the parent group: its standards
    // are on that scale, so its variations are as small as company 1's.
    for (const int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        desossa::FiltrosRelatorio f;
        f.codigoEmpresa = empresa;
        f.metodoRendimentoPonderado = empresa == 2 ? 1 : 0;
        f.dataMovimento = host::plantWorkingDays(options.endDate, options.scale).first();
        f.dataMovimentoFinal = options.endDate;
        desossa::PreparaOrdensProducao(f);
        desossa::ConsultasRelatorio consultas;
        consultas.abreRelatorio(f);
        db::Query& principal = consultas.Q_Relatorio();
        QSet<QString> abertas;
        int grupos = 0;
        for (principal.first(); !principal.eof(); principal.next()) {
            const QString chave = principal.value(QStringLiteral("CODIGO_FAMILIA")).toString() + u'/' +
                                  principal.value(QStringLiteral("OPERACAO")).toString();
            if (principal.value(QStringLiteral("OPERACAO")).toString() != u"P" || abertas.contains(chave)) continue;
            abertas.insert(chave);
            consultas.AbreSubRelatorio(f);
            db::Query& q = consultas.subRelatorioAtivo(f);
            for (int r = 0; r < q.rowCount(); ++r) {
                if (q.valueAt(r, q.fieldIndex(QStringLiteral("ORDENA_GRUPO"))).toLongLong() != 0) continue;
                const QString grupo = q.valueAt(r, q.fieldIndex(QStringLiteral("CODIGO_GRUPO"))).toString().trimmed();
                const double variacao =
                    q.valueAt(r, q.fieldIndex(QStringLiteral("VARIACAO_GRUPO_PERCENTUAL"))).toDouble();
                SCOPED_TRACE(grupo.toStdString());
                ++grupos;
                if (empresa == 1 && grupo == u"201.2")  // the patinho trimmed hard
                    EXPECT_LT(variacao, -0.5);
                else if (grupo == u"202.1")  // where its trim went
                    EXPECT_GT(variacao, 0.5);
                else
                    EXPECT_LE(std::abs(variacao), 0.5);
            }
        }
        EXPECT_GE(abertas.size(), empresa == 1 ? 3 : 1);
        EXPECT_GT(grupos, empresa == 1 ? 20 : 5);
        consultas.fechaConsultas();
    }
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(PlantaDemonstracaoTest);

}  // namespace
}  // namespace zemor::test
