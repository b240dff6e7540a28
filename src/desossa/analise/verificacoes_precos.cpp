// Checks of the prices the run's output is valued at.
#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>

#include "verificacoes_internas.h"
#include "zemor/db/query.h"
#include "zemor/desossa/analise/consulta_analise.h"

namespace zemor::desossa {

namespace {

struct SemPreco {
    QString descricao;
    qint64 gramas = 0;
    bool doGrupoPadrao = false;  // named by a standard or complementary group: weight worked out, not weighed
    QList<qlonglong> ordens;
};

using ChaveProduto = std::tuple<QString, qlonglong, qlonglong>;  // operation, family, product code

}  // namespace

void verificaProdutoSemPreco(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                             std::vector<Verificacao>& achados)
{
    // Without money asked for nothing is valued; and a company with no price
    // in force at all has no list to miss a product from -- a finding for
    // every product would bury the others.
    if (!c.precos || c.precos->quantidade() == 0) return;

    std::map<ChaveProduto, SemPreco> semPreco;
    for (const ProdutoAnalise& p : c.produtos) {
        if (c.precos->preco(p.codigoProduto)) continue;
        SemPreco& s = semPreco[{p.operacao, p.codigoFamilia, p.codigoProduto}];
        s.descricao = p.descricaoProduto;
        s.gramas += p.gramas;
        if (p.gramas != 0 && !s.ordens.contains(p.idTabelaPcp)) s.ordens << p.idTabelaPcp;
    }
    // A net output of nothing (or less) is valued at nothing anyway.
    for (auto it = semPreco.begin(); it != semPreco.end();) it = it->second.gramas > 0 ? std::next(it) : semPreco.erase(it);

    db::Query padrao(c.nomeBanco);
    abreConsultaAnalise(padrao, QStringLiteral("produtos_grupos_padrao.sql"), c.filtros);
    for (const BalancoFamilia& f : c.balanco.familias) {
        if (f.entradaGramas <= 0) continue;
        for (padrao.first(); !padrao.eof(); padrao.next()) {
            const qlonglong codigo = padrao.value(QStringLiteral("CODIGO_PRODUTO")).toLongLong();
            if (padrao.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong() != f.codigoFamilia ||
                c.precos->preco(codigo))
                continue;
            SemPreco& s = semPreco[{f.operacao, f.codigoFamilia, codigo}];
            s.descricao = padrao.value(QStringLiteral("DESCRICAO_PRODUTO")).toString();
            s.doGrupoPadrao = true;
            s.ordens = c.ordensDe(f.operacao, f.codigoFamilia);
        }
    }

    const QString dia = c.filtros.dataMovimentoFinal.toString(QStringLiteral("dd/MM/yyyy"));
    for (auto& [chave, s] : semPreco) {
        const auto& [operacao, familia, codigo] = chave;
        const QString produto = QStringLiteral("%1 - %2").arg(codigo).arg(s.descricao);
        const QString quanto = s.doGrupoPadrao ? QStringLiteral("a parcela do seu grupo é valorada em zero")
                                               : QStringLiteral("%1 valorados em zero").arg(kg(s.gramas));
        Verificacao v = d.achado(QStringLiteral("Produto %1 sem preço em vigor em %2 n%3: %4; cadastre o preço ou "
                                                "informe-o no arquivo de preços.")
                                     .arg(produto, dia, onde(operacao, familia), quanto),
                                 operacao, familia);
        std::sort(s.ordens.begin(), s.ordens.end());
        v.ordens = s.ordens;
        v.produtos << produto;
        achados.push_back(v);
    }
}

}  // namespace zemor::desossa
