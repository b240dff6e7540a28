/*
 * Reads a prepared run once and builds from it the balance, the covered orders and each product's
 * net output. Registers of products, families and targets are loaded into maps first, and the
 * movement rows are then joined to them in memory. Raw material totals are summed before the main
 * pass, because each product entry copies them when it is created. The main pass goes through the
 * rows in sorted order and feeds the three results together, and families are finally added up
 * into operations and the whole run.
 */
#include "zemor/desossa/analise/leitura_analise.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "zemor/db/query.h"
#include "zemor/desossa/analise/consulta_analise.h"
#include "zemor/desossa/analise/ordens_cobertas.h"

namespace zemor::desossa {

namespace {

// The columns of movimentos_analise.sql, found by name once: thousands of
// rows each read most of them.
struct Colunas {
    // The query must already be open on the movements statement. The positions hold for that
    // statement's columns alone.
    explicit Colunas(const db::Query& q)
        : operacao(q.fieldIndex(QStringLiteral("OPERACAO"))),
          idFamilia(q.fieldIndex(QStringLiteral("ID_FAMILIA"))),
          idTabelaPcp(q.fieldIndex(QStringLiteral("ID_TABELA_PCP"))),
          tipoMovimento(q.fieldIndex(QStringLiteral("TIPO_MOVIMENTO"))),
          sequencialProduto(q.fieldIndex(QStringLiteral("SEQUENCIAL_PRODUTO"))),
          pecas(q.fieldIndex(QStringLiteral("PECAS"))),
          peso(q.fieldIndex(QStringLiteral("PESO")))
    {
    }
    int operacao, idFamilia, idTabelaPcp, tipoMovimento, sequencialProduto, pecas, peso;
};

// The kinds of movement as movimentos_analise.sql numbers them: in the order
// of their names, which is the order the rows are read in.
enum class Tipo { Condenacao = 0, Entrada, Fora, Producao, SobraAnterior, SobraPeriodo };

// A product with its group, as every movement row of it needs them.
struct ProdutoCadastro {
    // The code people see. Movement rows refer to a product by its sequential number, which is the
    // key of the map and is not kept here.
    qlonglong codigo = 0;
    QString descricao;
    // Tells a product without a group from one whose group id is 0, since a null id reads as 0.
    bool temGrupo = false;
    qlonglong idGrupo = 0;
    QString codigoGrupo;
    bool temGrupoPai = false;
    qlonglong grupoPai = 0;
    QString descricaoGrupoPai;
    QString grupo;
    bool principal = false;
    // Used for operations other than "R" and "C", which take padraoReprocesso instead.
    double padrao = 0;
    double padraoReprocesso = 0;
    double padraoGrupo = 0;
};

// Keyed by SEQUENCIAL_PRODUTO, the number movement rows carry. If the statement gave the same
// number twice, the later row would replace the earlier one.
std::map<qlonglong, ProdutoCadastro> leProdutos(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    db::Query q(nomeBanco);
    abreConsultaAnalise(q, QStringLiteral("produtos_analise.sql"), filtros);
    std::map<qlonglong, ProdutoCadastro> produtos;
    for (q.first(); !q.eof(); q.next()) {
        ProdutoCadastro p;
        p.codigo = q.value(QStringLiteral("CODIGO_PRODUTO")).toLongLong();
        p.descricao = q.value(QStringLiteral("DESCRICAO_PRODUTO")).toString();
        const QVariant idGrupo = q.value(QStringLiteral("ID_GRUPO"));
        p.temGrupo = !idGrupo.isNull();
        p.idGrupo = idGrupo.toLongLong();
        const QVariant codigoGrupo = q.value(QStringLiteral("CODIGO_GRUPO"));
        // One decimal is always written, so 101.1 gives "101.1" and 101 gives "101.0". A null code
        // gives an empty text.
        p.codigoGrupo = codigoGrupo.isNull() ? QString() : QString::number(codigoGrupo.toDouble(), 'f', 1);
        const QVariant pai = q.value(QStringLiteral("GRUPO_PAI"));
        p.temGrupoPai = !pai.isNull();
        p.grupoPai = pai.toLongLong();
        p.descricaoGrupoPai = q.value(QStringLiteral("DESCRICAO_GRUPO_PAI")).toString();
        p.grupo = q.value(QStringLiteral("GRUPO")).toString();
        // This flag decides whether production counts as cuts or as a by-product in the balance.
        p.principal = q.value(QStringLiteral("TIPO")).toString() == QLatin1String("PRODUTO");
        p.padrao = q.value(QStringLiteral("PADRAO_PRODUTO")).toDouble();
        p.padraoReprocesso = q.value(QStringLiteral("PADRAO_REPROCESSO")).toDouble();
        p.padraoGrupo = q.value(QStringLiteral("PADRAO_GRUPO")).toDouble();
        produtos[q.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toLongLong()] = p;
    }
    return produtos;
}

// The groups' weighted standards by operation, family and group.
using Metas = std::map<std::tuple<QString, qlonglong, qlonglong>, QVariant>;

// Targets are kept as QVariant so that a null one stays null and is not taken for a target of 0.
Metas leMetas(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    db::Query q(nomeBanco);
    abreConsultaAnalise(q, QStringLiteral("metas_analise.sql"), filtros);
    Metas metas;
    for (q.first(); !q.eof(); q.next())
        metas[{q.value(QStringLiteral("OPERACAO")).toString(), q.value(QStringLiteral("ID_FAMILIA")).toLongLong(),
               q.value(QStringLiteral("ID_GRUPO")).toLongLong()}] = q.value(QStringLiteral("META_PONDERADA"));
    return metas;
}

// Gives null when the movement has no family, the product has no group, or no target is recorded
// for the combination. The caller sees these cases alike, as no target.
QVariant metaDe(const Metas& metas, const QString& operacao, const QVariant& idFamilia, const ProdutoCadastro& p)
{
    if (idFamilia.isNull() || !p.temGrupo) return {};
    const auto m = metas.find({operacao, idFamilia.toLongLong(), p.idGrupo});
    return m == metas.end() ? QVariant() : m->second;
}

// The raw material weighed in, in grams, by operation and family, and by
// operation, family and the output group each raw material feeds.
struct Entradas {
    // Each weighing counts once here, whatever number of groups its product feeds.
    std::map<std::pair<QString, qlonglong>, qint64> porFamilia;
    // A raw material that feeds several groups counts in full in each, so the groups of a family
    // can add up to more than the family's own total.
    std::map<std::tuple<QString, qlonglong, qlonglong>, qint64> porGrupo;
};

// Sums the raw material rows by product first, then spreads those sums over families and groups.
// The group lookup is thus made once for each product of a family, not once for each weighing.
Entradas somaEntradas(const QString& nomeBanco, const FiltrosRelatorio& filtros, const db::Query& q, const Colunas& c)
{
    std::map<std::tuple<QString, qlonglong, qlonglong>, qint64> porProduto;
    for (int linha = 0; linha < q.rowCount(); ++linha) {
        // The cast relies on the statement numbering its kinds exactly as the Tipo enum does.
        // Changing one without the other would count the wrong rows.
        if (Tipo(q.valueAt(linha, c.tipoMovimento).toInt()) != Tipo::Entrada) continue;
        const QVariant operacao = q.valueAt(linha, c.operacao);
        const QVariant familia = q.valueAt(linha, c.idFamilia);
        // Like a join: a movement without operation or family has no totals.
        if (operacao.isNull() || familia.isNull()) continue;
        porProduto[{operacao.toString(), familia.toLongLong(), q.valueAt(linha, c.sequencialProduto).toLongLong()}] +=
            gramas(q.valueAt(linha, c.peso));
    }
    Entradas e;
    for (const auto& [chave, g] : porProduto) e.porFamilia[{std::get<0>(chave), std::get<1>(chave)}] += g;

    db::Query grupos(nomeBanco);
    abreConsultaAnalise(grupos, QStringLiteral("materia_prima_grupos.sql"), filtros);
    // A multimap, because one raw material may feed several output groups. Each row read adds the
    // product's weight once more, so a repeated pair of product and group would double it.
    std::multimap<qlonglong, qlonglong> gruposDoProduto;
    for (grupos.first(); !grupos.eof(); grupos.next())
        gruposDoProduto.emplace(grupos.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toLongLong(),
                                grupos.value(QStringLiteral("ID_GRUPO")).toLongLong());
    // With 500000 g of a product that feeds groups 7 and 9, both groups receive 500000 g while the
    // family total above holds 500000 g once. A product without groups adds to no group.
    for (const auto& [chave, g] : porProduto) {
        const auto [de, ate] = gruposDoProduto.equal_range(std::get<2>(chave));
        for (auto it = de; it != ate; ++it) e.porGrupo[{std::get<0>(chave), std::get<1>(chave), it->second}] += g;
    }
    return e;
}

struct FamiliaCadastro {
    // The default values are themselves the entry handed out when no family is found.
    qlonglong codigo = 999;
    QString nome = QStringLiteral("(SEM FAMILIA)");
};

// Keyed by the family's id as the movements carry it, while the balance is grouped by the code
// stored in the value.
std::map<qlonglong, FamiliaCadastro> leFamilias(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    db::Query q(nomeBanco);
    abreConsultaAnalise(q, QStringLiteral("familias_analise.sql"), filtros);
    std::map<qlonglong, FamiliaCadastro> familias;
    for (q.first(); !q.eof(); q.next())
        familias[q.value(QStringLiteral("ID_FAMILIA")).toLongLong()] = {
            q.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong(), q.value(QStringLiteral("NOME_FAMILIA")).toString()};
    return familias;
}

// A movement without a family, or of one no longer registered, goes under 999.
const FamiliaCadastro& familiaDe(const std::map<qlonglong, FamiliaCadastro>& familias, const QVariant& idFamilia)
{
    // Static because callers keep its address: Posicao stores a pointer to it that must outlive
    // this call.
    static const FamiliaCadastro semFamilia;
    if (idFamilia.isNull()) return semFamilia;
    const auto f = familias.find(idFamilia.toLongLong());
    return f == familias.end() ? semFamilia : f->second;
}

// Null for a product no longer registered.
const ProdutoCadastro* produtoDe(const std::map<qlonglong, ProdutoCadastro>& produtos, const QVariant& sequencial)
{
    // The returned pointer leads into the map, whose entries do not move, so it stays good as long
    // as the map does. A null number is looked up as 0.
    const auto p = produtos.find(sequencial.toLongLong());
    return p == produtos.end() ? nullptr : &p->second;
}

// False sorts before true, so the by-products the report counts come first, and within each part
// they go by parent group code.
bool antes(const SubprodutoBalanco& a, const SubprodutoBalanco& b)
{
    return std::tie(a.foraDoRelatorio, a.grupoPai) < std::tie(b.foraDoRelatorio, b.grupoPai);
}

// One movement row into its family's balance.
void adiciona(BalancoFamilia& b, const ProdutoCadastro& p, Tipo tipo, qint64 pecas, qint64 g)
{
    // The first branches go by kind alone. Production has to be a main product to count as cuts;
    // production of a by-product and the rows of kind Fora fall through to the last branch. Pieces
    // are dropped for both kinds of leftover, as the balance keeps no count for them.
    if (tipo == Tipo::Entrada) {
        b.entradaPecas += pecas;
        b.entradaGramas += g;
    } else if (tipo == Tipo::SobraAnterior) {
        b.sobraAnteriorGramas += g;
    } else if (tipo == Tipo::SobraPeriodo) {
        b.sobraPeriodoGramas += g;
    } else if (tipo == Tipo::Condenacao) {
        b.condenacaoPecas += pecas;
        b.condenacaoGramas += g;
    } else if (tipo == Tipo::Producao && p.principal) {
        b.cortesPecas += pecas;
        b.cortesGramas += g;
    } else {
        // A by-product, or what the report does not count: by parent group.
        SubprodutoBalanco s{p.temGrupoPai ? p.grupoPai : 0,
                            p.temGrupoPai ? p.descricaoGrupoPai : QStringLiteral("(SEM GRUPO)"),
                            tipo == Tipo::Fora, pecas, g};
        // Wrapped in a balance of its own, so that soma places the by-product by the same code
        // that later adds families together.
        BalancoFamilia parcela;
        parcela.subprodutos.push_back(s);
        b.soma(parcela);
    }
}

// A movement row's place: operation, family, order, product and kind. The
// balance names each family and parent group from its rows in this order;
// sorting the keys here costs less than the server sorting whole rows. The
// operation is sorted by its rank among the run's operations, which sort as
// their texts do.
struct Posicao {
    // The pointers lead into maps and a static entry that outlive the sorted list, which avoids
    // copying names and register entries for each row.
    const FamiliaCadastro* cadastroFamilia;
    const ProdutoCadastro* cadastroProduto;
    const QString* operacao;
    // A pointer, not a value, because the ranks are known only after the last row has been read.
    int* rankOperacao;
    qlonglong familia, ordem, codigo;
    Tipo tipo;
    // Where the row sits in the query, used later to fetch its pieces and weight. It takes no part
    // in the comparison.
    int linha;
    bool operator<(const Posicao& o) const
    {
        return std::tie(*rankOperacao, familia, ordem, codigo, tipo) <
               std::tie(*o.rankOperacao, o.familia, o.ordem, o.codigo, o.tipo);
    }
};

// The positions point into the operacoes map beside them. A copy of this struct would still point
// at the original's map, so it is filled by reference and used in place.
struct LinhasEmOrdem {
    std::map<QString, int> operacoes;  // each operation with its rank
    std::vector<Posicao> posicoes;
};

// The rows of the products still registered, in order.
void emOrdem(const db::Query& q, const Colunas& c, const std::map<qlonglong, FamiliaCadastro>& familias,
             const std::map<qlonglong, ProdutoCadastro>& produtos, LinhasEmOrdem& linhas)
{
    linhas.posicoes.reserve(std::size_t(q.rowCount()));
    for (int linha = 0; linha < q.rowCount(); ++linha) {
        const ProdutoCadastro* p = produtoDe(produtos, q.valueAt(linha, c.sequencialProduto));
        // A row whose product is not in the register is left out here, so it reaches neither the
        // balance nor the orders nor the net output.
        if (!p) continue;
        const FamiliaCadastro& f = familiaDe(familias, q.valueAt(linha, c.idFamilia));
        // The 0 is a placeholder until the ranks are given out below. A null operation reads as an
        // empty text and is grouped under it.
        auto& operacao = *linhas.operacoes.try_emplace(q.valueAt(linha, c.operacao).toString(), 0).first;
        linhas.posicoes.push_back({&f, p, &operacao.first, &operacao.second, f.codigo,
                                   q.valueAt(linha, c.idTabelaPcp).toLongLong(), p->codigo,
                                   Tipo(q.valueAt(linha, c.tipoMovimento).toInt()), linha});
    }
    // The map runs in text order, so operations "C", "P" and "R" get ranks 0, 1 and 2. This has to
    // come before the sort, since until then the ranks are all 0 and would not separate
    // operations.
    int rank = 0;
    for (auto& operacao : linhas.operacoes) operacao.second = rank++;
    // Rows equal in the five sort keys keep the order the query gave them, so the result is the
    // same from run to run.
    std::stable_sort(linhas.posicoes.begin(), linhas.posicoes.end());
}

// Fills in what stays the same for a product in one order, from the first of its rows. The net
// weight is left at 0 for the caller to add to.
ProdutoAnalise produto(const db::Query& q, int linha, const Colunas& c, const ProdutoCadastro& p, const Metas& metas,
                       const Entradas& entradas, const QString& operacao, qlonglong familia, qlonglong ordem,
                       qlonglong codigo)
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
    // An operation of "R" or "C" is measured against the reprocess standard, and others against
    // the normal one.
    a.padraoProduto = operacao == u"R" || operacao == u"C" ? p.padraoReprocesso : p.padrao;
    a.padraoGrupo = p.padraoGrupo;
    const QVariant meta = metaDe(metas, operacao, q.valueAt(linha, c.idFamilia), p);
    a.temMeta = !meta.isNull();
    a.meta = meta.toDouble();
    // The operation passed in has already turned null into an empty text, so the row is read again
    // to tell the two apart. somaEntradas skips rows with a null operation or family, so there are
    // no totals to look up for them.
    const QVariant operacaoLida = q.valueAt(linha, c.operacao);
    const QVariant idFamilia = q.valueAt(linha, c.idFamilia);
    if (!operacaoLida.isNull() && !idFamilia.isNull()) {
        if (p.temGrupo) {
            const auto g = entradas.porGrupo.find({operacao, idFamilia.toLongLong(), p.idGrupo});
            // Keeps "no raw material mapped to this group" apart from a mapped weight of 0 g.
            a.temEntradaGrupo = g != entradas.porGrupo.end();
            if (a.temEntradaGrupo) a.entradaGrupoGramas = g->second;
        }
        const auto f = entradas.porFamilia.find({operacao, idFamilia.toLongLong()});
        if (f != entradas.porFamilia.end()) a.entradaFamiliaGramas = f->second;
    }
    return a;
}

}  // namespace

