/*
 * Fills and hides the output bands of one subreport, following the order in which the report
 * prints them. Group footers collect the targets, the parent group's footer shows and clears them,
 * and printing the parent group's description adds its weight and yield to the shared
 * accumulators. The type footer and the summary read those totals, and the summary clears them for
 * the next run. The handlers therefore depend on the print order and on the query standing on the
 * row being printed.
 */
#include "zemor/desossa/bandas/bandas_saida.h"

#include <algorithm>

#include "zemor/db/query.h"
#include "zemor/report/picture.h"

namespace zemor::desossa {

namespace {

const QString pictureKg = QStringLiteral("###,##0.000");
const QString pictureKgTotal = QStringLiteral("###,###,###,##0.000");
const QString picturePercentual = QStringLiteral("##0.00%");
const QString pictureQuebraCortes = QStringLiteral("##0.000 %");
const QString pictureQuebraReal = QStringLiteral("0.00 %");

}  // namespace

BandasSaida::BandasSaida(report::Report& relatorio, db::Query& consulta, const ElementosSaida& nomes,
                         AcumuladoresRendimento& acumuladores, const FiltrosRelatorio& filtros,
                         const numbers::FormatSettings& formato)
    : relatorio_(relatorio), consulta_(consulta), nomes_(nomes), acumuladores_(acumuladores), filtros_(filtros),
      formato_(formato)
{
    // A run that stopped halfway could leave targets behind, so the collection starts empty each
    // time.
    relatorio_.onBeforeGenerate([this] { metasGrupos_ = {}; });
    relatorio_.onBeforePrint(nomes_.detalhe, [this] { linhaBeforePrint(nomes_.detalhe); });
    relatorio_.onBeforePrint(nomes_.rodapeGrupo, [this] { rodapeGrupoBeforePrint(); });
    relatorio_.onBeforePrint(nomes_.rodapeGrupoPai, [this] { rodapeGrupoPaiBeforePrint(); });
    relatorio_.onPrint(nomes_.descricaoGrupoPai, [this] { grupoPaiPrint(); });
    relatorio_.onBeforePrint(nomes_.rodapeTipo, [this] { rodapeTipoBeforePrint(); });
    relatorio_.onBeforePrint(nomes_.resumo, [this] { resumoBeforePrint(); });
}

QString BandasSaida::apuracao() const
{
    return consulta_.value(QStringLiteral("APURACAO_RENDIMENTO")).toString();
}

double BandasSaida::numero(const QString& coluna) const
{
    return consulta_.value(coluna).toDouble();
}

QString BandasSaida::formata(const QString& picture, double valor) const
{
    return report::formatPicture(picture, valor, formato_);
}

void BandasSaida::mostra(const QStringList& elementos, bool visivel)
{
    for (const QString& nome : elementos) relatorio_.element(nome).setVisible(visivel);
}

void BandasSaida::linhaBeforePrint(const QString& banda)
{
    const QString a = apuracao();
    // Groups of these kinds have their figures calculated for the parent group's footer, so their
    // detail lines and group footers are hidden.
    const bool grupoPadrao = a.startsWith(u'D') || a.startsWith(u'R');
    relatorio_.band(banda).setVisible(!grupoPadrao);
}

void BandasSaida::rodapeGrupoBeforePrint()
{
    linhaBeforePrint(nomes_.rodapeGrupo);
    const report::Decimal meta =
        report::Decimal::fromVariant(consulta_.value(QStringLiteral("RENDIMENTO_PADRAO_GRUPO")));
    // The target is collected even when the footer has just been hidden. Both the sum and the list
    // are kept, as metaGrupoPai() picks one or the other by the company's weighing method.
    metasGrupos_.soma += meta;
    metasGrupos_.metas << meta;
}

// What a reader can check against the groups above: their targets added up.
// A company that weighs standards within the parent group records the
// parent's target on each of its groups: that one figure, when they agree.
QString BandasSaida::metaGrupoPai() const
{
    static const QString picture = QStringLiteral("0.000 %");
    const QList<report::Decimal>& metas = metasGrupos_.metas;
    if (metas.isEmpty()) return {};
    if (filtros_.metodoRendimentoPonderado == 0) return report::formatPicture(picture, metasGrupos_.soma, formato_);
    // Compared as exact decimals, so equal recorded targets match without a tolerance. Targets of
    // 60, 60 give "60", while 60, 58 give an empty caption.
    const bool iguais =
        std::all_of(metas.begin(), metas.end(), [&](const report::Decimal& m) { return m == metas.front(); });
    return iguais ? report::formatPicture(picture, metas.front(), formato_) : QString();
}

void BandasSaida::rodapeGrupoPaiBeforePrint()
{
    relatorio_.element(nomes_.metaGrupoPai).setCaption(metaGrupoPai());
    // Cleared once shown, so that the next parent group adds up its own groups alone.
    metasGrupos_ = {};
    const QString a = apuracao();
    // A "D" group is not in G yet.
    const std::optional<GrupoCalculado> g =
        grupoCalculado(a, numero(QStringLiteral("RENDIMENTO")), numero(QStringLiteral("PESO_TOTAL_ENT")),
                       numero(QStringLiteral("PESO_TOTAL_PRODUCAO")), acumuladores_.PesoTotalGrupoPadrao);
    const bool grupoPadrao = g.has_value();
    if (g) {
        relatorio_.element(nomes_.pesoGrupoPadrao).setCaption(formata(pictureKg, g->peso));
        relatorio_.element(nomes_.rendimentoGrupoPadrao).setCaption(formata(picturePercentual, g->rendimento));
    }
    // "Pç Entrada" is a weight per input piece: the group's weight is no such
    // figure, and its input pieces are not known here.
    relatorio_.element(nomes_.pesoMedioGrupoPadrao).setCaption(QString());
    // The calculated figures and the regular ones exclude each other, so one set is always hidden
    // when the other shows.
    mostra({nomes_.pesoGrupoPadrao, nomes_.pesoMedioGrupoPadrao, nomes_.rendimentoGrupoPadrao}, grupoPadrao);
    mostra(nomes_.dadosGrupoPai, !grupoPadrao);
}

void BandasSaida::grupoPaiPrint()
{
    AcumuladoresRendimento& acc = acumuladores_;
    const QString a = apuracao();
    const std::optional<GrupoCalculado> g =
        grupoCalculado(a, numero(QStringLiteral("RENDIMENTO")), numero(QStringLiteral("PESO_TOTAL_ENT")),
                       numero(QStringLiteral("PESO_TOTAL_PRODUCAO")), acc.PesoTotalGrupoPadrao);
    // The remainder of a "D" group must be worked out before its own weight is added below, or it
    // would be subtracted from itself.
    if (g) {
        // Rounded before adding, so that the total matches the printed lines: two yields of 12.344
        // print as 12.34 and add up to 24.68, where the unrounded sum would print 24.69.
        acc.RendimentoQuebra += arredonda2(g->rendimento);
        acc.PesoTotalGrupoPadrao += g->peso;
    } else if (consulta_.value(QStringLiteral("TIPO")).toString().toUpper() == QStringLiteral("SUB-PRODUTO")) {
        // Groups that are neither calculated nor by-products add nothing, as their weight is
        // already part of the production total.
        acc.PesoTotalSubProduto += relatorio_.sumValue(nomes_.somaPesoGrupoPai).toDouble();
        acc.RendimentoQuebra += arredonda2(numero(QStringLiteral("RENDIMENTO_GRUPO_PAI")));
    }
}

void BandasSaida::rodapeTipoBeforePrint()
{
    const bool produto = consulta_.value(QStringLiteral("TIPO")).toString().toUpper() == QStringLiteral("PRODUTO");
    if (produto) {
        relatorio_.element(nomes_.rotuloTotalCorte).setCaption(QStringLiteral("Total Rendimento (Cortes %)"));
        // Each loss is 100 less the yield as it prints beside it, so the two add up.
        const report::Decimal cem = report::Decimal::fromDouble(100.0);
        // A sum of 97.1236 prints as 97.124, so the loss becomes 2.876.
        const report::Decimal quebra = cem - arredonda3(relatorio_.sumValue(nomes_.somaRendimentoCortes));
        relatorio_.element(nomes_.quebraCortes)
            .setCaption(report::formatPicture(pictureQuebraCortes, quebra, formato_));
        // The same at two decimals: 97.456 prints as 97.46 and leaves a loss of 2.54.
        const double real = arredonda2(numero(QStringLiteral("RENDIMENTO_TIPO_TOTAL")));
        relatorio_.element(nomes_.quebraReal).setCaption(formata(pictureQuebraReal, 100.0 - real));
    } else {
        // These totals were gathered by grupoPaiPrint() over the parent groups printed before this
        // footer.
        const AcumuladoresRendimento& acc = acumuladores_;
        relatorio_.element(nomes_.pesoTotalTipo)
            .setCaption(formata(pictureKgTotal, acc.PesoTotalGrupoPadrao + acc.PesoTotalSubProduto));
        relatorio_.element(nomes_.rendimentoTipo).setCaption(formata(picturePercentual, acc.RendimentoQuebra));
        relatorio_.element(nomes_.rotuloTotalCorte).setCaption(QStringLiteral("Total Rendimento (Quebra)"));
    }
    mostra(nomes_.conjuntoCortes, produto);
    mostra({nomes_.pesoTotalTipo, nomes_.rendimentoTipo}, !produto);
}

void BandasSaida::resumoBeforePrint()
{
    AcumuladoresRendimento& acc = acumuladores_;
    const double producao = numero(QStringLiteral("PESO_TOTAL_PRODUCAO"));
    // When no calculated group has contributed weight, the unaccounted part of the input takes its
    // place: 1,000 in and 950 produced add 50, for a total of 1,000. If production exceeds the
    // input, the complement is zero and the total is the production.
    if (acc.PesoTotalGrupoPadrao == 0.0)
        acc.PesoTotalGrupoPadrao += complemento(numero(QStringLiteral("PESO_TOTAL_ENT")), producao, 0.0).peso;
    const double total = producao + acc.PesoTotalGrupoPadrao;
    relatorio_.element(nomes_.pesoTotalGeral).setCaption(formata(pictureKgTotal, total));
    // No pieces or boxes: a zero in place of a division.
    const double pecas = relatorio_.sumValue(nomes_.somaPecasGeral).toDouble();
    relatorio_.element(nomes_.pesoMedioPecaGeral)
        .setCaption(formata(pictureKgTotal, pecas != 0.0 ? total / pecas : 0.0));
    const double caixas = relatorio_.sumValue(nomes_.somaCaixasGeral).toDouble();
    relatorio_.element(nomes_.pesoMedioCaixaGeral)
        .setCaption(formata(pictureKgTotal, caixas != 0.0 ? total / caixas : 0.0));
    // Must come last, after the totals are read: the accumulators are shared, and the next
    // family's output has to start from zero.
    acc.zera();
}

}  // namespace zemor::desossa
