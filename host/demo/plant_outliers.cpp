// The deliberate outliers, each for a check of the run to find, all on
// company 2's deboning line on the plant's last day:
//  - a reclassification of ponta de agulha whose trim bin was keyed in twice:
//    output above input, a negative real loss, a group yield over 100 %, a
//    "box" of bulk weight, and products without a reclassification standard;
//    it also weighs in a lot made by a forequarter order (another family);
//  - a reclassification of hindquarter that weighed in raw material and a
//    leftover of earlier days and recorded no output at all;
//  - a forequarter lot booked to an order that weighed nothing in;
//  - and, in company 2's reprocessing, the faults of standards
//    (plant_standard_outliers.cpp).
#include "plant_outliers.h"

#include "plant_catalog.h"
#include "plant_outlier_rows.h"
#include "plant_standard_outliers.h"

namespace zemor::host::demo {

void plantDeliberateOutliers(db::Connection& c, const PlantOptions& options)
{
    constexpr int empresa = 2, linha = 5;
    PlantOutlierRows rows(c, options.endDate, empresa, linha);
    const int producao = lotParamId(empresa, 1), sobra = lotParamId(empresa, 90);
    const QVariant semInteiro{QMetaType::fromType<int>()};
    const qlonglong dianteiro = rows.ordemDoDia(1);
    const QString ontem = options.endDate.addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 17:00:00");

    // Reclassified ponta de agulha: 200 kg in, plus 20 kg of a forequarter lot;
    // out a bin of trim of 150 kg keyed as a box, and the other bin twice.
    const auto reclassificacao = rows.ordem(3, 'C', "RECLASSIFICAÇÃO PONTA DE AGULHA", false);
    rows.pesa(reclassificacao.ordem, 1003, producao, semInteiro, 200.0);
    const qlonglong loteDianteiro = rows.produz(dianteiro, producao, 11013, 1, 20.0, rows.hora(8));
    rows.pesa(reclassificacao.ordem, 11013, producao, loteDianteiro, 20.0);
    rows.produz(reclassificacao.tabela, producao, 13021, 6, 150.0, rows.hora(11));
    rows.produz(reclassificacao.tabela, producao, 13021, 2, 40.0, rows.hora(11));
    rows.produz(reclassificacao.tabela, producao, 13021, 2, 40.0, rows.hora(11));

    // Reclassified hindquarter: raw material and yesterday's leftover in, nothing recorded out.
    const auto semSaida = rows.ordem(2, 'C', "RECLASSIFICAÇÃO TRASEIRO", false);
    rows.pesa(semSaida.ordem, 1002, producao, semInteiro, 80.0);
    const qlonglong sobraAnterior = rows.produz(semInteiro, sobra, 12011, 3, 60.0, ontem);
    rows.pesa(semSaida.ordem, 12011, sobra, sobraAnterior, 60.0);

    // A forequarter box booked to an order that weighed nothing in.
    const auto semEntrada = rows.ordem(1, 'C', "RECLASSIFICAÇÃO DIANTEIRO", false);
    rows.produz(semEntrada.tabela, producao, 11013, 1, 5.0, rows.hora(11));

    plantStandardOutliers(rows, empresa);
    rows.flush();
}

}  // namespace zemor::host::demo
