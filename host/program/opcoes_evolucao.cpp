/*
 * Reads the options that add a comparison with another period and a trend over several periods to
 * the report. leEvolucao first refuses combinations that make no sense, then parses the values and
 * sets the matching sections of the request. A section whose option is absent stays as the caller
 * had it.
 */
#include "opcoes_evolucao.h"

#include <QRegularExpression>

namespace zemor::host {

namespace {

// The same limit holds for weeks and for months.
constexpr int maximoPeriodos = 104;

desossa::ComparacaoPedida leComparacao(const QString& valor)
{
    const QString texto = valor.trimmed();
    // A comparison without a period stands for "anterior"; an explicit interval carries its own
    // dates.
    if (texto == QStringLiteral("anterior")) return {};
    // The pattern checks only the shape. "2024-02-30:2024-03-10" matches it, and QDate then yields
    // an invalid first date; text that does not match gives two null dates, so the one test below
    // catches both.
    static const QRegularExpression intervalo(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}):(\\d{4}-\\d{2}-\\d{2})$"));
    const auto achado = intervalo.match(texto);
    const QDate inicio = achado.hasMatch() ? QDate::fromString(achado.captured(1), Qt::ISODate) : QDate();
    const QDate fim = achado.hasMatch() ? QDate::fromString(achado.captured(2), Qt::ISODate) : QDate();
    if (!inicio.isValid() || !fim.isValid())
        throw EntradaRecusada(
            QStringLiteral("Valor inválido em --comparar-com: '%1' (use anterior ou AAAA-MM-DD:AAAA-MM-DD).")
                .arg(texto));
    // Equal dates pass and make a comparison with a single day.
    if (inicio > fim)
        throw EntradaRecusada(QStringLiteral("Período inválido em --comparar-com: %1 é posterior a %2.")
                                  .arg(achado.captured(1), achado.captured(2)));
    return {desossa::Periodo{inicio, fim}};
}

desossa::TendenciaPedida leTendencia(const OpcoesLidas& opcoes)
{
    const QString texto = opcoes.valor(QStringLiteral("tendencia")).trimmed();
    bool ok = false;
    const int periodos = texto.toInt(&ok);
    // Missing or non-numeric text leaves ok false. The bounds are inclusive: 2 and 104 are
    // accepted, 1 and 105 refused.
    if (!ok || periodos < 2 || periodos > maximoPeriodos)
        throw EntradaRecusada(
            QStringLiteral("Valor inválido em --tendencia: '%1' (de 2 a %2 períodos).").arg(texto).arg(maximoPeriodos));
    desossa::TendenciaPedida t;
    t.periodos = periodos;
    // Weeks are the default. Case and outer spaces do not matter, and the month is taken with or
    // without its accent.
    const QString por = opcoes.valor(QStringLiteral("por"), QStringLiteral("semana")).trimmed().toLower();
    if (por == QStringLiteral("semana"))
        t.por = desossa::UnidadePeriodo::Semana;
    else if (por == QStringLiteral("mes") || por == QStringLiteral("mês"))
        t.por = desossa::UnidadePeriodo::Mes;
    else
        throw EntradaRecusada(QStringLiteral("Valor inválido em --por: '%1' (use semana ou mes).").arg(por));
    return t;
}

}  // namespace

std::vector<Opcao> opcoesDaEvolucao()
{
    return {
        {"comparar-com", "anterior|AAAA-MM-DD:AAAA-MM-DD",
         "também a comparação com o período anterior de mesma duração, ou com o período dado"},
        {"tendencia", "N", "também a tendência dos últimos N períodos, o último com a data final"},
        {"por", "semana|mes", "períodos da tendência: semanas (segunda a domingo, o padrão) ou meses"},
    };
}

void leEvolucao(const OpcoesLidas& opcoes, desossa::PedidoRelatorio& pedido)
{
    const bool compara = opcoes.tem(QStringLiteral("comparar-com"));
    const bool tendencia = opcoes.tem(QStringLiteral("tendencia"));
    // Without a trend the unit would be ignored silently, so it is refused, even when it names the
    // default.
    if (opcoes.tem(QStringLiteral("por")) && !tendencia)
        throw EntradaRecusada(QStringLiteral("--por só vale com --tendencia."));
    // Presence alone counts, whatever the order list holds. This comes before the values are
    // parsed, so a bad combination is reported ahead of a malformed date or number.
    if ((compara || tendencia) && opcoes.tem(QStringLiteral("ordens")))
        throw EntradaRecusada(QStringLiteral("--comparar-com e --tendencia tomam todas as ordens de cada período: "
                                             "não se combinam com --ordens."));
    if (compara) pedido.secoes.comparacao = leComparacao(opcoes.valor(QStringLiteral("comparar-com")));
    if (tendencia) pedido.secoes.tendencia = leTendencia(opcoes);
}

}  // namespace zemor::host
