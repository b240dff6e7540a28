#include "zemor/desossa/analise/leitura_analise.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "zemor/db/query.h"
#include "zemor/desossa/analise/consulta_analise.h"
#include "zemor/desossa/analise/ordens_cobertas.h"

namespace zemor::desossa {

namespace {

bool antes(const SubprodutoBalanco& a, const SubprodutoBalanco& b)
{
    return std::tie(a.foraDoRelatorio, a.grupoPai) < std::tie(b.foraDoRelatorio, b.grupoPai);
}

// One movement row into its family's balance.
void adiciona(BalancoFamilia& b, const db::Query& q, const QString& tipo, qint64 pecas, qint64 g)
{
    if (tipo == u"ENTRADA") {
        b.entradaPecas += pecas;
        b.entradaGramas += g;
    } else if (tipo == u"SOBRA_ANTERIOR") {
        b.sobraAnteriorGramas += g;
    } else if (tipo == u"SOBRA_PERIODO") {
        b.sobraPeriodoGramas += g;
    } else if (tipo == u"CONDENACAO") {
        b.condenacaoPecas += pecas;
        b.condenacaoGramas += g;
    } else if (tipo == u"PRODUCAO" && q.value(QStringLiteral("TIPO")).toString() == u"PRODUTO") {
        b.cortesPecas += pecas;
        b.cortesGramas += g;
    } else {
        // A by-product, or what the report does not count: by parent group.
        const QVariant pai = q.value(QStringLiteral("GRUPO_PAI"));
        SubprodutoBalanco s{pai.isNull() ? 0 : pai.toLongLong(),
                            pai.isNull() ? QStringLiteral("(SEM GRUPO)")
                                         : q.value(QStringLiteral("DESCRICAO_GRUPO_PAI")).toString(),
                            tipo == u"FORA", pecas, g};
        BalancoFamilia parcela;
        parcela.subprodutos.push_back(s);
        b.soma(parcela);
    }
}

ProdutoAnalise produto(const db::Query& q)
{
    ProdutoAnalise a;
    a.operacao = q.value(QStringLiteral("OPERACAO")).toString();
    a.codigoFamilia = q.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong();
    a.idTabelaPcp = q.value(QStringLiteral("ID_TABELA_PCP")).toLongLong();
    a.codigoProduto = q.value(QStringLiteral("CODIGO_PRODUTO")).toLongLong();
    a.descricaoProduto = q.value(QStringLiteral("DESCRICAO_PRODUTO")).toString();
    a.idGrupo = q.value(QStringLiteral("ID_GRUPO")).toLongLong();
    const QVariant codigoGrupo = q.value(QStringLiteral("CODIGO_GRUPO"));
    a.codigoGrupo = codigoGrupo.isNull() ? QString() : QString::number(codigoGrupo.toDouble(), 'f', 1);
    a.grupoPai = q.value(QStringLiteral("GRUPO_PAI")).toLongLong();
    a.grupo = q.value(QStringLiteral("GRUPO")).toString();
    a.principal = q.value(QStringLiteral("TIPO")).toString() == QLatin1String("PRODUTO");
    a.padraoProduto = q.value(QStringLiteral("PADRAO_PRODUTO")).toDouble();
    a.padraoGrupo = q.value(QStringLiteral("PADRAO_GRUPO")).toDouble();
    const QVariant meta = q.value(QStringLiteral("META_PONDERADA"));
    a.temMeta = !meta.isNull();
    a.meta = meta.toDouble();
    const QVariant entradaGrupo = q.value(QStringLiteral("PESO_GP_ENT"));
    a.temEntradaGrupo = !entradaGrupo.isNull();
    a.entradaGrupoGramas = gramas(entradaGrupo);
    a.entradaFamiliaGramas = gramas(q.value(QStringLiteral("PESO_TOTAL_ENT")));
    return a;
}

}  // namespace

LeituraAnalise leAnalise(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    LeituraAnalise leitura;
    gravaOrdensCobertas(nomeBanco, filtros);

    db::Query ordens(nomeBanco);
    abreConsultaAnalise(ordens, QStringLiteral("ordens_analise.sql"), filtros);
    std::map<qlonglong, std::size_t> ordemPorId;
    for (ordens.first(); !ordens.eof(); ordens.next()) {
        OrdemAnalise o;
        o.operacao = ordens.value(QStringLiteral("OPERACAO")).toString();
        o.codigoFamilia = ordens.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong();
        o.idTabelaPcp = ordens.value(QStringLiteral("ID_TABELA_PCP")).toLongLong();
        o.padroesGravados = ordens.value(QStringLiteral("PADROES_GRAVADOS")).toLongLong() != 0;
        ordemPorId[o.idTabelaPcp] = leitura.ordens.size();
        leitura.ordens.push_back(o);
    }

    db::Query q(nomeBanco);
    abreConsultaAnalise(q, QStringLiteral("movimentos_analise.sql"), filtros);
    std::map<std::pair<QString, qlonglong>, BalancoFamilia> porFamilia;
    // The report's net output of a product in an order: made, plus leftover
    // made for later, less leftover of earlier days.
    std::map<std::tuple<QString, qlonglong, qlonglong, qlonglong>, ProdutoAnalise> liquido;
    for (q.first(); !q.eof(); q.next()) {
        const QString operacao = q.value(QStringLiteral("OPERACAO")).toString();
        const qlonglong familia = q.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong();
        const qlonglong ordem = q.value(QStringLiteral("ID_TABELA_PCP")).toLongLong();
        const QString tipo = q.value(QStringLiteral("TIPO_MOVIMENTO")).toString();
        const qint64 pecas = q.value(QStringLiteral("PECAS")).toLongLong();
        const qint64 g = gramas(q.value(QStringLiteral("PESO")));

        BalancoFamilia& b = porFamilia[{operacao, familia}];
        b.operacao = operacao;
        b.codigoFamilia = familia;
        b.nomeFamilia = q.value(QStringLiteral("NOME_FAMILIA")).toString();
        adiciona(b, q, tipo, pecas, g);

        if (const auto o = ordemPorId.find(ordem); o != ordemPorId.end()) {
            OrdemAnalise& registro = leitura.ordens[o->second];
            if (tipo == u"ENTRADA")
                registro.entradaGramas += g;
            else if (tipo != u"SOBRA_ANTERIOR")
                registro.saidaGramas += g;
        }
        if (tipo == u"PRODUCAO" || tipo == u"SOBRA_PERIODO" || tipo == u"SOBRA_ANTERIOR") {
            const qlonglong codigo = q.value(QStringLiteral("CODIGO_PRODUTO")).toLongLong();
            auto [it, novo] = liquido.try_emplace({operacao, familia, ordem, codigo});
            if (novo) it->second = produto(q);
            it->second.gramas += tipo == u"SOBRA_ANTERIOR" ? -g : g;
        }
    }
    for (auto& [chave, p] : liquido) leitura.produtos.push_back(std::move(p));

    Balanco& balanco = leitura.balanco;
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
    return leitura;
}

Balanco calculaBalanco(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    return leAnalise(nomeBanco, filtros).balanco;
}

}  // namespace zemor::desossa
