#include "zemor/desossa/analise/leitura_analise.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "zemor/db/query.h"
#include "zemor/desossa/analise/consulta_analise.h"
#include "zemor/desossa/analise/ordens_cobertas.h"

namespace zemor::desossa {

namespace {

// The columns of movimentos_analise.sql, found by name once: thousands of
// rows each read a dozen of them.
struct Colunas {
    explicit Colunas(const db::Query& q)
        : operacao(q.fieldIndex(QStringLiteral("OPERACAO"))),
          codigoFamilia(q.fieldIndex(QStringLiteral("CODIGO_FAMILIA"))),
          nomeFamilia(q.fieldIndex(QStringLiteral("NOME_FAMILIA"))),
          idTabelaPcp(q.fieldIndex(QStringLiteral("ID_TABELA_PCP"))),
          tipoMovimento(q.fieldIndex(QStringLiteral("TIPO_MOVIMENTO"))),
          codigoProduto(q.fieldIndex(QStringLiteral("CODIGO_PRODUTO"))),
          descricaoProduto(q.fieldIndex(QStringLiteral("DESCRICAO_PRODUTO"))),
          idGrupo(q.fieldIndex(QStringLiteral("ID_GRUPO"))),
          codigoGrupo(q.fieldIndex(QStringLiteral("CODIGO_GRUPO"))),
          grupoPai(q.fieldIndex(QStringLiteral("GRUPO_PAI"))),
          descricaoGrupoPai(q.fieldIndex(QStringLiteral("DESCRICAO_GRUPO_PAI"))),
          grupo(q.fieldIndex(QStringLiteral("GRUPO"))),
          tipo(q.fieldIndex(QStringLiteral("TIPO"))),
          pecas(q.fieldIndex(QStringLiteral("PECAS"))),
          peso(q.fieldIndex(QStringLiteral("PESO"))),
          padraoProduto(q.fieldIndex(QStringLiteral("PADRAO_PRODUTO"))),
          padraoGrupo(q.fieldIndex(QStringLiteral("PADRAO_GRUPO"))),
          metaPonderada(q.fieldIndex(QStringLiteral("META_PONDERADA"))),
          pesoGrupoEntrada(q.fieldIndex(QStringLiteral("PESO_GP_ENT"))),
          pesoTotalEntrada(q.fieldIndex(QStringLiteral("PESO_TOTAL_ENT")))
    {
    }
    int operacao, codigoFamilia, nomeFamilia, idTabelaPcp, tipoMovimento, codigoProduto, descricaoProduto, idGrupo,
        codigoGrupo, grupoPai, descricaoGrupoPai, grupo, tipo, pecas, peso, padraoProduto, padraoGrupo, metaPonderada,
        pesoGrupoEntrada, pesoTotalEntrada;
};

bool antes(const SubprodutoBalanco& a, const SubprodutoBalanco& b)
{
    return std::tie(a.foraDoRelatorio, a.grupoPai) < std::tie(b.foraDoRelatorio, b.grupoPai);
}

// One movement row into its family's balance.
void adiciona(BalancoFamilia& b, const db::Query& q, const Colunas& c, const QString& tipo, qint64 pecas, qint64 g)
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
    } else if (tipo == u"PRODUCAO" && q.value(c.tipo).toString() == u"PRODUTO") {
        b.cortesPecas += pecas;
        b.cortesGramas += g;
    } else {
        // A by-product, or what the report does not count: by parent group.
        const QVariant pai = q.value(c.grupoPai);
        SubprodutoBalanco s{pai.isNull() ? 0 : pai.toLongLong(),
                            pai.isNull() ? QStringLiteral("(SEM GRUPO)")
                                         : q.value(c.descricaoGrupoPai).toString(),
                            tipo == u"FORA", pecas, g};
        BalancoFamilia parcela;
        parcela.subprodutos.push_back(s);
        b.soma(parcela);
    }
}

ProdutoAnalise produto(const db::Query& q, const Colunas& c)
{
    ProdutoAnalise a;
    a.operacao = q.value(c.operacao).toString();
    a.codigoFamilia = q.value(c.codigoFamilia).toLongLong();
    a.idTabelaPcp = q.value(c.idTabelaPcp).toLongLong();
    a.codigoProduto = q.value(c.codigoProduto).toLongLong();
    a.descricaoProduto = q.value(c.descricaoProduto).toString();
    a.idGrupo = q.value(c.idGrupo).toLongLong();
    const QVariant codigoGrupo = q.value(c.codigoGrupo);
    a.codigoGrupo = codigoGrupo.isNull() ? QString() : QString::number(codigoGrupo.toDouble(), 'f', 1);
    a.grupoPai = q.value(c.grupoPai).toLongLong();
    a.grupo = q.value(c.grupo).toString();
    a.principal = q.value(c.tipo).toString() == QLatin1String("PRODUTO");
    a.padraoProduto = q.value(c.padraoProduto).toDouble();
    a.padraoGrupo = q.value(c.padraoGrupo).toDouble();
    const QVariant meta = q.value(c.metaPonderada);
    a.temMeta = !meta.isNull();
    a.meta = meta.toDouble();
    const QVariant entradaGrupo = q.value(c.pesoGrupoEntrada);
    a.temEntradaGrupo = !entradaGrupo.isNull();
    a.entradaGrupoGramas = gramas(entradaGrupo);
    a.entradaFamiliaGramas = gramas(q.value(c.pesoTotalEntrada));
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
    const Colunas c(q);
    std::map<std::pair<QString, qlonglong>, BalancoFamilia> porFamilia;
    // The report's net output of a product in an order: made, plus leftover
    // made for later, less leftover of earlier days.
    std::map<std::tuple<QString, qlonglong, qlonglong, qlonglong>, ProdutoAnalise> liquido;
    for (q.first(); !q.eof(); q.next()) {
        const QString operacao = q.value(c.operacao).toString();
        const qlonglong familia = q.value(c.codigoFamilia).toLongLong();
        const qlonglong ordem = q.value(c.idTabelaPcp).toLongLong();
        const QString tipo = q.value(c.tipoMovimento).toString();
        const qint64 pecas = q.value(c.pecas).toLongLong();
        const qint64 g = gramas(q.value(c.peso));

        BalancoFamilia& b = porFamilia[{operacao, familia}];
        b.operacao = operacao;
        b.codigoFamilia = familia;
        b.nomeFamilia = q.value(c.nomeFamilia).toString();
        adiciona(b, q, c, tipo, pecas, g);

        if (const auto o = ordemPorId.find(ordem); o != ordemPorId.end()) {
            OrdemAnalise& registro = leitura.ordens[o->second];
            if (tipo == u"ENTRADA")
                registro.entradaGramas += g;
            else if (tipo != u"SOBRA_ANTERIOR")
                registro.saidaGramas += g;
        }
        if (tipo == u"PRODUCAO" || tipo == u"SOBRA_PERIODO" || tipo == u"SOBRA_ANTERIOR") {
            const qlonglong codigo = q.value(c.codigoProduto).toLongLong();
            auto [it, novo] = liquido.try_emplace({operacao, familia, ordem, codigo});
            if (novo) it->second = produto(q, c);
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
