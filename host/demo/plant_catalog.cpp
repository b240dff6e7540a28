/*
 * Holds the fixed plant as in-memory lists and writes them, with other master rows, to the
 * database. A row's position in the group and product lists gives its database id, counted from 1,
 * so groupId and productSeq answer without a query and insertCatalog numbers the rows the same
 * way. The code numbers carry structure too: the family can be read from an output product's code,
 * and weights per quarter and per piece are worked out from it. insertCatalog works table by
 * table, flushing each BulkInsert before its block ends.
 */
#include "plant_catalog.h"

#include <stdexcept>

#include "bulk_insert.h"
#include "zemor/host/role_password.h"

namespace zemor::host::demo {

namespace {

// Turns the lists' 0 into a database NULL. The null still carries the int type, so the value is a
// typed null and not an empty variant.
QVariant nullable(int v)
{
    return v ? QVariant(v) : QVariant(QMetaType::fromType<int>());
}
QVariant nullableChar(char c)
{
    return c ? QVariant(QString(QLatin1Char(c))) : QVariant(QMetaType::fromType<QString>());
}
QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

// A group's place here is its id_grupo, so a row inserted in the middle renumbers those after it.
// Among the output groups the thousands digit is the family, and codes ending in 0 are parents
// without a yield rule or standard. For boxed cuts the standard is the sum of the products'
// planned shares: 1011 has 0.145 + 0.135 + 0.070 + 0.060 = 0.410, hence 41.0.
const QVector<GroupDef>& groups()
{
    static const QVector<GroupDef> list = {
        {1010, "CORTES DIANTEIRO", 1, 'P', 0, 0, 0},
        {1011, "CORTES NOBRES DIANTEIRO", 1, 'P', 'P', 41.0, 0},
        {1012, "CORTES INDUSTRIAIS DIANTEIRO", 1, 'P', 0, 28.0, 0},
        {1020, "RETALHOS DIANTEIRO", 1, 'P', 0, 0, 0},
        {1021, "RETALHO DIANTEIRO", 1, 'P', 'P', 5.5, 0},
        {1030, "OSSOS DIANTEIRO", 1, 'S', 0, 0, 0},
        {1031, "OSSO DIANTEIRO", 1, 'S', 'M', 18.5, 10},
        {1032, "OSSO PARA FARINHA", 1, 'S', 'M', 0.5, 77},
        {1040, "SEBO E APARAS DIANTEIRO", 1, 'S', 0, 0, 0},
        {1041, "SEBO DIANTEIRO", 1, 'S', 'R', 4.0, 0},
        {1042, "APARAS PARA GRAXARIA DIANTEIRO", 1, 'S', 'D', 0, 0},
        {2010, "CORTES TRASEIRO", 2, 'P', 0, 0, 0},
        {2011, "CORTES NOBRES TRASEIRO", 2, 'P', 'P', 30.0, 0},
        {2012, "CORTES INDUSTRIAIS TRASEIRO", 2, 'P', 'P', 43.0, 0},
        {2020, "RETALHOS TRASEIRO", 2, 'P', 0, 0, 0},
        {2021, "RETALHO TRASEIRO", 2, 'P', 'P', 3.0, 0},
        {2030, "OSSOS TRASEIRO", 2, 'S', 0, 0, 0},
        {2031, "OSSO TRASEIRO", 2, 'S', 'M', 18.5, 10},
        {2040, "SEBO E APARAS TRASEIRO", 2, 'S', 0, 0, 0},
        {2041, "SEBO TRASEIRO", 2, 'S', 'R', 3.0, 0},
        {2042, "APARAS PARA GRAXARIA TRASEIRO", 2, 'S', 'D', 0, 0},
        {3010, "CORTES PONTA DE AGULHA", 3, 'P', 0, 0, 0},
        {3011, "COSTELA E CORTES DA PONTA DE AGULHA", 3, 'P', 'P', 58.0, 0},
        {3020, "RETALHOS PONTA DE AGULHA", 3, 'P', 0, 0, 0},
        {3021, "RETALHO PONTA DE AGULHA", 3, 'P', 'P', 12.5, 0},
        {3030, "OSSOS PONTA DE AGULHA", 3, 'S', 0, 0, 0},
        {3031, "OSSO DE COSTELA", 3, 'S', 'M', 19.5, 10},
        {3040, "SEBO E APARAS PONTA DE AGULHA", 3, 'S', 0, 0, 0},
        {3041, "SEBO PONTA DE AGULHA", 3, 'S', 'R', 7.5, 0},
        {3042, "APARAS PARA GRAXARIA PONTA DE AGULHA", 3, 'S', 'D', 0, 0},
        {9010, "MATÉRIA-PRIMA BOVINA", 0, 'M', 0, 0, 0},
        {9011, "QUARTOS DIANTEIROS", 1, 'M', 0, 0, 0},
        {9012, "QUARTOS TRASEIROS", 2, 'M', 0, 0, 0},
        {9013, "PONTAS DE AGULHA", 3, 'M', 0, 0, 0},
        {9020, "MATÉRIA-PRIMA PARA REPROCESSO", 0, 'M', 0, 0, 0},
        {9021, "CORTES PARA REPROCESSO", 2, 'M', 0, 0, 0},
        {9022, "CARNE PARA RECLASSIFICAÇÃO", 1, 'M', 0, 0, 0},
    };
    return list;
}

// Shares follow public figures for a bovine carcass: saleable meat 70-78 % of
// the raw material, bone 18-20 %, fat trim a few per cent, about 1.5 % lost.
// Single cuts come one per quarter (cupim one per animal). The trim groups'
// standards count the boxed trim: the trim weighed in bulk outside the orders
// only shows in the contract view.
const QVector<ProductDef>& products()
{
    // An output product's code starts with 10 plus the family, so 12003 / 1000 - 10 = 2; raw
    // quarters are 1000 plus the family. The forequarter's shares are 0.745 boxed, 0.005 bulk,
    // 0.185 bone and 0.005 for meal; the generator adds 4.0 % tallow and 0.6 % trim, 98.6 % in
    // all. The actual factors of 12013 and 12021 cancel out: 0.090 x 0.08 = 0.0072 is lost and
    // 0.030 x 0.24 = 0.0072 is gained.
    static const QVector<ProductDef> list = {
        {1001, "QUARTO DIANTEIRO BOVINO C/ OSSO", 9011, Output::Raw, 0, 0, 0, 0},
        {1002, "QUARTO TRASEIRO SERROTE C/ OSSO", 9012, Output::Raw, 0, 0, 0, 0},
        {1003, "PONTA DE AGULHA BOVINA C/ OSSO", 9013, Output::Raw, 0, 0, 0, 0},
        {1010, "CORTES CONGELADOS PARA REPROCESSO", 9021, Output::Raw, 0, 0, 0, 0},
        {1011, "CARNE INDUSTRIAL PARA RECLASSIFICAÇÃO", 9022, Output::Raw, 0, 0, 0, 0},
        {11001, "ACÉM S/ OSSO", 1011, Output::Box, 0.145, 24, 1, 0},
        {11002, "PALETA S/ OSSO", 1011, Output::Box, 0.135, 24, 1, 0},
        {11003, "PEITO S/ OSSO", 1011, Output::Box, 0.070, 20, 1, 0},
        {11004, "MÚSCULO DIANTEIRO", 1011, Output::Box, 0.060, 20, 1, 0},
        {11011, "CUPIM", 1012, Output::Box, 0.030, 18, 0.5, 0},
        {11012, "PESCOÇO S/ OSSO", 1012, Output::Box, 0.080, 25, 1, 0},
        {11013, "CARNE INDUSTRIAL DIANTEIRO 90VL", 1012, Output::Box, 0.170, 27, 0, 80.0},
        {11021, "RETALHO DIANTEIRO 80VL", 1021, Output::Box, 0.055, 25, 0, 18.5},
        {11022, "RETALHO DIANTEIRO A GRANEL", 1021, Output::Bulk, 0.005, 0, 0, 0},
        {11031, "OSSO DIANTEIRO", 1031, Output::Stock, 0.185, 0, 0, 0},
        {11032, "OSSO PARA FARINHA", 1032, Output::Cso, 0.005, 0, 0, 0},
        {11041, "SEBO BOVINO DIANTEIRO", 1041, Output::Standard, 0, 0, 0, 0},
        {11042, "APARAS PARA GRAXARIA DIANTEIRO", 1042, Output::Standard, 0, 0, 0, 0},
        {12001, "FILÉ MIGNON", 2011, Output::Box, 0.032, 18, 1, 0},
        {12002, "CONTRAFILÉ", 2011, Output::Box, 0.130, 24, 1, 0},
        {12003, "PICANHA", 2011, Output::Box, 0.021, 15, 1, 0},
        {12004, "ALCATRA S/ PICANHA", 2011, Output::Box, 0.099, 22, 1, 0},
        {12005, "MAMINHA", 2011, Output::Box, 0.018, 15, 1, 0},
        {12011, "COXÃO MOLE", 2012, Output::Box, 0.130, 25, 1, 85.0},
        {12012, "COXÃO DURO", 2012, Output::Box, 0.100, 25, 1, 0},
        // Outliers: the patinho is trimmed hard, and the trim ends up in the retalho.
        {12013, "PATINHO", 2012, Output::Box, 0.090, 24, 1, 85.0, 0.92},
        {12014, "LAGARTO", 2012, Output::Box, 0.050, 22, 1, 0},
        {12015, "MÚSCULO TRASEIRO", 2012, Output::Box, 0.060, 22, 1, 0},
        {12021, "RETALHO TRASEIRO 80VL", 2021, Output::Box, 0.030, 25, 0, 13.5, 1.24},
        {12022, "RETALHO TRASEIRO A GRANEL", 2021, Output::Bulk, 0.005, 0, 0, 0},
        {12031, "OSSO TRASEIRO", 2031, Output::Stock, 0.185, 0, 0, 0},
        {12041, "SEBO BOVINO TRASEIRO", 2041, Output::Standard, 0, 0, 0, 0},
        {12042, "APARAS PARA GRAXARIA TRASEIRO", 2042, Output::Standard, 0, 0, 0, 0},
        {13001, "COSTELA MINGA S/ OSSO", 3011, Output::Box, 0.300, 24, 1, 0},
        {13002, "FRALDINHA", 3011, Output::Box, 0.110, 20, 1, 0},
        {13003, "VAZIO", 3011, Output::Box, 0.140, 22, 1, 0},
        {13004, "DIAFRAGMA", 3011, Output::Box, 0.030, 15, 1, 0},
        {13021, "RETALHO PONTA DE AGULHA 70VL", 3021, Output::Box, 0.125, 25, 0, 0},
        {13022, "RETALHO PONTA DE AGULHA A GRANEL", 3021, Output::Bulk, 0.005, 0, 0, 0},
        {13031, "OSSO DE COSTELA", 3031, Output::Stock, 0.195, 0, 0, 0},
        {13041, "SEBO BOVINO PONTA DE AGULHA", 3041, Output::Standard, 0, 0, 0, 0},
        {13042, "APARAS PARA GRAXARIA PONTA DE AGULHA", 3042, Output::Standard, 0, 0, 0, 0},
        // Just registered, with no group and no standard yet.
        {11051, "CARNE MOÍDA DE DIANTEIRO", 0, Output::Outlier, 0, 25, 0, 0},
    };
    return list;
}

// familia indexes the array directly and must lie in 0 to 3, where 0 yields 0 kg. The others give
// 129 x 0.38 = 49.02 kg, 61.92 kg and 18.06 kg. The generator's weighAnimal splits a side by the
// same fractions, and the piece counts of boxes only fit while both agree.
double quarterKg(int familia)
{
    // A mean carcass of about 258 kg, halved into sides, each cut into a
    // forequarter (38 %), a hindquarter (48 %) and a ponta de agulha (14 %).
    static const double part[4] = {0, 0.38, 0.48, 0.14};
    return 258.0 / 2 * part[familia];
}

// Spreads the product's weight per quarter over its pieces per quarter. For 12003 that is 61.92 x
// 0.021 / 1 = 1.30 kg; for 11011, with half a piece per quarter, 49.02 x 0.030 / 0.5 = 2.94 kg.
double pieceKg(const ProductDef& p)
{
    // Products without a piece count take a full box as one piece. The return also comes before
    // the division by perQuarter and before the family is taken from the code, which would be
    // negative for a raw material such as 1001.
    if (p.perQuarter <= 0) return p.boxKg;
    return quarterKg(p.codigo / 1000 - 10) * p.share * p.actual / p.perQuarter;
}

// Ids are written out here and not taken from the position. numero repeats between companies, so a
// lot is found by company and number together; number 90 receives the leftovers, 50 the received
// raw material, and company 2 has no number 2.
const QVector<LotParam>& lotParams()
{
    static const QVector<LotParam> list = {
        {1, 1, 1, "MERCADO INTERNO", 'P', 1, 0},
        {2, 1, 2, "EXPORTAÇÃO UNIÃO EUROPEIA - COTA HILTON", 'P', 1, 0},
        {3, 1, 3, "EXPORTAÇÃO CHINA", 'P', 1, 0},
        {4, 1, 90, "SOBRA DE PRODUÇÃO", 'P', 1, 1},
        {5, 1, 50, "MATÉRIA-PRIMA RECEBIDA", 'R', 0, 0},
        {6, 2, 1, "MERCADO INTERNO", 'P', 1, 0},
        {7, 2, 3, "EXPORTAÇÃO CHINA", 'P', 1, 0},
        {8, 2, 90, "SOBRA DE PRODUÇÃO", 'P', 1, 1},
        {9, 2, 50, "MATÉRIA-PRIMA RECEBIDA", 'R', 0, 0},
    };
    return list;
}

// The deboning lines share the plant's daily heads: 0.40 + 0.27 + 0.33 = 1.00. The id must stay
// equal to the position plus one, since the generator's reprocess reads a line as lines()[lineId -
// 1].
const QVector<LineDef>& lines()
{
    static const QVector<LineDef> list = {
        {1, 1, "DESOSSA 1", 'D', 0.40}, {2, 1, "DESOSSA 2", 'D', 0.27}, {3, 1, "MIÚDOS", 'M', 0},
        {4, 1, "EMBUTIDOS", 'E', 0},    {5, 2, "DESOSSA", 'D', 0.33},   {6, 2, "GRAXARIA", 'G', 0},
    };
    return list;
}

// An unknown code throws, so a mistyped one stops the generation and puts no wrong id in a row.
// Code 1011 gives 2.
int groupId(int code10)
{
    const auto& list = groups();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].code10 == code10) return i + 1;
    throw std::logic_error("unknown group");
}

