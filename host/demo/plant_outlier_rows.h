#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "bulk_insert.h"

namespace zemor::host::demo {

// The rows the deliberate outliers write on one line of a company on one day:
// production orders, weighings, lots, condemnations and the standards a
// closing records, each id after the plant's own. flush() writes them.
class PlantOutlierRows {
public:
    PlantOutlierRows(db::Connection& connection, const QDate& dia, int empresa, int linha);

    struct Ordem {
        qlonglong tabela;  // id_tabela_pcp
        qlonglong ordem;   // its working order
    };
    // A closed order has its standards recorded (registraPadrao); an open one none.
    Ordem ordem(int familia, char operacao, const char* descricao, bool fechada);
    void pesa(qlonglong ordemProducao, int produto, int parametro, const QVariant& loteLido, double kg);
    qlonglong produz(const QVariant& tabela, int parametro, int produto, int pecas, double kg, const QString& quando);
    // Raw material received ten days before, weighed whole into the order.
    void pesaRecebido(qlonglong ordemProducao, int produto, double kg);
    void condena(qlonglong tabela, int produto, int pecas, double kg, const char* motivo);
    void registraPadrao(qlonglong tabela, int grupo10, double padrao, double kgMateriaPrima);

    QString hora(int h) const;
    qlonglong ordemDoDia(int familia) const;  // the family's production order of the day
    void flush();

private:
    db::Connection& c_;
    QDate dia_;
    int empresa_, linha_;
    qlonglong op_, ordem_, pesagem_, lote_, condenacao_, rendimento_;
    BulkInsert ops_, ordens_, pesagens_, lotes_, condenacoes_, rendimentos_;
};

}  // namespace zemor::host::demo
