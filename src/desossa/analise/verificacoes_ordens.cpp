// Checks of the production orders, their weighings and their lots.
#include <algorithm>
#include <cmath>
#include <map>

#include "verificacoes_internas.h"
#include "zemor/db/query.h"
#include "zemor/desossa/analise/consulta_analise.h"

namespace zemor::desossa {

namespace {

// The orders that pass `escolhe`, one finding per operation and family.
template <typename F>
void ordensPorFamilia(const ContextoVerificacoes& c, const DefinicaoVerificacao& d, std::vector<Verificacao>& achados,
                      F&& escolhe, const QString& modelo)
{
    // The map's key sorts the findings by operation and then family, whatever order the orders
    // were read in. A group appears only when an order passes, so no finding has a count of zero.
    std::map<std::pair<QString, qlonglong>, QList<qlonglong>> porFamilia;
    for (const OrdemAnalise& o : c.ordens)
        if (escolhe(o)) porFamilia[{o.operacao, o.codigoFamilia}] << o.idTabelaPcp;
    for (const auto& [chave, ordens] : porFamilia) {
        // The model has to carry %1 for the number of orders and %2 for the place, the latter
        // right after an "n" that joins with the article onde returns.
        Verificacao v = d.achado(modelo.arg(ordens.size()).arg(onde(chave.first, chave.second)), chave.first,
                                 chave.second);
        v.ordens = ordens;
        achados.push_back(v);
    }
}

}  // namespace

void verificaOrdemSemSaida(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                           std::vector<Verificacao>& achados)
{
    // An order with neither input nor output is left out here and in verificaOrdemSemEntrada as
    // well, since each asks for one side to be above zero.
    ordensPorFamilia(
        c, d, achados, [](const OrdemAnalise& o) { return o.entradaGramas > 0 && o.saidaGramas == 0; },
        QStringLiteral("%1 ordem(ns) com matéria-prima e sem nenhuma saída pesada n%2: confira os apontamentos."));
}

void verificaOrdemSemEntrada(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                             std::vector<Verificacao>& achados)
{
    ordensPorFamilia(
        c, d, achados, [](const OrdemAnalise& o) { return o.saidaGramas > 0 && o.entradaGramas == 0; },
        QStringLiteral("%1 ordem(ns) com saída e sem matéria-prima n%2: a saída não entra no relatório da família."));
}

void verificaOrdemAberta(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                         std::vector<Verificacao>& achados)
{
    // An order counts as open as long as its standards are not recorded; its weights are not
    // looked at.
    ordensPorFamilia(
        c, d, achados, [](const OrdemAnalise& o) { return !o.padroesGravados; },
        QStringLiteral("%1 ordem(ns) ainda aberta(s) n%2: sem padrões gravados, os números podem mudar."));
}

// Adds up the rows of the discarded weighings by operation and family, then turns each sum into
// one finding that names the orders and lots involved.
void verificaPesagensDescartadas(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                                 std::vector<Verificacao>& achados)
{
    db::Query q(c.nomeBanco);
    abreConsultaAnalise(q, QStringLiteral("pesagens_descartadas.sql"), c.filtros);
    struct Soma {
        int pesagens = 0;
        qint64 gramas = 0;
        QList<qlonglong> ordens, lotes;
    };
    std::map<std::pair<QString, qlonglong>, Soma> porFamilia;
    for (q.first(); !q.eof(); q.next()) {
        Soma& s = porFamilia[{q.value(QStringLiteral("OPERACAO")).toString(),
                              q.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong()}];
        // Each row counts as a weighing, while orders and lots are listed once: three rows of one
        // order and one lot give 3 weighings, 1 order and 1 lot.
        ++s.pesagens;
        // Each weight is turned into whole grams before it is added, so the sum gathers no
        // floating-point error.
        s.gramas += gramas(q.value(QStringLiteral("PESO")));
        const qlonglong ordem = q.value(QStringLiteral("ID_TABELA_PCP")).toLongLong();
        const qlonglong lote = q.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong();
        if (!s.ordens.contains(ordem)) s.ordens << ordem;
        if (!s.lotes.contains(lote)) s.lotes << lote;
    }
    for (const auto& [chave, s] : porFamilia) {
        Verificacao v = d.achado(QStringLiteral("%1 pesagem(ns) com %2 fora da matéria-prima n%3: o retorno do lote "
                                                "é igual ou maior que o peso.")
                                     .arg(s.pesagens)
                                     .arg(kg(s.gramas), onde(chave.first, chave.second)),
                                 chave.first, chave.second);
        v.ordens = s.ordens;
        v.lotes = s.lotes;
        achados.push_back(v);
    }
}

// Collects the rows straight into one finding per operation and family. The text can only be
// written in a second pass, because it states the number of lots, known once the last row is read.
void verificaLoteOutraFamilia(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                              std::vector<Verificacao>& achados)
{
    db::Query q(c.nomeBanco);
    abreConsultaAnalise(q, QStringLiteral("lotes_outra_familia.sql"), c.filtros);
    std::map<std::pair<QString, qlonglong>, Verificacao> porFamilia;
    for (q.first(); !q.eof(); q.next()) {
        const QString operacao = q.value(QStringLiteral("OPERACAO")).toString();
        const qlonglong familia = q.value(QStringLiteral("CODIGO_FAMILIA")).toLongLong();
        auto it = porFamilia.find({operacao, familia});
        // The finding starts with an empty text but already has its code, severity, operation and
        // family; it is built only when the key is new, not for each row.
        if (it == porFamilia.end()) it = porFamilia.emplace(std::make_pair(operacao, familia), d.achado({}, operacao, familia)).first;
        Verificacao& v = it->second;
        const qlonglong ordem = q.value(QStringLiteral("ID_TABELA_PCP")).toLongLong();
        if (!v.ordens.contains(ordem)) v.ordens << ordem;
        v.lotes << q.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong();
    }
    for (auto& [chave, v] : porFamilia) {
        v.texto = QStringLiteral("%1 lote(s) feito(s) por ordem de outra família lido(s) n%2: confira a ordem da "
                                 "pesagem.")
                      .arg(v.lotes.size())
                      .arg(onde(chave.first, chave.second));
        achados.push_back(v);
    }
}

// Works out the average box weight of each product in each order, takes the median over the orders
// as the product's usual weight, and reports the orders that stray from it by more than the limit.
// Unlike the other checks here, it gives one finding per order, not per family.
void verificaPesoMedioCaixa(const ContextoVerificacoes& c, const DefinicaoVerificacao& d,
                            std::vector<Verificacao>& achados)
{
    db::Query q(c.nomeBanco);
    abreConsultaAnalise(q, QStringLiteral("pesos_caixas.sql"), c.filtros);
    struct Media {
        QString operacao;
        qlonglong familia, ordem;
        double kgPorCaixa;
    };
    // Keyed by code and description together, so rows with the same code but different
    // descriptions are compared separately.
    std::map<std::pair<qlonglong, QString>, std::vector<Media>> porProduto;
    // Columns found by name once: a row per order and product.
    const int colCaixas = q.fieldIndex(QStringLiteral("CAIXAS"));
    const int colCodigo = q.fieldIndex(QStringLiteral("CODIGO_PRODUTO"));
    const int colDescricao = q.fieldIndex(QStringLiteral("DESCRICAO_PRODUTO"));
    const int colOperacao = q.fieldIndex(QStringLiteral("OPERACAO"));
    const int colFamilia = q.fieldIndex(QStringLiteral("CODIGO_FAMILIA"));
    const int colOrdem = q.fieldIndex(QStringLiteral("ID_TABELA_PCP"));
    const int colPeso = q.fieldIndex(QStringLiteral("PESO"));
    for (int linha = 0; linha < q.rowCount(); ++linha) {
        const qlonglong caixas = q.valueAt(linha, colCaixas).toLongLong();
        // Without boxes there is no average, and the division below would be by zero.
        if (caixas <= 0) continue;
        // Grams to kilograms, then per box: 460000 g in 20 boxes is 23 kg a box.
        porProduto[{q.valueAt(linha, colCodigo).toLongLong(), q.valueAt(linha, colDescricao).toString()}].push_back(
            {q.valueAt(linha, colOperacao).toString(), q.valueAt(linha, colFamilia).toLongLong(),
             q.valueAt(linha, colOrdem).toLongLong(),
             double(gramas(q.valueAt(linha, colPeso))) / 1000.0 / double(caixas)});
    }
    for (const auto& [produto, medias] : porProduto) {
        // The product's usual weight is the median of its orders': a few odd
        // orders do not move it, and each product is held to its own, so a
        // bin of bone is not odd for being a bin.
        if (medias.size() < 3) continue;
        // A copy, since nth_element reorders what it works on and medias has to keep each weight
        // beside its order.
        std::vector<double> valores;
        for (const Media& m : medias) valores.push_back(m.kgPorCaixa);
        // Puts only the middle value in its place, which is all the median needs and is cheaper
        // than a full sort.
        std::nth_element(valores.begin(), valores.begin() + valores.size() / 2, valores.end());
        // With an even count this is the upper of the two middle values, not their mean: 18, 20,
        // 22 and 40 give 22.
        const double usual = valores[valores.size() / 2];
        // The usual weight is the divisor of the deviation, so zero has to be kept out.
        if (usual <= 0) continue;
        for (const Media& m : medias) {
            // Signed percentage of the usual weight: 23 kg against 20 kg is 15, and 17 kg is -15.
            // The limit is held against the absolute value, so boxes too light and too heavy are
            // treated alike, and a deviation equal to the limit passes.
            const double desvio = (m.kgPorCaixa - usual) * 100.0 / usual;
            if (std::abs(desvio) <= c.limites.desvioPesoMedio) continue;
            const QLocale br(QLocale::Portuguese, QLocale::Brazil);
            // The plus sign is added by hand because number formatting writes only the minus; both
            // directions then show their sign, as in "+15,00 %" and "-15,00 %".
            Verificacao v = d.achado(QStringLiteral("Peso médio de caixa de %1 kg do produto %2 na ordem %3, usual "
                                                    "%4 kg (%5%6): confira a etiquetagem ou a pesagem.")
                                         .arg(br.toString(m.kgPorCaixa, 'f', 3), produto.second)
                                         .arg(m.ordem)
                                         .arg(br.toString(usual, 'f', 3), desvio > 0 ? QStringLiteral("+") : QString(),
                                              pct(desvio)),
                                     m.operacao, m.familia);
            v.ordens = {m.ordem};
            v.produtos = {QStringLiteral("%1 - %2").arg(produto.first).arg(produto.second)};
            achados.push_back(v);
        }
    }
}

}  // namespace zemor::desossa
