#pragma once

#include <QString>
#include <QVector>

namespace zemor::db {
class Connection;
}

namespace zemor::host::demo {

// How a product's output is measured in the plant.
enum class Output {
    Raw,       // raw material weighed into deboning
    Box,       // boxed in produced lots
    Stock,     // bulk stock entry booked to the production order
    Bulk,      // product weighing outside the orders
    Standard,  // product of a standard-yield or complementary group
    Cso,       // stock entry without an order link ('CSO')
    Outlier,   // boxed only by a deliberate outlier: the plant's own days never make it
};

struct GroupDef {
    int code10;  // 1011 = group 101.1
    const char* descricao;
    int familia;    // 0: none
    char tipo;      // 'P' main products, 'S' by-products, 'M' raw material
    char apuracao;  // 0 for NULL
    double rendimentoPadrao;
    int tipoMovimentacao;  // 0 for NULL
};

struct ProductDef {
    int codigo;
    const char* descricao;
    int group10;  // 0: registered without a group
    Output output;
    double share;  // planned, of the family's raw material
    double boxKg;
    double perQuarter;  // anatomical pieces per quarter; 0: a box is one piece
    double reprocesso;  // standard yield of its group when reprocessed (percent), 0 none
    double actual = 1;  // what the room really cuts against the plan: the deliberate outliers
};

// Mean weight of a quarter of the family (1 forequarter, 2 hindquarter, 3 ponta
// de agulha), and of one piece of a product cut from it.
double quarterKg(int familia);
double pieceKg(const ProductDef& product);

struct LotParam {
    int id;
    int empresa;
    int numero;
    const char* descricao;
    char origem;
    int rendimento;
    int sobra;
};

struct LineDef {
    int id;
    int empresa;
    const char* descricao;
    char tipoProcesso;
    double headShare;  // of the plant's daily heads, deboning lines only
};

const QVector<GroupDef>& groups();
const QVector<ProductDef>& products();
const QVector<LotParam>& lotParams();
const QVector<LineDef>& lines();

int groupId(int code10);     // 1-based position
int productSeq(int codigo);  // 1-based position
int materialOf(int codigo);  // stock material code of a product
int lotParamId(int empresa, int numero);
int finishedWarehouse(int empresa);
int byproductWarehouse(int empresa);

// Companies, lines, families, groups, products, lots, suppliers, clients,
// sales orders, settings: everything that does not depend on the days.
void insertCatalog(db::Connection& connection, const QString& rolePassword);

}  // namespace zemor::host::demo