// Makes a single pass over the movements for the three results, so they rest on the same rows and
// the same rounding.
LeituraAnalise leAnalise(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    LeituraAnalise leitura;
    // Has to come first: the statements below read the covered orders from the temporary table
    // this call writes.
    gravaOrdensCobertas(nomeBanco, filtros);

    db::Query ordens(nomeBanco);
    abreConsultaAnalise(ordens, QStringLiteral("ordens_analise.sql"), filtros);
    // Holds positions and not pointers, because leitura.ordens may move its contents while it
    // grows.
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
    const std::map<qlonglong, FamiliaCadastro> familias = leFamilias(nomeBanco, filtros);
    const Metas metas = leMetas(nomeBanco, filtros);
    db::Query q(nomeBanco);
    abreConsultaAnalise(q, QStringLiteral("movimentos_analise.sql"), filtros);
    const Colunas c(q);
    // Needs the whole set of rows before the main pass, since produto() copies finished totals and
    // does not see later additions.
    const Entradas entradas = somaEntradas(nomeBanco, filtros, q, c);
    // Ordered by operation and then by family code. The totals at the end depend on that order.
    std::map<std::pair<QString, qlonglong>, BalancoFamilia> porFamilia;
    // The report's net output of a product in an order: made, plus leftover
    // made for later, less leftover of earlier days.
    std::map<std::tuple<QString, qlonglong, qlonglong, qlonglong>, ProdutoAnalise> liquido;
    LinhasEmOrdem linhas;
    emOrdem(q, c, familias, produtos, linhas);
    for (const Posicao& l : linhas.posicoes) {
        const QString& operacao = *l.operacao;
        const qlonglong familia = l.familia;
        const qlonglong ordem = l.ordem;
        const Tipo tipo = l.tipo;
        const qint64 pecas = q.valueAt(l.linha, c.pecas).toLongLong();
        const qint64 g = gramas(q.valueAt(l.linha, c.peso));
        const ProdutoCadastro& p = *l.cadastroProduto;

        // The key is the family's code, not its id, so movements without a family and those of
        // unregistered families share the entry for 999 within an operation.
        BalancoFamilia& b = porFamilia[{operacao, familia}];
        b.operacao = operacao;
        b.codigoFamilia = familia;
        b.nomeFamilia = l.cadastroFamilia->nome;
        adiciona(b, p, tipo, pecas, g);

        // A movement whose order is not in the list still counts in the balance above, but has no
        // order record to add to.
        if (const auto o = ordemPorId.find(ordem); o != ordemPorId.end()) {
            OrdemAnalise& registro = leitura.ordens[o->second];
            // Output here is whatever is neither raw material nor carried-in leftover, so
            // condemnation and the rows of kind Fora count along with production and leftover
            // made.
            if (tipo == Tipo::Entrada)
                registro.entradaGramas += g;
            else if (tipo != Tipo::SobraAnterior)
                registro.saidaGramas += g;
        }
        // Raw material, condemnation and the rows of kind Fora are no part of a product's net
        // output. A product with no other rows in an order gets no entry.
        if (tipo == Tipo::Producao || tipo == Tipo::SobraPeriodo || tipo == Tipo::SobraAnterior) {
            const qlonglong codigo = l.codigo;
            auto [it, novo] = liquido.try_emplace({operacao, familia, ordem, codigo});
            // Built once for each product and order. The rows that follow only change the weight.
            if (novo) it->second = produto(q, l.linha, c, p, metas, entradas, operacao, familia, ordem, codigo);
            // With 100 kg made, 10 kg left over for later and 4 kg carried in, the entry ends at
            // 100000 + 10000 - 4000 = 106000 g. It goes negative when the carried-in leftover
            // outweighs the rest.
            it->second.gramas += tipo == Tipo::SobraAnterior ? -g : g;
        }
    }
    // The products leave in key order: operation, family, order, product code.
    for (auto& [chave, p] : liquido) leitura.produtos.push_back(std::move(p));

    Balanco& balanco = leitura.balanco;
    balanco.execucao.nomeFamilia = QStringLiteral("Toda a execução");
    for (auto& [chave, familia] : porFamilia) {
        std::sort(familia.subprodutos.begin(), familia.subprodutos.end(), antes);
        // The map keeps the families of an operation next to each other, so comparing with the
        // last operation added is enough to know when a new one begins.
        if (balanco.operacoes.empty() || balanco.operacoes.back().operacao != familia.operacao) {
            BalancoFamilia operacao;
            operacao.operacao = familia.operacao;
            operacao.nomeFamilia = QStringLiteral("Todas as famílias");
            balanco.operacoes.push_back(operacao);
        }
        // Both sums must be taken before the family is moved into the result below, which may
        // leave its name and by-products empty.
        balanco.operacoes.back().soma(familia);
        balanco.execucao.soma(familia);
        balanco.familias.push_back(std::move(familia));
    }
    return leitura;
}

Balanco calculaBalanco(const QString& nomeBanco, const FiltrosRelatorio& filtros)
{
    // Does the full reading, including writing the temporary table, and keeps just the balance. A
    // caller that also needs orders or products should call leAnalise once instead.
    return leAnalise(nomeBanco, filtros).balanco;
}

}  // namespace zemor::desossa
