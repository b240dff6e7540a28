/*
 * Invents the daily records of a cattle plant and writes them through one BulkInsert per table.
 * Plant walks the working days: animals become quarter weighings, their net weight per family and
 * lot is turned into boxes by share, and what does not fill a box is weighed back on the next day.
 * Ids come from counters that run through the whole generation and random numbers from a stream
 * shared by the steps, so the order of the calls decides the data. The catalogue must be in place
 * first, and the optional earlier weeks are made after the plant's own days.
 */
#include <QDateTime>
#include <QMap>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "bulk_insert.h"
#include "plant_catalog.h"
#include "plant_outliers.h"
#include "plant_prices.h"
#include "plant_trend.h"
#include "random.h"
#include "zemor/host/demo_plant.h"
#include "zemor/host/schema.h"

namespace zemor::host {

using namespace demo;

std::optional<PlantScale> parsePlantScale(const QString& name)
{
    if (name == QLatin1String("small")) return PlantScale::Small;
    if (name == QLatin1String("large")) return PlantScale::Large;
    return std::nullopt;
}

// Collects 6 or 22 days walking back from endDate and prepends each, so the list comes out oldest
// first with endDate as its last entry. Sundays are skipped except when endDate is one itself.
// With a Monday as endDate the small plant gets Tuesday to Saturday and that Monday.
QList<QDate> plantWorkingDays(const QDate& endDate, PlantScale scale)
{
    const int count = scale == PlantScale::Small ? 6 : 22;
    QList<QDate> days;
    for (QDate d = endDate; days.size() < count; d = d.addDays(-1))
        if (d == endDate || d.dayOfWeek() != Qt::Sunday) days.prepend(d);
    return days;
}

namespace {

using Grams = qint64;

// Weights are kept in whole grams so that splitting one into boxes or bins and adding it up again
// loses nothing; only the stored value is in kilograms, 24500 becoming 24.5.
QVariant kg(Grams g)
{
    return double(g) / 1000.0;
}
// minutes may exceed a day: a box made at 7:00 and cancelled 2 * 24 * 60 minutes later gets 420 +
// 2880 = 3300, which is 7:00 two days on.
QString stamp(const QDate& d, int minutes)
{
    return QDateTime(d, QTime(0, 0)).addSecs(qint64(minutes) * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
QString midnight(const QDate& d)
{
    return stamp(d, 0);
}
const QVariant kNullInt{QMetaType::fromType<int>()};
const QVariant kNullText{QMetaType::fromType<QString>()};

struct Tables {
    explicit Tables(db::Connection& c)
        : mae(c, "zemor_pcp.tabela_pcp_mae",
              {"id_tabela_pcp_mae", "codigo_empresa", "id_linha_producao", "descricao", "data_programacao"}),
          op(c, "zemor_pcp.tabela_pcp",
             {"id_tabela_pcp", "descricao", "id_familia", "id_linha_producao", "id_tabela_pcp_mae", "data_programacao",
              "origem", "operacao", "situacao"}),
          ordem(c, "zemor_pcp.ordem_producao",
                {"id_ordem_producao", "id_tabela_pcp", "id_procedencia", "id_recepcao_produto"}),
          item(c, "zemor_pcp.item_tabela_pcp",
               {"id_item_tabela_pcp", "id_tabela_pcp", "sequencial_produto", "quantidade", "peso"}),
          recepcao(c, "zemor_ven.recepcao_produto",
                   {"id_recepcao_produto", "codigo_empresa", "id_entidade", "data_recepcao", "numero_nota_entrada",
                    "quantidade_cabecas"}),
          abate(c, "zemor_pec.registro_abate",
                {"id_registro_abate", "codigo_empresa", "id_linha_abate", "id_qualidade_carcaca", "id_recepcao_produto",
                 "data_abate", "sequencia_abate", "peso_carcaca"}),
          pesagem(c, "zemor_pec.pesagem_desossa",
                  {"id_pesagem_desossa", "id_ordem_producao", "sequencial_produto", "id_parametro_lote",
                   "id_lote_entrada", "id_registro_abate", "id_qualidade_carcaca", "data_pesagem", "peso"}),
          retorno(c, "zemor_pec.entrada_desossa_retorno",
                  {"id_entrada_desossa_retorno", "id_lote_entrada_lido", "data_retorno", "peso_retorno"}),
          lote(c, "zemor_pcp.lote_entrada",
               {"id_lote_entrada", "id_parametro_lote", "id_tabela_pcp", "sequencial_produto", "codigo_almoxarifado",
                "id_ordem_venda", "data_producao", "quantidade", "peso", "cancelado", "data_cancelamento"}),
          condenacao(c, "zemor_pcp.movimento_condenacao",
                     {"id_movimento_condenacao", "id_tabela_pcp", "sequencial_produto", "data_movimento", "quantidade",
                      "peso", "motivo"}),
          pesagemProduto(c, "zemor_pcp.pesagem_produto",
                         {"id_pesagem_produto", "codigo_empresa", "id_linha_producao", "id_parametro_lote",
                          "sequencial_produto", "data_movimento", "quantidade_pecas", "peso"}),
          estoque(c, "zemor_mat.conta_corrente_estoque",
                  {"sequencial_material", "codigo_empresa", "codigo_almoxarifado", "codigo_material", "operacao",
                   "codigo_tipo_movimentacao", "data_saldo", "quantidade", "quantidade2"}),
          estoqueProduto(
              c, "zemor_ven.conta_corrente_produto",
              {"sequencial_conta_corrente", "conta_corrente_estoque", "id_tabela_pcp", "sequencial_produto"}),
          rendimento(c, "zemor_pcp.tabela_pcp_rendimento",
                     {"id_tabela_pcp_rendimento", "id_tabela_pcp", "id_grupo", "rendimento_padrao",
                      "peso_materia_prima", "peso", "sequencial_conta_corrente"}),
          venda(c, "zemor_ven.ordem_venda",
                {"id_ordem_venda", "codigo_empresa", "codigo_cliente", "numero_referencia_frigorifico", "data_emissao"})
    {
    }

    void flush()
    {
        for (BulkInsert* t : {&mae, &op, &ordem, &item, &recepcao, &abate, &pesagem, &retorno, &lote, &condenacao,
                              &pesagemProduto, &estoque, &estoqueProduto, &rendimento, &venda})
            t->flush();
    }

    BulkInsert mae, op, ordem, item, recepcao, abate, pesagem, retorno, lote, condenacao, pesagemProduto, estoque,
        estoqueProduto, rendimento, venda;
};

// A leftover lot waiting to be weighed back into deboning on the next day.
struct Leftover {
    qlonglong lote;
    int familia;
    int lineId;
    int lotParam;  // the lot it was made for
    int codigo;
    int pecas;
    Grams peso;
};

// Raw material and output recipe of a production order under one lot.
struct Recipe {
    QVector<QPair<int, double>> shares;  // product code, share of raw material
};

class Plant {
public:
    Plant(db::Connection& c, const PlantOptions& o) : tables_(c), rnd_(o.seed), options_(o) {}

    // Sales orders come first because addBox looks them up, and the earlier leftovers because the
    // first day consumes them. Only the final day passes last as true, which leaves its orders
    // open. The history starts after the flush.
    void run()
    {
        makeSalesOrders();
        const QList<QDate> days = plantWorkingDays(options_.endDate, options_.scale);
        makeLeftoversBeforePeriod(days.first());
        for (int i = 0; i < days.size(); ++i) runDay(days[i], i, days[i] == options_.endDate);
        tables_.flush();
        if (options_.historyWeeks > 0) runHistory(days.first());
    }

private:
    // The weeks before the plant's days, after them: their ids follow the
    // plant's, their numbers come from a stream of their own, and the plant's
    // last leftovers stay where they are.
    void runHistory(const QDate& firstDay)
    {
        const PlantTrend trend(firstDay, options_.historyWeeks);
        // trend_ points at a local, so it has to be reset before the function ends; while it is
        // set, deboneLine scales the boxed shares by it.
        trend_ = &trend;
        rnd_ = Random(PlantTrend::seed(options_.seed));
        // Otherwise leftovers of the plant's last day would be weighed in weeks before they were
        // made.
        leftovers_.clear();
        for (int i = 0; i < trend.days().size(); ++i) runDay(trend.days()[i], i, false);
        leftovers_.clear();
        trend_ = nullptr;
        tables_.flush();
    }

    int headsPerDay() const { return options_.scale == PlantScale::Small ? 300 : 3000; }
    int lotsPerReprocess() const { return options_.scale == PlantScale::Small ? 30 : 200; }

    void makeSalesOrders()
    {
        // market is a lot number, not a lot id: 2 and 3 match the export lots of the catalogue and
        // 1 the domestic one.
        struct Sale {
            int empresa, cliente, market;
            const char* ref;
        };
        const Sale sales[] = {
            {1, 101, 2, "HIL-EU/%1-0147"}, {1, 102, 2, "HIL-EU/%1-0152"},
            {1, 103, 3, "CN/%1-3310"},     {1, 104, 3, "HK/%1-0871"},
            {1, 105, 3, "CN/%1-3325"},     {1, 201, 1, nullptr},
            {2, 103, 3, "CN/%1-5102"},     {2, 105, 3, "CN/%1-5117"},
            {2, 202, 1, nullptr},          {2, 0, 1, nullptr},
        };
        int id = 0;
        for (const Sale& s : sales) {
            ++id;
            const QString year = QString::number(options_.endDate.year());
            tables_.venda.add({id, s.empresa, s.cliente ? QVariant(s.cliente) : kNullInt,
                               s.ref ? QVariant(QString::fromLatin1(s.ref).arg(year)) : kNullText,
                               midnight(options_.endDate.addDays(-30))});
            salesFor_[{s.empresa, s.market}].push_back(id);
        }
    }

    // Leftovers made before the period, weighed back on its first day.
    void makeLeftoversBeforePeriod(const QDate& first)
    {
        for (const LineDef& line : lines()) {
            if (line.tipoProcesso != 'D') continue;
            for (int familia = 1; familia <= 3; ++familia) {
                // Picks a different place in each family's list: index 1 gives 11002, index 2
                // gives 12003 and index 3 gives 13004. The modulo keeps the index inside a shorter
                // list.
                const ProductDef& p = boxProducts(familia)[familia % boxProducts(familia).size()];
                const Grams peso = Grams(p.boxKg * rnd_.uniform(0.2, 0.8) * 1000);
                const qlonglong id = ++loteId_;
                const int param = lotParamId(line.empresa, 90);
                tables_.lote.add({id, param, kNullInt, productSeq(p.codigo), finishedWarehouse(line.empresa), kNullInt,
                                  stamp(first.addDays(-1), 17 * 60), std::max(1, int(double(peso) / 1000 / pieceKg(p))),
                                  kg(peso), 0, kNullText});
                // The row is stored under lot number 90, but the leftover remembers number 1, the
                // lot its boxes will be made for.
                leftovers_.push_back({id, familia, line.id, lotParamId(line.empresa, 1), p.codigo, 1, peso});
            }
        }
    }

    // Filled at the first request for a family and kept. The reference remains valid when other
    // families are added, since std::map does not move its entries. The product marked Outlier is
    // left out by its output kind.
    const QVector<ProductDef>& boxProducts(int familia)
    {
        auto& cached = boxes_[familia];
        if (cached.isEmpty())
            for (const ProductDef& p : products())
                if (p.output == Output::Box && p.codigo / 1000 == 10 + familia) cached.push_back(p);
        return cached;
    }

    const ProductDef& familyProduct(int familia, Output kind)
    {
        for (const ProductDef& p : products())
            if (p.output == kind && p.codigo / 1000 == 10 + familia) return p;
        throw std::logic_error("no such product");
    }

    void runDay(const QDate& day, int index, bool last)
    {
        std::vector<Leftover> consumed;
        // Takes yesterday's leftovers and leaves the member empty for today's. Without the swap a
        // lot would be weighed back again on every later day.
        consumed.swap(leftovers_);
        for (const LineDef& line : lines()) {
            if (line.tipoProcesso != 'D') continue;
            deboneLine(day, line, last, consumed);
        }
        // Company 1 reprocesses on days with index 1, 3, 5 and so on, company 2 reclassifies on 2,
        // 5, 8. In the small plant both fall on the last day, index 5, so it has open orders of
        // either kind.
        if (index % 2 == 1) reprocess(day, 1, 2, 'R', 1010, 3, last);
        if (index % 3 == 2) reprocess(day, 5, 1, 'C', 1011, 2, last);
    }

    struct Animal {
        qlonglong id;
        int qualidade;
        int lotParam;
        Grams carcaca;
        bool terceiros;
    };

    // Makes one deboning line's day: programme and family orders, receptions, working orders,
    // weighings, then boxes and by-products. The sequence matters, since weighAnimal fills raw,
    // which produce turns into boxes and byProducts takes as the base of its shares.
    void deboneLine(const QDate& day, const LineDef& line, bool last, const std::vector<Leftover>& consumed)
    {
        const int empresa = line.empresa;
        const int maeId = ++maeId_;
        tables_.mae.add({maeId, empresa, line.id,
                         QStringLiteral("PROGRAMAÇÃO %1 - %2")
                             .arg(QString::fromUtf8(line.descricao), day.toString(QStringLiteral("dd/MM/yyyy"))),
                         midnight(day)});
        int orders[4] = {0, 0, 0, 0};
        for (int familia = 1; familia <= 3; ++familia) {
            orders[familia] = ++opId_;
            tables_.op.add(
                {orders[familia],
                 QStringLiteral("DESOSSA %1 - %2").arg(familyName(familia), QString::fromUtf8(line.descricao)), familia,
                 line.id, maeId, midnight(day), "P", "P", last ? "A" : "F"});
        }

        // Cattle: receptions of 20 to 60 head, slaughtered the day before.
        const int heads = int(headsPerDay() * line.headShare * rnd_.uniform(0.95, 1.05));
        std::vector<Animal> animals;
        std::vector<std::pair<int, int>> receptions;  // reception id, heads
        for (int left = heads; left > 0;) {
            const int n = std::min(left, rnd_.between(20, 60));
            const int id = ++recepcaoId_;
            tables_.recepcao.add({id, empresa, rnd_.between(1, 12), midnight(day.addDays(-2)), 100000 + id, n});
            receptions.push_back({id, n});
            left -= n;
        }
        // Working orders: per reception where receptions are linked to orders,
        // else per shift; bought quarters have a working order of their own.
        std::map<std::pair<int, int>, int> workOrder;  // (family, reception or shift) -> id
        // The second key part keeps three cases apart: a reception id is positive, a shift is
        // negative, and 0 is the order for bought quarters, which also takes the weighed-back
        // leftovers.
        for (int familia = 1; familia <= 3; ++familia) {
            if (empresa == 1) {
                for (const auto& r : receptions) {
                    workOrder[{familia, r.first}] = ++ordemId_;
                    tables_.ordem.add({ordemId_, orders[familia], 1, r.first});
                }
            } else {
                for (int shift = 1; shift <= 2; ++shift) {
                    workOrder[{familia, -shift}] = ++ordemId_;
                    tables_.ordem.add({ordemId_, orders[familia], 1, kNullInt});
                }
            }
            workOrder[{familia, 0}] = ++ordemId_;
            tables_.ordem.add({ordemId_, orders[familia], 2, kNullInt});
        }

        std::map<std::pair<int, int>, Grams> raw;  // (family, lot parameter) -> net raw weight
        int minute = 6 * 60;
        int sequence = 0;
        double novilhos = 0;
        for (const auto& r : receptions) {
            for (int k = 0; k < r.second; ++k) {
                const double pick = rnd_.unit();
                // Classes come out at 35, 40, 20 and 5 %. With the means on the next line the
                // average carcass is 89.25 + 110 + 43 + 15.5 = 257.75 kg, in line with the 258 kg
                // of quarterKg.
                const int qualidade = pick < 0.35 ? 1 : pick < 0.75 ? 2 : pick < 0.95 ? 3 : 4;
                const double mean = qualidade == 1 ? 255 : qualidade == 2 ? 275 : qualidade == 3 ? 215 : 310;
                const Grams carcaca = Grams((mean + 18 * rnd_.gauss()) * 1000);
                int lot = lotParamId(empresa, 1);
                // In company 1 a failed first draw falls through to the second, so class 1 animals
                // split into 70 % for lot number 2, 10.5 % for number 3 and 19.5 % for number 1.
                // The other animals go 35 % to number 3 and the rest to number 1.
                if (empresa == 1 && qualidade == 1 && rnd_.chance(0.7))
                    lot = lotParamId(empresa, 2);
                else if (rnd_.chance(0.35))
                    lot = lotParamId(empresa, 3);
                novilhos += qualidade == 1;
                const qlonglong abateId = ++abateId_;
                const int linhaAbate = empresa == 1 ? (sequence % 2) + 1 : 3;
                // The values in a braced list are evaluated left to right, so the time uses
                // sequence before the increment and the stored number after it: the third animal
                // is stamped 5:01 with number 3. Two animals share a minute.
                tables_.abate.add({abateId, empresa, linhaAbate, qualidade, r.first,
                                   stamp(day.addDays(-1), 5 * 60 + sequence / 2), ++sequence, kg(carcaca)});
                // One animal a minute from 6:00, so the first 300 fall in shift 1 and the rest in
                // shift 2; weighing times stop advancing at 15:00. The key is the shift only for
                // company 2, whose orders are not tied to receptions.
                const int shift = minute < 11 * 60 ? -1 : -2;
                const int key = empresa == 1 ? r.first : shift;
                weighAnimal(day, minute, carcaca, lot, abateId, qualidade, key, workOrder, raw);
                minute = std::min(minute + 1, 15 * 60);
            }
        }
        // Quarters bought from third parties: no slaughter record, no class.
        const int bought = std::max(1, heads / 30);
        for (int k = 0; k < bought; ++k) {
            const Grams carcaca = Grams((260 + 20 * rnd_.gauss()) * 1000);
            weighAnimal(day, 15 * 60, carcaca, lotParamId(empresa, 1), 0, 0, 0, workOrder, raw);
        }
        // Yesterday's leftovers of this line go back into deboning, and out again in boxes.
        std::map<std::tuple<int, int, int>, std::pair<Grams, int>> carry;  // (family, lot, product) -> weight, pieces
        for (const Leftover& l : consumed) {
            if (l.lineId != line.id) continue;
            // The leftover is weighed in but not added to raw: its weight goes to carry and leaves
            // again under the same product and lot. Counting it as raw too would spread it over
            // the other products and box it twice.
            tables_.pesagem.add({++pesagemId_, workOrder[{l.familia, 0}], productSeq(l.codigo), lotParamId(empresa, 90),
                                 l.lote, kNullInt, kNullInt, stamp(day, 6 * 60 + 5), kg(l.peso)});
            auto& c = carry[{l.familia, l.lotParam, l.codigo}];
            c.first += l.peso;
        }

        for (int familia = 1; familia <= 3; ++familia) {
            Grams orderRaw = 0;
            for (const auto& [key, grams] : raw) {
                if (key.first != familia) continue;
                orderRaw += grams;
                Recipe recipe;
                const double factor = trend_ ? trend_->boxFactor(day, empresa, familia) : 1.0;
                for (const ProductDef& p : boxProducts(familia))
                    recipe.shares.push_back({p.codigo, p.share * p.actual * factor});
                produce(day, empresa, line.id, familia, orders[familia], key.second, grams, recipe, carry);
            }
            byProducts(day, empresa, line.id, familia, orders[familia], orderRaw, last, novilhos / std::max(1, heads));
        }
        // Leftovers of a lot that had no raw material today are boxed all the same.
        while (!carry.empty()) {
            // The key is copied, not referenced, because produce erases that entry of carry; the
            // erasing is also what ends the loop. Raw weight 0 and share 0 leave the carried
            // weight as the only target.
            const auto [familia, lot, codigo] = carry.begin()->first;
            produce(day, empresa, line.id, familia, orders[familia], lot, 0, Recipe{{{codigo, 0.0}}}, carry);
        }
    }

    void weighAnimal(const QDate& day, int minute, Grams carcaca, int lot, qlonglong abateId, int qualidade, int key,
                     std::map<std::pair<int, int>, int>& workOrder, std::map<std::pair<int, int>, Grams>& raw)
    {
        static const double part[4] = {0, 0.38, 0.48, 0.14};  // of a side: forequarter, hindquarter, ponta de agulha
        // A carcass gives six weighings, two sides of three quarters, with a scatter of 1 % per
        // side and 3 % per quarter. One of 258 kg has sides of 129 kg and a forequarter near 49
        // kg. deboneLine must have entered (family, key) in workOrder beforehand, as operator[]
        // would create a missing entry with id 0.
        for (int side = 0; side < 2; ++side) {
            const double half = double(carcaca) / 2 * (1 + 0.01 * rnd_.gauss());
            for (int familia = 1; familia <= 3; ++familia) {
                const Grams peso = Grams(half * part[familia] * (1 + 0.03 * rnd_.gauss()));
                tables_.pesagem.add({++pesagemId_, workOrder[{familia, key}], productSeq(1000 + familia), lot, kNullInt,
                                     abateId ? QVariant(abateId) : kNullInt, qualidade ? QVariant(qualidade) : kNullInt,
                                     stamp(day, minute), kg(peso)});
                raw[{familia, lot}] += peso;
            }
        }
    }

    // Boxes of every product of the recipe; the part short of a full box is a
    // leftover lot, weighed back the next day.
    void produce(const QDate& day, int empresa, int lineId, int familia, int op, int lot, Grams rawGrams,
                 const Recipe& recipe, std::map<std::tuple<int, int, int>, std::pair<Grams, int>>& carry,
                 double spread = 0.025)
    {
        // Each product takes its share of the raw weight, adds what was carried over for the same
        // family, lot and product, and is then boxed until less than a full box is left.
        for (const auto& [codigo, share] : recipe.shares) {
            const ProductDef& p = products()[productSeq(codigo) - 1];
            Grams target = Grams(double(rawGrams) * share * (1 + spread * rnd_.gauss()));
            if (auto it = carry.find({familia, lot, codigo}); it != carry.end()) {
                target += it->second.first;
                carry.erase(it);
            }
            const Grams box = Grams(p.boxKg * 1000);
            int minute = 7 * 60;
            // A box weighs 93 to 102 % of nominal but no more than what is left, so target can't
            // go below zero. With 60 kg and 24 kg boxes, draws of 24.0 and 23.5 leave 12.5 kg as
            // leftover.
            while (target >= box) {
                const Grams peso = std::min(target, Grams(double(box) * rnd_.uniform(0.93, 1.02)));
                target -= peso;
                // The cancelled copy is an extra row whose weight is not taken from target, since
                // the box is written again on the next line. There 0.2 % of the boxes are
                // cancelled two days later.
                if (rnd_.chance(0.004)) addBox(day, minute, empresa, op, lot, p, peso, 1, 30);  // relabelled at once
                addBox(day, minute, empresa, op, lot, p, peso, rnd_.chance(0.002) ? 1 : 0, 2 * 24 * 60);
                minute = std::min(minute + 1, 16 * 60);
            }
            if (target >= 500) {
                const qlonglong id = ++loteId_;
                const int pecas = std::max(1, int(std::lround(double(target) / 1000 / pieceKg(p))));
                tables_.lote.add({id, lotParamId(empresa, 90), op, productSeq(codigo), finishedWarehouse(empresa),
                                  kNullInt, stamp(day, 16 * 60 + 30), pecas, kg(target), 0, kNullText});
                // lot is the parameter the meat was cut for, while the row above is filed under
                // number 90. Keeping it lets tomorrow's carry add the weight to the same lot's
                // boxes.
                leftovers_.push_back({id, familia, lineId, lot, codigo, pecas, target});
            }
        }
    }

    void addBox(const QDate& day, int minute, int empresa, int op, int lot, const ProductDef& p, Grams peso,
                int cancelado, int cancelAfterMinutes)
    {
        const int numero = lotNumber(lot);
        QVariant venda = kNullInt;
        const auto it = salesFor_.find({empresa, numero});
        // Export boxes are tied to an order whenever the company has one for that lot number,
        // domestic ones in one case out of five. boxCount_ rotates through the orders and advances
        // for untied boxes too.
        if (it != salesFor_.end() && (numero != 1 || rnd_.chance(0.2)))
            venda = it->second[std::size_t(boxCount_ % it->second.size())];
        ++boxCount_;
        // Rounded to whole pieces with a minimum of one: a 24 kg box of 11001 at 49.02 x 0.145 =
        // 7.11 kg a piece counts 3.
        const int pecas = std::max(1, int(std::lround(double(peso) / 1000 / pieceKg(p))));
        tables_.lote.add({++loteId_, lot, op, productSeq(p.codigo), finishedWarehouse(empresa), venda,
                          stamp(day, minute), pecas, kg(peso), cancelado,
                          cancelado ? QVariant(stamp(day, minute + cancelAfterMinutes)) : kNullText});
    }

    static int lotNumber(int lotParam)
    {
        for (const LotParam& l : lotParams())
            if (l.id == lotParam) return l.numero;
        return 0;
    }

    // Bone to stock, bulk trim weighings, condemnations, planned items and,
    // for closed orders, the yield record with the standard groups' entries.
    void byProducts(const QDate& day, int empresa, int lineId, int familia, int op, Grams raw, bool last,
                    double novilhos)
    {
        // Movement type 10 is the one the bone groups carry in the catalogue, so stock entry and
        // group agree; 77 below plays the same part for group 1032.
        const ProductDef& bone = familyProduct(familia, Output::Stock);
        const Grams boneGrams = Grams(double(raw) * bone.share * (1 + 0.02 * rnd_.gauss()));
        stockEntries(day, empresa, op, bone.codigo, boneGrams, 10);
        if (familia == 1) {
            // Bone for meal, booked by movement type without the order.
            const ProductDef& meal = familyProduct(familia, Output::Cso);
            for (const Grams bin : bins(Grams(double(raw) * meal.share * (1 + 0.05 * rnd_.gauss()))))
                tables_.estoque.add({++estoqueId_, empresa, byproductWarehouse(empresa), materialOf(meal.codigo), "E",
                                     77, stamp(day, 17 * 60), kg(bin), 1});
        }

        const ProductDef& bulk = familyProduct(familia, Output::Bulk);
        Grams bulkLeft = Grams(double(raw) * bulk.share);
        for (int n = rnd_.between(1, 3); n > 0 && bulkLeft > 0; --n) {
            const Grams peso = n == 1 ? bulkLeft : Grams(double(bulkLeft) * rnd_.uniform(0.3, 0.6));
            bulkLeft -= peso;
            tables_.pesagemProduto.add({++pesagemProdutoId_, empresa, rnd_.chance(0.1) ? kNullInt : QVariant(lineId),
                                        lotParamId(empresa, 1), productSeq(bulk.codigo), stamp(day, 14 * 60), 1,
                                        kg(peso)});
        }

        // Condemned weight is recorded on its own and deducted neither from the raw weight nor
        // from the boxes.
        if (rnd_.chance(0.6)) {
            static const char* motivos[] = {"CONTAMINAÇÃO GASTROINTESTINAL", "ABSCESSO", "CONTUSÃO", "QUEDA NO PISO"};
            for (int n = rnd_.between(1, 2); n > 0; --n) {
                const ProductDef& p = boxProducts(familia)[rnd_.between(0, int(boxProducts(familia).size()) - 1)];
                tables_.condenacao.add({++condenacaoId_, op, productSeq(p.codigo), stamp(day, 12 * 60),
                                        rnd_.between(1, 3), kg(Grams(rnd_.uniform(0.5, 8.0) * 1000)),
                                        QString::fromUtf8(motivos[rnd_.between(0, 3)])});
            }
        }

        // Planned from share without the actual factor, so 12013 is planned at 9.0 % but cut at
        // about 8.28 %. Box counts are cut down to whole boxes, with one as the minimum.
        for (const ProductDef& p : boxProducts(familia)) {
            const Grams planned = Grams(double(raw) * p.share);
            tables_.item.add({++itemId_, op, productSeq(p.codigo),
                              double(std::max<Grams>(1, planned / Grams(p.boxKg * 1000))), kg(planned)});
        }

        if (raw == 0) return;
        // Tallow and trim for rendering leave the room in bins every day; the
        // closing of the order records them against their groups' standards.
        qlonglong booked[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const auto [group, standard] = renderingGroup(familia, k);
            const int codigo = 10000 + groups()[group - 1].code10;  // the group's one product
            booked[k] = stockEntries(day, empresa, op, codigo, Grams(double(raw) * standard / 100), 20);
        }
        if (last) return;  // today's orders are still open
        // The closing records each group's standard for the order: the prime
        // cuts' follows the share of young steers, the others drift a little.
        // The trim groups keep no record: their products' standards stand.
        auto recorded = [&](const GroupDef& g) {
            // For family 1 this leaves 1011 and 1031: 1012 has no yield rule, 1021 ends in 21 and
            // 1032 moves under 77.
            return g.familia == familia && (g.apuracao == 'P' || g.apuracao == 'M') && g.code10 % 100 != 21 &&
                   g.tipoMovimentacao != 77;  // 77: booked without the order
        };
        std::map<int, double> standards;  // by group
        for (const GroupDef& g : groups()) {
            if (!recorded(g)) continue;
            const bool prime = g.code10 % 100 == 11;
            // 0.35 is the share of class 1 that deboneLine draws on average. At 0.45 the prime
            // standard of 41.0 rises by 6 x 0.10 = 0.6 points, before a scatter of 0.4.
            standards[g.code10] =
                g.rendimentoPadrao + (prime ? 6.0 * (novilhos - 0.35) : 0.0) + (prime ? 0.4 : 0.15) * rnd_.gauss();
        }
        // Company 2 weighs standards within the parent group: it records on
        // each group of a parent the parent's standard, its groups' together
        // (those without a record at their catalogue standard).
        if (empresa == 2) {
            // For family 1, parent 101 adds the recorded standard of 1011 to the catalogue's 28.0
            // for 1012, about 69 in all, and both groups then store that sum. Parent 103 includes
            // 1032 in its sum, though only 1031 gets a record.
            auto ordinary = [&](const GroupDef& g) {
                return g.familia == familia && g.code10 % 10 != 0 && g.apuracao != 'R' && g.apuracao != 'D';
            };
            std::map<int, double> parents;
            for (const GroupDef& g : groups())
                if (ordinary(g))
                    parents[g.code10 / 10] += standards.count(g.code10) ? standards[g.code10] : g.rendimentoPadrao;
            standards.clear();
            for (const GroupDef& g : groups())
                if (ordinary(g) && g.code10 % 100 != 21 && g.tipoMovimentacao != 77)
                    standards[g.code10] = parents[g.code10 / 10];
        }
        for (const auto& [code10, standard] : standards)
            tables_.rendimento.add({++rendimentoId_, op, groupId(code10), std::round(standard * 10000) / 10000, kg(raw),
                                    kNullText, kNullInt});
        for (int k = 0; k < 2; ++k) {
            const auto [group, standard] = renderingGroup(familia, k);
            // The weight is computed by the same expression as the bins stocked above, so the
            // record equals their sum; the two must change together.
            tables_.rendimento.add(
                {++rendimentoId_, op, group, standard, kg(raw), kg(Grams(double(raw) * standard / 100)), booked[k]});
        }
    }

    // Tallow (k 0, a standard group) and trim for rendering (k 1, the
    // complementary group) of a family: the group id and its standard yield.
    static std::pair<int, double> renderingGroup(int familia, int k)
    {
        // Family 2 with k 0 gives group 2041 and its 3.0 %. The trim group has 0 in the catalogue,
        // so its 0.6 % comes from here.
        const int group = groupId(familia * 1000 + (k == 0 ? 41 : 42));
        return {group, k == 0 ? groups()[group - 1].rendimentoPadrao : 0.6};
    }

    // A by-product's weight as the bins it leaves the room in: a few hundred
    // kg each, the last one partly filled.
    std::vector<Grams> bins(Grams peso)
    {
        std::vector<Grams> result;
        // Bins of 280 to 460 kg are cut until nothing is left, so their sum is exactly peso; 925
        // kg may become 400, 350 and 175. Zero yields no bins.
        while (peso > 0) {
            const Grams bin = std::min(peso, Grams(rnd_.uniform(280, 460) * 1000));
            result.push_back(bin);
            peso -= bin;
        }
        return result;
    }

    // One stock entry per bin, booked to the order; returns the first booking.
    qlonglong stockEntries(const QDate& day, int empresa, int op, int codigo, Grams peso, int tipoMovimentacao)
    {
        qlonglong first = 0;
        for (const Grams bin : bins(peso)) {
            const qlonglong cc = ++estoqueId_;
            tables_.estoque.add({cc, empresa, byproductWarehouse(empresa), materialOf(codigo), "E", tipoMovimentacao,
                                 stamp(day, 17 * 60), kg(bin), 1});
            tables_.estoqueProduto.add({++estoqueProdutoId_, cc, op, productSeq(codigo)});
            // The id returned is that of the product row just added, not of the stock entry it
            // points to; it is 0 if peso gave no bins.
            if (!first) first = estoqueProdutoId_;
        }
        return first;
    }

    // Reprocess ('R') and reclassification ('C') orders: received lots weighed
    // in, some partly or wholly sent back, cut again.
    void reprocess(const QDate& day, int lineId, int familia, char operacao, int rawCodigo, int procedencia, bool last)
    {
        const int empresa = lines()[lineId - 1].empresa;
        const int op = ++opId_;
        tables_.op.add({op,
                        QStringLiteral("%1 %2").arg(operacao == 'R' ? QStringLiteral("REPROCESSO")
                                                                    : QStringLiteral("RECLASSIFICAÇÃO"),
                                                    familyName(familia)),
                        familia, lineId, kNullInt, midnight(day), "P", QString(QLatin1Char(operacao)),
                        last ? "A" : "F"});
        const int ordem = ++ordemId_;
        tables_.ordem.add({ordem, op, procedencia, kNullInt});
        const int received = lotParamId(empresa, 50);
        Grams net = 0;
        const int lots = operacao == 'R' ? lotsPerReprocess() : lotsPerReprocess() * 2 / 3;
        for (int k = 0; k < lots; ++k) {
            const Grams peso = Grams(rnd_.uniform(18, 26) * 1000);
            const qlonglong lote = ++loteId_;
            tables_.lote.add({lote, received, kNullInt, productSeq(rawCodigo), finishedWarehouse(empresa), kNullInt,
                              stamp(day.addDays(-10), 9 * 60), 1, kg(peso), 0, kNullText});
            tables_.pesagem.add({++pesagemId_, ordem, productSeq(rawCodigo), received, lote, kNullInt, kNullInt,
                                 stamp(day, 8 * 60 + k), kg(peso)});
            // The first lot goes back entirely and adds nothing to net; about 15 % of the others
            // lose 10 to 40 %. Only net reaches produce. A return is stamped two hours after the
            // lot's weighing.
            Grams back = 0;
            if (k == 0)
                back = peso;  // sent back whole: no raw material
            else if (rnd_.chance(0.15))
                back = Grams(double(peso) * rnd_.uniform(0.1, 0.4));
            if (back > 0) tables_.retorno.add({++retornoId_, lote, stamp(day, 10 * 60 + k), kg(back)});
            net += peso - back;
        }
        Recipe recipe;
        // Both recipes add up to 98.5 % and follow the reprocesso figures in the catalogue: 0.45 +
        // 0.40 = 85 % for group 2012 and 13.5 % for 2021, then 80 % and 18.5 % for the
        // reclassified products.
        if (operacao == 'R')
            recipe.shares = {{12011, 0.45}, {12013, 0.40}, {12021, 0.135}};
        else
            recipe.shares = {{11013, 0.80}, {11021, 0.185}};
        // No leftovers are weighed into these orders. Those they create carry the line's id and
        // return through that line's deboning on the next day.
        std::map<std::tuple<int, int, int>, std::pair<Grams, int>> none;
        // A reclassification only sorts trimmed meat again, 1.5 % short of
        // what came in: its weights scatter little, or a clean week would
        // show more out than in.
        produce(day, empresa, lineId, familia, op, lotParamId(empresa, 1), net, recipe, none,
                operacao == 'C' ? 0.004 : 0.025);
    }

    static QString familyName(int familia)
    {
        return familia == 1   ? QStringLiteral("DIANTEIRO")
               : familia == 2 ? QStringLiteral("TRASEIRO")
                              : QStringLiteral("PONTA DE AGULHA");
    }

    Tables tables_;
    Random rnd_;
    PlantOptions options_;
    std::map<std::pair<int, int>, std::vector<int>> salesFor_;  // (company, lot number) -> sales orders
    std::map<int, QVector<ProductDef>> boxes_;
    std::vector<Leftover> leftovers_;
    const PlantTrend* trend_ = nullptr;  // while the history runs
    qlonglong boxCount_ = 0;
    // Not reset for the history, so ids do not repeat. Being raised before use they start at 1,
    // which leaves 0 free to mean none.
    int maeId_ = 0, opId_ = 0, ordemId_ = 0, itemId_ = 0, recepcaoId_ = 0, condenacaoId_ = 0, pesagemProdutoId_ = 0,
        rendimentoId_ = 0;
    qlonglong abateId_ = 0, pesagemId_ = 0, retornoId_ = 0, loteId_ = 0, estoqueId_ = 0, estoqueProdutoId_ = 0;
};

}  // namespace

// The plant's rows use the catalogue's ids, so the catalogue is written first; the outliers are
// added once run has flushed the plant's days.
void generatePlant(db::Connection& connection, const PlantOptions& options)
{
    insertCatalog(connection, options.rolePassword);
    insertPrices(connection, options.endDate);
    Plant(connection, options).run();
    plantDeliberateOutliers(connection, options);
}

}  // namespace zemor::host
