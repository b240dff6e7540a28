#include "zemor/desossa/analise/balanco.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "zemor/db/query.h"
#include "zemor/desossa/analise/consulta_analise.h"

namespace zemor::desossa {

namespace {

bool antes(const SubprodutoBalanco& a, const SubprodutoBalanco& b)
{
    return std::tie(a.foraDoRelatorio, a.grupoPai) < std::tie(b.foraDoRelatorio, b.grupoPai);
}

}  // namespace

qint64 BalancoFamilia::subprodutosGramas() const
{
    qint64 total = 0;
    for (const SubprodutoBalanco& s : subprodutos)
        if (!s.foraDoRelatorio) total += s.gramas;
    return total;
}

qint64 BalancoFamilia::foraDoRelatorioGramas() const
{
    qint64 total = 0;
    for (const SubprodutoBalanco& s : subprodutos)
        if (s.foraDoRelatorio) total += s.gramas;
    return total;
}

qint64 BalancoFamilia::saidaGramas() const
{
    return cortesGramas + subprodutosGramas() + condenacaoGramas + foraDoRelatorioGramas();
}

qint64 BalancoFamilia::perdaGramas() const
{
    return entradaGramas + sobraAnteriorGramas - saidaGramas() - sobraPeriodoGramas;
}

qint64 BalancoFamilia::saidaLiquidaGramas() const
{
    return cortesGramas + subprodutosGramas() + sobraPeriodoGramas - sobraAnteriorGramas;
}

double BalancoFamilia::percentual(qint64 gramas) const
{
    return entradaGramas == 0 ? 0.0 : double(gramas) * 100.0 / double(entradaGramas);
}

void BalancoFamilia::soma(const BalancoFamilia& outra)
{
    entradaPecas += outra.entradaPecas;
    entradaGramas += outra.entradaGramas;
    sobraAnteriorGramas += outra.sobraAnteriorGramas;
    cortesPecas += outra.cortesPecas;
    cortesGramas += outra.cortesGramas;
    condenacaoPecas += outra.condenacaoPecas;
    condenacaoGramas += outra.condenacaoGramas;
    sobraPeriodoGramas += outra.sobraPeriodoGramas;
    for (const SubprodutoBalanco& s : outra.subprodutos) {
        auto it = std::find_if(subprodutos.begin(), subprodutos.end(),
                               [&](const SubprodutoBalanco& t) {
                                   return t.grupoPai == s.grupoPai && t.foraDoRelatorio == s.foraDoRelatorio;
                               });
        if (it == subprodutos.end()) {
            subprodutos.push_back(s);
        } else {
            it->pecas += s.pecas;
            it->gramas += s.gramas;
        }
    }
    std::sort(subprodutos.begin(), subprodutos.end(), antes);
}

QString tipoProcesso(const QString& operacao)
{
    if (operacao == QLatin1String("P")) return QStringLiteral("Produção");
    if (operacao == QLatin1String("R")) return QStringLiteral("Reprocesso");
    return QStringLiteral("Reclassificacao");
}

Balanco calculaBalanco(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    db::Query q(nomeBanco);
    abreConsultaAnalise(q, QStringLiteral("balanco.sql"), filtros);

    // The statement's rows come ordered by operation and family.
    std::map<std::pair<QString, qlonglong>, BalancoFamilia> porFamilia;
    for (q.first(); !q.eof(); q.next()) {
        const QString operacao = q.value(QStringLiteral("OPERACAO")).toString();
        const qlonglong familia = q.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong();
        BalancoFamilia& b = porFamilia[{operacao, familia}];
        b.operacao = operacao;
        b.codigoFamilia = familia;
        b.nomeFamilia = q.value(QStringLiteral("NOME_FAMILIA")).toString();
        const QString item = q.value(QStringLiteral("ITEM")).toString();
        const qint64 pecas = q.value(QStringLiteral("PECAS")).toLongLong();
        const qint64 g = gramas(q.value(QStringLiteral("PESO")));
        if (item == QLatin1String("ENTRADA")) {
            b.entradaPecas += pecas;
            b.entradaGramas += g;
        } else if (item == QLatin1String("SOBRA_ANTERIOR")) {
            b.sobraAnteriorGramas += g;
        } else if (item == QLatin1String("SOBRA_PERIODO")) {
            b.sobraPeriodoGramas += g;
        } else if (item == QLatin1String("CONDENACAO")) {
            b.condenacaoPecas += pecas;
            b.condenacaoGramas += g;
        } else if (item == QLatin1String("CORTES")) {
            b.cortesPecas += pecas;
            b.cortesGramas += g;
        } else {
            const QVariant pai = q.value(QStringLiteral("GRUPO_PAI"));
            b.subprodutos.push_back({pai.isNull() ? 0 : pai.toLongLong(),
                                     pai.isNull() ? QStringLiteral("(SEM GRUPO)")
                                                  : q.value(QStringLiteral("DESCRICAO_GRUPO_PAI")).toString(),
                                     item == QLatin1String("FORA"), pecas, g});
        }
    }

    Balanco balanco;
    balanco.execucao.nomeFamilia = QStringLiteral("Toda a execução");
    for (auto& [chave, familia] : porFamilia) {
        std::sort(familia.subprodutos.begin(), familia.subprodutos.end(), antes);
        if (balanco.operacoes.empty() || balanco.operacoes.back().operacao != familia.operacao) {
            BalancoFamilia operacao;
            operacao.operacao = familia.operacao;
            operacao.nomeFamilia = QStringLiteral("Todas as famílias");
            balanco.operacoes.push_back(operacao);
        }
        balanco.operacoes.back().soma(familia);
        balanco.execucao.soma(familia);
        balanco.familias.push_back(std::move(familia));
    }
    return balanco;
}

}  // namespace zemor::desossa
