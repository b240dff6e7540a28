#pragma once

// Where a printed figure comes from: the production orders behind it, each
// order's lots or boxes, and their weighings.
//
// Reads a prepared run on the same connection: the orders from the run's
// tables (zemor_pesagens_execucao and its siblings, which live until the run
// closes its queries), the lots and weighings from the orders' own records
// under the same rules. Every level's column FiguraDetalhe::medida adds up to
// the printed figure, to the gram or the piece (PESO is the weight the row
// adds to the net figure; earlier leftover subtracts, condemnation stays apart
// in PESO_CONDENACAO; the output's levels carry each count and weight its
// report prints, under the report's column names), and the orders' share is
// of that column. Database errors throw the database layer's error.
//
// A figure the band calculation computes (FiguraDetalhe::calculada()) has no
// records of its own: its printed weight is split over the family's orders by
// each order's share of the family's input weight (PESO_ENTRADA), to the gram,
// the leftover on the largest; the by-products' line adds the by-product
// groups' records (PESO_PESADO) to the split part (PESO_RATEADO). Its lots
// (per lot read, as the run keeps the input) and its weighings (the family's
// raw-material weighings under the operation) are the raw material the share
// is computed from, each with its own net weight in PESO_ENTRADA and its part
// of its order's share in PESO; the by-products' records follow as the
// output's lots, in both. aviso() says so, and when a level cannot add up.

#include <QString>

#include <map>

#include "zemor/db/query.h"
#include "zemor/desossa/detalhe/figura_detalhe.h"
#include "zemor/desossa/queries/filtros_relatorio.h"

namespace zemor::desossa {

enum class NivelDetalhe {
    Ordens,    // one row per production order, with its share of the figure
    Lotes,     // raw material: the entry lots read; output: each lot, leftover weighing, condemnation, stock entry
               // (broken by sales order also each entry and product weighing recorded without an order)
    Pesagens,  // raw material: each weighing (gross, returns, net, time); output: as Lotes (a lot is weighed once)
};

class OrigemValor {
public:
    OrigemValor(const FiltrosRelatorio& filtros, const FiguraDetalhe& figura,
                const QString& nomeBanco = db::moduleDatabaseName());

    // The level's rows, open and fetched, with captions for a grid; `ordem`
    // narrows to one production order (0: every order of the figure).
    db::Query& abre(NivelDetalhe nivel, qlonglong ordem = 0);

    const FiguraDetalhe& figura() const { return figura_; }

    // A computed figure's split, as `outra` (the same figure) read it with
    // its orders: the deeper levels read per order need not read every order again.
    void usaRateioDe(const OrigemValor& outra);

    // What a reader must know about the figure's levels: empty for records,
    // else how the computed figure was split (and when it could not be).
    QString aviso() const;

private:
    struct Parte {
        qlonglong pesado = 0;   // grams of records (the by-products' line)
        qlonglong rateado = 0;  // grams of the computed figure
    };

    db::Query& consulta(NivelDetalhe nivel);
    void abreCom(db::Query& q, qlonglong ordem);
    void participacaoNaMedida();
    db::Query& abreCalculada(NivelDetalhe nivel, qlonglong ordem);
    // The orders of a computed figure with their parts, which it keeps in partes_.
    db::FetchedResult ordensCalculadas();
    db::Query& abrePesagensCalculadas(qlonglong ordem);

    FiltrosRelatorio filtros_;
    FiguraDetalhe figura_;
    db::Query ordens_;
    db::Query lotes_;
    db::Query pesagens_;
    qlonglong ordemDosLotes_ = -1;
    db::Query registros_;  // a computed figure's records: the by-products' line
    std::map<qlonglong, Parte> partes_;  // by order, once the orders were read
    bool partesLidas_ = false;
    bool semBase_ = false;               // a figure left unsplit: the family has no input
    bool pesagensIncompletas_ = false;   // an order's share found no weighing to split over
};

// The sum of a weight column in whole grams, as the figure is printed (of a
// count, a thousand times the count).
qlonglong somaEmGramas(const db::Query& consulta, const QString& coluna = QStringLiteral("PESO"));

// The level's total of the figure's column as printed: "1.234,567 kg", "1.234 peças", "12 caixas".
QString totalDaMedida(const db::Query& consulta, const FiguraDetalhe& figura);

}  // namespace zemor::desossa
