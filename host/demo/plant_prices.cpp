#include "plant_prices.h"

#include <QDateTime>

#include "bulk_insert.h"
#include "plant_catalog.h"

namespace zemor::host::demo {

namespace {

struct PriceDef {
    int codigo;
    const char* kg;          // R$ per kg, wholesale, company 1
    const char* revised;     // from two days before the end date; nullptr: unchanged
};

// Cuts are worth several times the trim, trim several times the fat, and bone
// and fat next to nothing. The raw material is not priced: it is what goes in.
const PriceDef prices[] = {
    {11001, "26.90", nullptr},  {11002, "27.50", nullptr},  {11003, "24.40", nullptr},
    {11004, "21.80", nullptr},  {11011, "35.90", "37.50"},  {11012, "18.60", nullptr},
    {11013, "22.30", nullptr},  {11021, "14.20", nullptr},  {11022, "9.10", nullptr},
    {11031, "0.35", nullptr},   {11032, "0.20", nullptr},   {11041, "1.20", nullptr},
    {11042, "0.60", nullptr},   {12001, "74.90", "79.90"},  {12002, "42.50", "44.90"},
    {12003, "69.90", "72.90"},  {12004, "40.20", nullptr},  {12005, "38.40", nullptr},
    {12011, "34.10", nullptr},  {12012, "30.20", nullptr},  {12013, "32.60", nullptr},
    {12014, "33.40", nullptr},  {12015, "22.10", nullptr},  {12021, "14.50", nullptr},
    {12022, "9.30", nullptr},   {12031, "0.35", nullptr},   {12041, "1.20", nullptr},
    {12042, "0.60", nullptr},   {13001, "24.30", nullptr},  {13002, "32.20", nullptr},
    {13003, "30.10", nullptr},  {13004, "20.40", nullptr},  {13021, "12.10", nullptr},
    {13022, "8.20", nullptr},   {13031, "0.30", nullptr},   {13041, "1.20", nullptr},
    {13042, "0.60", nullptr},   {11051, "19.90", nullptr},
};

QString midnight(const QDate& d)
{
    return QDateTime(d, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Company 2 sells 3 % below company 1, to the cent.
double forCompany(const char* kg, int empresa)
{
    const double price = QString::fromLatin1(kg).toDouble();
    return empresa == 1 ? price : qRound(price * 97.0) / 100.0;
}

}  // namespace

void insertPrices(db::Connection& connection, const QDate& endDate)
{
    BulkInsert t(connection, QStringLiteral("zemor_ven.preco_produto"),
                 {"codigo_empresa", "sequencial_produto", "data_vigencia", "preco_kg"});
    for (int empresa : {1, 2}) {
        for (const PriceDef& p : prices) {
            t.add({empresa, productSeq(p.codigo), midnight(endDate.addMonths(-3)), forCompany(p.kg, empresa)});
            if (p.revised)
                t.add({empresa, productSeq(p.codigo), midnight(endDate.addDays(-2)), forCompany(p.revised, empresa)});
        }
    }
    t.flush();
}

}  // namespace zemor::host::demo
