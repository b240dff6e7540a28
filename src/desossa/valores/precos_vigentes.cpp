/*
 * Finds the price per kg of each product on one day, from the database's list and from the prices
 * of a file. precosDoPedido takes the period's last day for both sources, reduces the file's dated
 * prices to one per product and lays them over the list.
 */
#include "zemor/desossa/valores/precos_vigentes.h"

#include <QFile>

#include <stdexcept>

#include "zemor/db/query.h"
#include "zemor/desossa/valores/pedido_valores.h"

namespace zemor::desossa {

// An absent product gives nullopt, which callers can tell from a price of zero.
std::optional<report::Decimal> PrecosVigentes::preco(qlonglong codigoProduto) const
{
    const auto i = precos_.constFind(codigoProduto);
    if (i == precos_.constEnd()) return std::nullopt;
    return *i;
}

PrecosVigentes PrecosVigentes::sobrepostos(const PrecosVigentes& preferidos) const
{
    // Works on a copy, so neither list changes; define replaces the price of a product already
    // there.
    PrecosVigentes r = *this;
    for (auto i = preferidos.precos_.constBegin(); i != preferidos.precos_.constEnd(); ++i) r.define(i.key(), i.value());
    return r;
}

PrecosVigentes precosEmVigor(const std::vector<PrecoInformado>& precos, const QDate& dia)
{
    QHash<qlonglong, const PrecoInformado*> escolhidos;
    for (const PrecoInformado& p : precos) {
        if (p.vigencia.isValid() && p.vigencia > dia) continue;
        // A reference to the product's slot, created null on first sight. With an undated price,
        // one from day 5 and one from day 20, day 15 picks that of day 5. Of two with the same
        // date the first stays.
        const PrecoInformado*& atual = escolhidos[p.codigoProduto];
        // An undated price is the oldest: any dated one in force replaces it.
        if (!atual || (p.vigencia.isValid() && (!atual->vigencia.isValid() || p.vigencia > atual->vigencia)))
            atual = &p;
    }
    PrecosVigentes r;
    for (auto i = escolhidos.constBegin(); i != escolhidos.constEnd(); ++i) r.define(i.key(), i.value()->precoKg);
    return r;
}

namespace {

QString textoRecurso(const QString& nome)
{
    QFile f(QStringLiteral(":/zemor/desossa/valores/sql/") + nome);
    if (!f.open(QIODevice::ReadOnly)) throw std::logic_error("recurso SQL ausente: " + nome.toStdString());
    return QString::fromUtf8(f.readAll());
}

}  // namespace

PrecosVigentes precosDaTabela(const QString& nomeBanco, int codigoEmpresa, const QDate& dia)
{
    db::Query q(nomeBanco);
    q.setSql(textoRecurso(QStringLiteral("precos_produtos.sql")));
    q.bindInt(QStringLiteral("codigo_empresa"), codigoEmpresa);
    q.bindDate(QStringLiteral("data_referencia"), dia);
    q.open();
    PrecosVigentes r;
    // Columns are read by position, code then price, so the statement must keep that order. Should
    // a product come in several rows, the last one holds.
    for (int linha = 0; linha < q.rowCount(); ++linha)
        r.define(q.valueAt(linha, 0).toLongLong(), report::Decimal::fromVariant(q.valueAt(linha, 1)));
    return r;
}

PrecosVigentes precosDoPedido(const QString& nomeBanco, const FiltrosRelatorio& filtros, const PedidoValores& pedido)
{
    const QDate dia = filtros.dataMovimentoFinal;
    return precosDaTabela(nomeBanco, filtros.codigoEmpresa, dia).sobrepostos(precosEmVigor(pedido.precosArquivo, dia));
}

}  // namespace zemor::desossa
