#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

#include "zemor/desossa/valores/precos_arquivo.h"
#include "zemor/report/decimal.h"

namespace zemor::desossa {

// The price per kg of each product (by its code) in force on one day.
class PrecosVigentes {
public:
    std::optional<report::Decimal> preco(qlonglong codigoProduto) const;
    void define(qlonglong codigoProduto, const report::Decimal& precoKg) { precos_.insert(codigoProduto, precoKg); }
    int quantidade() const { return static_cast<int>(precos_.size()); }

    // This list with `preferidos` over it: a product priced in both takes
    // the price of `preferidos`.
    PrecosVigentes sobrepostos(const PrecosVigentes& preferidos) const;

private:
    QHash<qlonglong, report::Decimal> precos_;
};

// Of the prices given, those in force on `dia`: for each product the latest
// valid-from day on or before it (an undated price holds from always).
PrecosVigentes precosEmVigor(const std::vector<PrecoInformado>& precos, const QDate& dia);

// The company's price list of the database in force on `dia`
// (precos_produtos.sql), on the database component `nomeBanco`.
PrecosVigentes precosDaTabela(const QString& nomeBanco, int codigoEmpresa, const QDate& dia);

}  // namespace zemor::desossa
