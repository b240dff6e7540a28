// The report on the demo plant reads like a well-run deboning room: groups sit
// within a few tenths of a point of their standard, and the plant's two
// deliberate outliers stand out.
#include <gtest/gtest.h>

#include <QDate>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "zemor/desossa/queries/consultas_relatorio.h"
#include "zemor/desossa/queries/ordens_producao.h"
#include "zemor/host/demo_plant.h"
#include "zemor/test/host_database_test.h"

namespace zemor::test {
namespace {

class PlantaDemonstracaoTest : public HostDatabaseTest {
protected:
    // The demo plant's week ending 2024-05-10, written and handed to the module.
    host::PlantOptions geraPlanta()
    {
        host::PlantOptions options;
        options.seed = 7;
        options.endDate = QDate(2024, 5, 10);
        connection().begin();
        host::generatePlant(connection(), options);
        connection().commit();
        attachDatabase();
        return options;
    }
};

TEST_P(PlantaDemonstracaoTest, GroupVariationsStayWithinTenthsOfAPointSaveTheOutliers)
{
    const host::PlantOptions options = geraPlanta();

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

// The key a contract output numbers the rows of a parent group by.
struct ChaveRepeticao {
    QString codigoGrupo;
    double codigoProduto = 0, sequencialProduto = 0, ordenaGrupo = 0;
    QString referencia, cliente;
    auto tupla() const
    {
        return std::tie(codigoGrupo, codigoProduto, sequencialProduto, ordenaGrupo, referencia, cliente);
    }
};

TEST_P(PlantaDemonstracaoTest, ContractRowsOfAParentGroupAreNumberedInOneOrderOnEveryEngine)
{
    // One product made for several sales orders gives rows that tie on group
    // and product: the numbering must not depend on the order an engine
    // happens to meet them in.
    const host::PlantOptions options = geraPlanta();

    desossa::FiltrosRelatorio f;
    f.codigoEmpresa = 1;
    f.quebraContratoVendaExportacao = true;
    f.dataMovimento = host::plantWorkingDays(options.endDate, options.scale).first();
    f.dataMovimentoFinal = options.endDate;
    desossa::PreparaOrdensProducao(f);
    desossa::ConsultasRelatorio consultas;
    consultas.abreRelatorio(f);
    db::Query& principal = consultas.Q_Relatorio();
    QSet<QString> abertas;
    int empates = 0;
    for (principal.first(); !principal.eof(); principal.next()) {
        const QString saida = principal.value(QStringLiteral("CODIGO_FAMILIA")).toString() + u'/' +
                              principal.value(QStringLiteral("OPERACAO")).toString();
        if (abertas.contains(saida)) continue;
        abertas.insert(saida);
        consultas.AbreSubRelatorio(f);
        db::Query& q = consultas.subRelatorioAtivo(f);
        const auto valor = [&](int r, const char* campo) { return q.valueAt(r, q.fieldIndex(QLatin1String(campo))); };
        std::map<QString, std::vector<std::pair<ChaveRepeticao, qlonglong>>> porGrupoPai;
        for (int r = 0; r < q.rowCount(); ++r) {
            const ChaveRepeticao chave{valor(r, "CODIGO_GRUPO").toString(),
                                       valor(r, "CODIGO_PRODUTO").toDouble(),
                                       valor(r, "SEQUENCIAL_PRODUTO").toDouble(),
                                       valor(r, "ORDENA_GRUPO").toDouble(),
                                       valor(r, "NUMERO_REFERENCIA_FRIGORIFICO").toString(),
                                       valor(r, "CLIENTE").toString()};
            porGrupoPai[valor(r, "CODIGO_FAMILIA").toString() + u'/' + valor(r, "GRUPO_PAI").toString()].emplace_back(
                chave, valor(r, "REPETICAO_GRUPO_PAI").toLongLong());
        }
        for (auto& [grupoPai, linhas] : porGrupoPai) {
            SCOPED_TRACE((saida + u' ' + grupoPai).toStdString());
            std::sort(linhas.begin(), linhas.end(),
                      [](const auto& a, const auto& b) { return a.first.tupla() < b.first.tupla(); });
            for (std::size_t i = 0; i < linhas.size(); ++i) {
                EXPECT_EQ(linhas[i].second, qlonglong(i + 1)) << linhas[i].first.referencia.toStdString();
                if (i > 0 && linhas[i].first.codigoGrupo == linhas[i - 1].first.codigoGrupo &&
                    linhas[i].first.sequencialProduto == linhas[i - 1].first.sequencialProduto) {
                    ++empates;
                    EXPECT_NE(linhas[i].first.tupla(), linhas[i - 1].first.tupla());
                }
            }
        }
    }
    EXPECT_GT(empates, 0);  // the plant does make one product for several sales orders
    consultas.fechaConsultas();
}

ZEMOR_INSTANTIATE_ON_BOTH_BACKENDS(PlantaDemonstracaoTest);

}  // namespace
}  // namespace zemor::test
