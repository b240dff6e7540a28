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
// rows each read most of them.
struct Colunas {
    explicit Colunas(const db::Query& q)
        : operacao(q.fieldIndex(QStringLiteral("OPERACAO"))),
          idFamilia(q.fieldIndex(QStringLiteral("ID_FAMILIA"))),
          codigoFamilia(q.fieldIndex(QStringLiteral("CODIGO_FAMILIA"))),
          idTabelaPcp(q.fieldIndex(QStringLiteral("ID_TABELA_PCP"))),
          tipoMovimento(q.fieldIndex(QStringLiteral("TIPO_MOVIMENTO"))),
          sequencialProduto(q.fieldIndex(QStringLiteral("SEQUENCIAL_PRODUTO"))),
          codigoProduto(q.fieldIndex(QStringLiteral("CODIGO_PRODUTO"))),
          pecas(q.fieldIndex(QStringLiteral("PECAS"))),
          peso(q.fieldIndex(QStringLiteral("PESO"))),
          metaPonderada(q.fieldIndex(QStringLiteral("META_PONDERADA"))),
          pesoGrupoEntrada(q.fieldIndex(QStringLiteral("PESO_GP_ENT"))),
          pesoTotalEntrada(q.fieldIndex(QStringLiteral("PESO_TOTAL_ENT")))
    {
    }
    int operacao, idFamilia, codigoFamilia, idTabelaPcp, tipoMovimento, sequencialProduto, codigoProduto, pecas, peso,
        metaPonderada, pesoGrupoEntrada, pesoTotalEntrada;
};

// A product with its group, as every movement row of it needs them.
struct ProdutoCadastro {
    QString descricao;
    qlonglong idGrupo = 0;
    QString codigoGrupo;
    bool temGrupoPai = false;
    qlonglong grupoPai = 0;
    QString descricaoGrupoPai;
    QString grupo;
    bool principal = false;
    double padrao = 0;
    double padraoReprocesso = 0;
    double padraoGrupo = 0;
};

std::map<qlonglong, ProdutoCadastro> leProdutos(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    db::Query q(nomeBanco);
    abreConsultaAnalise(q, QStringLiteral("produtos_analise.sql"), filtros);
    std::map<qlonglong, ProdutoCadastro> produtos;
    for (q.first(); !q.eof(); q.next()) {
        ProdutoCadastro p;
        p.descricao = q.value(QStringLiteral("DESCRICAO_PRODUTO")).toString();
        p.idGrupo = q.value(QStringLiteral("ID_GRUPO")).toLongLong();
        const QVariant codigoGrupo = q.value(QStringLiteral("CODIGO_GRUPO"));
        p.codigoGrupo = codigoGrupo.isNull() ? QString() : QString::number(codigoGrupo.toDouble(), 'f', 1);
        const QVariant pai = q.value(QStringLiteral("GRUPO_PAI"));
        p.temGrupoPai = !pai.isNull();
        p.grupoPai = pai.toLongLong();
        p.descricaoGrupoPai = q.value(QStringLiteral("DESCRICAO_GRUPO_PAI")).toString();
        p.grupo = q.value(QStringLiteral("GRUPO")).toString();
        p.principal = q.value(QStringLiteral("TIPO")).toString() == QLatin1String("PRODUTO");
        p.padrao = q.value(QStringLiteral("PADRAO_PRODUTO")).toDouble();
        p.padraoReprocesso = q.value(QStringLiteral("PADRAO_REPROCESSO")).toDouble();
        p.padraoGrupo = q.value(QStringLiteral("PADRAO_GRUPO")).toDouble();
        produtos[q.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toLongLong()] = p;
    }
    return produtos;
}

std::map<qlonglong, QString> leFamilias(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    db::Query q(nomeBanco);
    abreConsultaAnalise(q, QStringLiteral("familias_analise.sql"), filtros);
    std::map<qlonglong, QString> familias;
    for (q.first(); !q.eof(); q.next()) {
        const QVariant nome = q.value(QStringLiteral("NOME_FAMILIA"));
        if (!nome.isNull()) familias[q.value(QStringLiteral("ID_FAMILIA")).toLongLong()] = nome.toString();
    }
    return familias;
}

QString nomeFamilia(const std::map<qlonglong, QString>& familias, const QVariant& idFamilia)
{
    if (!idFamilia.isNull()) {
        if (const auto f = familias.find(idFamilia.toLongLong()); f != familias.end()) return f->second;
    }
    return QStringLiteral("(SEM FAMILIA)");
}

bool antes(const SubprodutoBalanco& a, const SubprodutoBalanco& b)
{
    return std::tie(a.foraDoRelatorio, a.grupoPai) < std::tie(b.foraDoRelatorio, b.grupoPai);
}

// One movement row into its family's balance.
void adiciona(BalancoFamilia& b, const ProdutoCadastro& p, const QString& tipo, qint64 pecas, qint64 g)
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
    } else if (tipo == u"PRODUCAO" && p.principal) {
        b.cortesPecas += pecas;
        b.cortesGramas += g;
    } else {
        // A by-product, or what the report does not count: by parent group.
        SubprodutoBalanco s{p.temGrupoPai ? p.grupoPai : 0,
                            p.temGrupoPai ? p.descricaoGrupoPai : QStringLiteral("(SEM GRUPO)"),
                            tipo == u"FORA", pecas, g};
        BalancoFamilia parcela;
        parcela.subprodutos.push_back(s);
        b.soma(parcela);
    }
}

ProdutoAnalise produto(const db::Query& q, const Colunas& c, const ProdutoCadastro& p, const QString& operacao,
                       qlonglong familia, qlonglong ordem, qlonglong codigo)
{
    ProdutoAnalise a;
    a.operacao = operacao;
    a.codigoFamilia = familia;
    a.idTabelaPcp = ordem;
    a.codigoProduto = codigo;
    a.descricaoProduto = p.descricao;
    a.idGrupo = p.idGrupo;
    a.codigoGrupo = p.codigoGrupo;
    a.grupoPai = p.grupoPai;
    a.grupo = p.grupo;
    a.principal = p.principal;
    a.padraoProduto = operacao == u"R" || operacao == u"C" ? p.padraoReprocesso : p.padrao;
    a.padraoGrupo = p.padraoGrupo;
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

    const std::map<qlonglong, ProdutoCadastro> produtos = leProdutos(nomeBanco, filtros);
    const std::map<qlonglong, QString> familias = leFamilias(nomeBanco, filtros);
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
        static const ProdutoCadastro semCadastro;
        const auto achado = produtos.find(q.value(c.sequencialProduto).toLongLong());
        const ProdutoCadastro& p = achado == produtos.end() ? semCadastro : achado->second;

        BalancoFamilia& b = porFamilia[{operacao, familia}];
        b.operacao = operacao;
        b.codigoFamilia = familia;
        b.nomeFamilia = nomeFamilia(familias, q.value(c.idFamilia));
        adiciona(b, p, tipo, pecas, g);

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
            if (novo) it->second = produto(q, c, p, operacao, familia, ordem, codigo);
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