// Counts the raw materials too, so 11001 is the sixth product. Group and product codes overlap:
// 1010 and 1011 exist in both lists, and a group code passed here by mistake would be accepted.
int productSeq(int codigo)
{
    const auto& list = products();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].codigo == codigo) return i + 1;
    throw std::logic_error("unknown product");
}

// The catalogue stores this number with the product and the generator writes it on stock entries,
// so both must come from here to match; 11031 becomes 511031.
int materialOf(int codigo)
{
    return 500000 + codigo;
}

int lotParamId(int empresa, int numero)
{
    for (const LotParam& l : lotParams())
        if (l.empresa == empresa && l.numero == numero) return l.id;
    throw std::logic_error("unknown lot parameter");
}

// Warehouse codes match the rows insertCatalog writes; anything other than company 1 is treated as
// company 2.
int finishedWarehouse(int empresa)
{
    return empresa == 1 ? 1 : 3;
}
int byproductWarehouse(int empresa)
{
    return empresa == 1 ? 2 : 4;
}

// Values are matched to columns by position. Groups are written before products though they carry
// product ids, which works out because both ids come from list positions and neither is read back.
void insertCatalog(db::Connection& c, const QString& rolePassword)
{
    {
        BulkInsert t(c, QStringLiteral("zemor_fis.empresa"),
                     {"codigo_empresa", "razao_social", "nome_fantasia", "cnpj"});
        t.add({1, s("FRIGORÍFICO BOM CORTE LTDA"), s("BOM CORTE"), "12.345.678/0001-90"});
        t.add({2, s("FRIGORÍFICO VALE DO RIO S/A"), s("VALE DO RIO"), "23.456.789/0001-01"});
        t.add({3, s("CURTUME SÃO JOÃO LTDA"), s("CURTUME"), "34.567.890/0001-12"});
        t.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor.empresas_permitidas"), {"codigo_empresa"});
        t.add({1});
        t.add({2});
        t.flush();
    }
    {
        // Company 1 links receptions to orders; the two weigh the standard differently.
        BulkInsert t(c, QStringLiteral("zemor_pcp.parametros"),
                     {"codigo_empresa", "relaciona_recepcao_com_op", "metodo_rendimento_ponderado"});
        // The generator has these differences built in: company 1 gets a working order per
        // reception, and company 2 records its standards per parent group. A change here needs the
        // same change there.
        t.add({1, 1, 0});
        t.add({2, 0, 1});
        t.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor_pcp.linha_producao"),
                     {"id_linha_producao", "codigo_empresa", "descricao", "tipo_processo"});
        for (const LineDef& l : lines()) t.add({l.id, l.empresa, s(l.descricao), QString(QLatin1Char(l.tipoProcesso))});
        t.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor_pec.linha_abate"), {"id_linha_abate", "codigo_empresa", "descricao"});
        t.add({1, 1, s("NÓRIA 1 - ABATE BOVINOS")});
        t.add({2, 1, s("NÓRIA 2 - ABATE BOVINOS")});
        t.add({3, 2, s("NÓRIA ÚNICA")});
        t.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor_pec.qualidade_carcaca"), {"id_qualidade_carcaca", "descricao"});
        t.add({1, s("NOVILHO PRECOCE")});
        t.add({2, s("BOI COMUM")});
        t.add({3, s("VACA")});
        t.add({4, s("TOURO")});
        t.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor_pcp.procedencia"), {"id_procedencia", "descricao"});
        t.add({1, s("ABATE PRÓPRIO")});
        t.add({2, s("COMPRA DE TERCEIROS")});
        t.add({3, s("TRANSFERÊNCIA ENTRE UNIDADES")});
        t.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor_pcp.familia"), {"id_familia", "codigo_familia", "descricao", "ativo"});
        t.add({1, 1, s("DIANTEIRO"), 1});
        t.add({2, 2, s("TRASEIRO"), 1});
        t.add({3, 3, s("PONTA DE AGULHA"), 1});
        t.add({4, 4, s("MIÚDOS"), 0});
        t.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor_pcp.grupo"),
                     {"id_grupo", "codigo_grupo", "descricao", "id_familia", "tipo_grupo", "apuracao_rendimento",
                      "rendimento_padrao", "sequencial_produto", "codigo_tipo_movimentacao"});
        for (int i = 0; i < groups().size(); ++i) {
            const GroupDef& g = groups()[i];
            // Only tallow ('R') and rendering trim ('D') groups name a product; the rest stay at 0
            // and are stored as NULL. With several products in a group the last would win, but
            // these have one each: group 1041 finds 11041 and stores 17.
            int product = 0;
            if (g.apuracao == 'R' || g.apuracao == 'D')
                for (const ProductDef& p : products())
                    if (p.group10 == g.code10) product = productSeq(p.codigo);
            // Dividing by 10.0 keeps the subgroup digit: 1011 is stored as 101.1, where an integer
            // division would give 101.
            t.add({i + 1, g.code10 / 10.0, s(g.descricao), nullable(g.familia), QString(QLatin1Char(g.tipo)),
                   nullableChar(g.apuracao), g.rendimentoPadrao, nullable(product), nullable(g.tipoMovimentacao)});
        }
        t.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor_ven.produto"),
                     {"sequencial_produto", "codigo_produto", "descricao", "id_grupo", "codigo_material",
                      "tipo_classificacao", "rendimento_padrao", "rendimento_reprocesso", "unidade", "ativo"});
        // A product's standard is that of its group: the report weighs the
        // products' standards by their share of the group's weight.
        for (int i = 0; i < products().size(); ++i) {
            const ProductDef& p = products()[i];
            // Only products booked to the stock account need a material code; for boxed, bulk, raw
            // and outlier products it stays NULL.
            const bool stocked = p.output == Output::Stock || p.output == Output::Standard || p.output == Output::Cso;
            // group10 has to be tested for 0 before groupId, which would throw on it. Product
            // 11051 therefore gets NULL for both its group and its standard. groupId is 1-based,
            // so the index into groups() takes one off.
            t.add({i + 1, p.codigo, s(p.descricao), p.group10 ? QVariant(groupId(p.group10)) : nullable(0),
                   stocked ? QVariant(materialOf(p.codigo)) : QVariant(QMetaType::fromType<int>()),
                   p.output == Output::Cso ? QVariant(QStringLiteral("CSO")) : QVariant(QStringLiteral("PA")),
                   p.group10 ? QVariant(groups()[groupId(p.group10) - 1].rendimentoPadrao)
                             : QVariant(QMetaType::fromType<double>()),
                   p.reprocesso, QStringLiteral("KG"), 1});
        }
        t.flush();
    }
    {
        // Raw materials and the output groups they feed; a forequarter feeds four.
        BulkInsert t(c, QStringLiteral("zemor_pcp.grupo_materia_prima"), {"sequencial_produto", "id_grupo"});
        // The reprocess materials at the end must list the groups that their recipes in the
        // generator produce: 1010 is cut into 12011, 12013 and 12021, which sit in groups 2012 and
        // 2021.
        const QVector<QPair<int, QVector<int>>> feeds = {
            {1001, {1011, 1012, 1021, 1031}},
            {1002, {2011, 2012, 2021, 2031}},
            {1003, {3011, 3021, 3031}},
            {1010, {2012, 2021}},
            {1011, {1012, 1021}},
        };
        for (const auto& f : feeds)
            for (int g : f.second) t.add({productSeq(f.first), groupId(g)});
        t.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor_pcp.parametro_lote"),
                     {"id_parametro_lote", "codigo_empresa", "numero_lote", "descricao", "origem", "rendimento",
                      "sobra_producao"});
        for (const LotParam& l : lotParams())
            t.add({l.id, l.empresa, l.numero, s(l.descricao), QString(QLatin1Char(l.origem)), l.rendimento, l.sobra});
        t.flush();
        // The lots are flushed first because these rows refer to them. Nine lots times three
        // families, less one, makes 26 rows.
        BulkInsert f(c, QStringLiteral("zemor_pcp.familia_lote"), {"id_familia", "id_parametro_lote"});
        for (const LotParam& l : lotParams())
            for (int familia = 1; familia <= 3; ++familia)
                if (!(l.numero == 2 && familia == 3)) f.add({familia, l.id});  // no Hilton ponta de agulha
        f.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor_mat.almoxarifado"),
                     {"codigo_almoxarifado", "codigo_empresa", "descricao"});
        t.add({1, 1, s("CÂMARA DE PRODUTO ACABADO")});
        t.add({2, 1, s("DEPÓSITO DE SUBPRODUTOS")});
        t.add({3, 2, s("CÂMARA DE PRODUTO ACABADO")});
        t.add({4, 2, s("DEPÓSITO DE SUBPRODUTOS")});
        t.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor_ven.entidade"), {"id_entidade", "nome", "cnpj_cpf", "municipio"});
        const char* names[] = {"FAZENDA SANTA MARIA",        "AGROPECUÁRIA TRÊS LAGOAS LTDA",
                               "FAZENDA BOA ESPERANÇA",      "JOSÉ CARLOS DE OLIVEIRA",
                               "AGROPECUÁRIA RIO VERDE S/A", "FAZENDA SÃO BENTO",
                               "MARIA APARECIDA SOUZA",      "FAZENDA ÁGUA LIMPA",
                               "PECUÁRIA CAMPO GRANDE LTDA", "FAZENDA PONTAL",
                               "ANTÔNIO PEREIRA LIMA",       "FAZENDA CACHOEIRA"};
        const char* towns[] = {"CAMPO GRANDE", "TRÊS LAGOAS", "DOURADOS", "RIO VERDE", "ARAGUAÍNA", "CÁCERES"};
        // The generator draws suppliers from 1 to 12, so the rows here must cover that range. The
        // number parts keep their widths over the loop: the last row gives 21.177.343/0001-21. Six
        // towns serve twelve names, two each.
        for (int i = 0; i < 12; ++i)
            t.add({i + 1, s(names[i]),
                   QStringLiteral("%1.%2.%3/0001-%4").arg(10 + i).arg(100 + i * 7).arg(200 + i * 13).arg(10 + i),
                   s(towns[i % 6])});
        t.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor_fin.cliente"), {"codigo_cliente", "razao_social", "pais"});
        t.add({101, s("EUROMEAT IMPORT GMBH"), s("ALEMANHA")});
        t.add({102, s("HOLLAND PRIME BEEF B.V."), s("HOLANDA")});
        t.add({103, s("SHANGHAI GREAT WALL FOOD CO. LTD"), s("CHINA")});
        t.add({104, s("HONG KONG MEAT TRADING LTD"), s("HONG KONG")});
        t.add({105, s("QINGDAO OCEAN FOODS CO."), s("CHINA")});
        t.add({201, s("SUPERMERCADOS PRIMAVERA LTDA"), s("BRASIL")});
        t.add({202, s("DISTRIBUIDORA DE CARNES PAULISTA LTDA"), s("BRASIL")});
        t.flush();
    }
    {
        BulkInsert t(c, QStringLiteral("zemor.configuracao_servidor"),
                     {"id", "deslocamento_minutos", "empresa_padrao"});
        // Clears the table before the row is added, so that a row already present neither remains
        // nor collides with id 1.
        c.exec(QStringLiteral("DELETE FROM zemor.configuracao_servidor"));
        t.add({1, 0, 1});
        t.flush();
    }
    {
        BulkInsert t(
            c, QStringLiteral("zemor_fis.inconsistencia_pendente"),
            {"id_inconsistencia", "codigo_empresa", "data", "chave", "especie", "documento", "descricao_erro"});
        t.add({1, 1, "2024-01-02 00:00:00", 48213, s("NF ENTRADA"), "000123456",
               s("CFOP 1101 sem conta contábil de estoque para a empresa 01.")});
        t.add({2, 1, "2024-01-02 00:00:00", 48214, s("NF SAÍDA"), "000098765",
               s("Cliente 104 sem conta contábil de clientes no exterior.")});
        t.add({3, 1, "2024-01-03 00:00:00", 48240, s("PRODUÇÃO"), "OP 1",
               s("Grupo 103.2 sem conta de custo de subprodutos. ") + QString(260, QLatin1Char('.'))});
        t.add({4, 2, "2024-01-02 00:00:00", 51002, s("NF ENTRADA"), "000004567",
               s("Fornecedor 9 sem conta contábil de fornecedores.")});
        t.add({5, 2, "2024-01-04 00:00:00", 51017, s("ESTOQUE"), "ALMOX 4",
               s("Almoxarifado 4 sem conta contábil de estoque.")});
        t.flush();
    }
    // With an empty password this step is skipped and no role password is set.
    if (!rolePassword.isEmpty()) setRolePassword(c, rolePassword);
}

}  // namespace zemor::host::demo
