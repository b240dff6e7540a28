// The deliberate outliers, each for a check of the run to find, all on
// company 2's deboning line on the plant's last day:
//  - a reclassification of ponta de agulha whose trim bin was keyed in twice:
//    output above input, a negative real loss, a group yield over 100 %, a
//    "box" of bulk weight, and products without a reclassification standard;
//    it also weighs in a lot made by a forequarter order (another family);
//  - a reclassification of hindquarter that weighed in raw material and a
//    leftover of earlier days and recorded no output at all;
//  - a forequarter lot booked to an order that weighed nothing in.
#include "plant_outliers.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include <stdexcept>

#include "bulk_insert.h"
#include "plant_catalog.h"

namespace zemor::host::demo {

namespace {

qlonglong proximo(db::Connection& c, const char* tabela, const char* coluna)
{
    QSqlQuery q(c.qt());
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(QLatin1String(coluna), QLatin1String(tabela))) ||
        !q.next())
        throw std::runtime_error("demo plant: cannot read the next id of " + std::string(tabela));
    return q.value(0).toLongLong();
}

qlonglong ordemDoDia(db::Connection& c, int familia, int linha, const QString& dia)
{
    QSqlQuery q(c.qt());
    q.prepare(QStringLiteral("SELECT MAX(id_tabela_pcp) FROM zemor_pcp.tabela_pcp WHERE id_familia = ? AND "
                             "id_linha_producao = ? AND operacao = 'P' AND data_programacao = ?"));
    q.addBindValue(familia);
    q.addBindValue(linha);
    q.addBindValue(dia);
    if (!q.exec() || !q.next() || q.value(0).isNull())
        throw std::runtime_error("demo plant: the last day's production order is missing");
    return q.value(0).toLongLong();
}

}  // namespace

void plantDeliberateOutliers(db::Connection& c, const PlantOptions& options)
{
    constexpr int empresa = 2, linha = 5;
    const QString dia = options.endDate.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    auto hora = [&](int h) { return options.endDate.toString(Qt::ISODate) + QStringLiteral(" %1:00:00").arg(h, 2, 10, QLatin1Char('0')); };
    const int producao = lotParamId(empresa, 1), sobra = lotParamId(empresa, 90);
    const int camara = finishedWarehouse(empresa);

    qlonglong op = proximo(c, "zemor_pcp.tabela_pcp", "id_tabela_pcp");
    qlonglong ordem = proximo(c, "zemor_pcp.ordem_producao", "id_ordem_producao");
    qlonglong pesagem = proximo(c, "zemor_pec.pesagem_desossa", "id_pesagem_desossa");
    qlonglong lote = proximo(c, "zemor_pcp.lote_entrada", "id_lote_entrada");
    const qlonglong dianteiro = ordemDoDia(c, 1, linha, dia);

    BulkInsert ops(c, QStringLiteral("zemor_pcp.tabela_pcp"),
                   {"id_tabela_pcp", "descricao", "id_familia", "id_linha_producao", "id_tabela_pcp_mae",
                    "data_programacao", "origem", "operacao", "situacao"});
    BulkInsert ordens(c, QStringLiteral("zemor_pcp.ordem_producao"),
                      {"id_ordem_producao", "id_tabela_pcp", "id_procedencia", "id_recepcao_produto"});
    BulkInsert pesagens(c, QStringLiteral("zemor_pec.pesagem_desossa"),
                        {"id_pesagem_desossa", "id_ordem_producao", "sequencial_produto", "id_parametro_lote",
                         "id_lote_entrada", "id_registro_abate", "id_qualidade_carcaca", "data_pesagem", "peso"});
    BulkInsert lotes(c, QStringLiteral("zemor_pcp.lote_entrada"),
                     {"id_lote_entrada", "id_parametro_lote", "id_tabela_pcp", "sequencial_produto",
                      "codigo_almoxarifado", "id_ordem_venda", "data_producao", "quantidade", "peso", "cancelado",
                      "data_cancelamento"});
    const QVariant semInteiro{QMetaType::fromType<int>()};
    const QVariant semTexto{QMetaType::fromType<QString>()};
    auto novaOrdem = [&](int familia, const char* descricao) {
        ops.add({op, QString::fromUtf8(descricao), familia, linha, semInteiro, dia, "P", "C", "A"});
        ordens.add({ordem, op, 1, semInteiro});
        return std::pair{op++, ordem++};
    };
    auto pesa = [&](qlonglong ordemProducao, int produto, int parametro, const QVariant& loteLido, double kg) {
        pesagens.add({pesagem++, ordemProducao, productSeq(produto), parametro, loteLido, semInteiro, semInteiro,
                      hora(9), kg});
    };
    auto produz = [&](const QVariant& tabela, int parametro, int produto, int pecas, double kg,
                      const QString& quando) {
        lotes.add({lote, parametro, tabela, productSeq(produto), camara, semInteiro, quando, pecas, kg, 0, semTexto});
        return lote++;
    };
    const QString ontem = options.endDate.addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 17:00:00");

    // Reclassified ponta de agulha: 200 kg in, plus 20 kg of a forequarter lot;
    // out a bin of trim of 150 kg keyed as a box, and the other bin twice.
    const auto [reclassificacao, ordemReclassificacao] = novaOrdem(3, "RECLASSIFICAÇÃO PONTA DE AGULHA");
    pesa(ordemReclassificacao, 1003, producao, semInteiro, 200.0);
    const qlonglong loteDianteiro = produz(dianteiro, producao, 11013, 1, 20.0, hora(8));
    pesa(ordemReclassificacao, 11013, producao, loteDianteiro, 20.0);
    produz(reclassificacao, producao, 13021, 6, 150.0, hora(11));
    produz(reclassificacao, producao, 13021, 2, 40.0, hora(11));
    produz(reclassificacao, producao, 13021, 2, 40.0, hora(11));

    // Reclassified hindquarter: raw material and yesterday's leftover in, nothing recorded out.
    const auto [semSaida, ordemSemSaida] = novaOrdem(2, "RECLASSIFICAÇÃO TRASEIRO");
    pesa(ordemSemSaida, 1002, producao, semInteiro, 80.0);
    const qlonglong sobraAnterior = produz(semInteiro, sobra, 12011, 3, 60.0, ontem);
    pesa(ordemSemSaida, 12011, sobra, sobraAnterior, 60.0);

    // A forequarter box booked to an order that weighed nothing in.
    const auto [semEntrada, ordemSemEntrada] = novaOrdem(1, "RECLASSIFICAÇÃO DIANTEIRO");
    (void)ordemSemEntrada;
    produz(semEntrada, producao, 11013, 1, 5.0, hora(11));

    ops.flush();
    ordens.flush();
    lotes.flush();
    pesagens.flush();
}

}  // namespace zemor::host::demo
