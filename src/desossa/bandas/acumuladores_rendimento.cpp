/*
 * Works out the weight and yield of groups that are calculated from the input, and rounds figures
 * the way the report prints them. The rounding goes through the report's own pictures with a fixed
 * decimal point, so totals built from the results agree with the printed figures whatever the
 * display locale.
 */
#include "zemor/desossa/bandas/acumuladores_rendimento.h"

#include "zemor/report/picture.h"

namespace zemor::desossa {

Complemento complemento(double pesoEntrada, double pesoProducao, double pesoGrupoPadrao)
{
    Complemento c;
    // What is left of the input, never below zero: 1,000 in, 900 produced and 60 already given to
    // standard groups leave 40, a yield of 4 %.
    c.peso = pesoEntrada - (pesoProducao + pesoGrupoPadrao);
    if (c.peso < 0.0) c.peso = 0.0;
    // No entry weight gives no yield (a positive remainder then needs a negative production).
    if (c.peso != 0.0 && pesoEntrada != 0.0) c.rendimento = c.peso * 100.0 / pesoEntrada;
    return c;
}

std::optional<GrupoCalculado> grupoCalculado(const QString& apuracao, double rendimentoPadrao, double pesoEntrada,
                                             double pesoProducao, double pesoGrupoPadrao)
{
    // "R" takes a fixed share of the input: 3 % of 1,000 is 30. "D" takes the remainder, so its
    // result depends on the standard weight accumulated so far.
    if (apuracao == QStringLiteral("R")) return GrupoCalculado{rendimentoPadrao / 100.0 * pesoEntrada, rendimentoPadrao};
    if (apuracao == QStringLiteral("D")) {
        const Complemento c = complemento(pesoEntrada, pesoProducao, pesoGrupoPadrao);
        return GrupoCalculado{c.peso, c.rendimento};
    }
    return std::nullopt;
}

qlonglong gramasImpressos(double kg)
{
    static const report::Picture tresCasas = report::Picture::parse(QStringLiteral("0.000;-0.000"));
    static const numbers::FormatSettings ponto{u'.', u',', QStringLiteral("yyyy-MM-dd")};
    // Three decimals are always written, so dropping the point turns kilograms into grams: 1.2346
    // prints as "1.235" and gives 1235.
    return tresCasas.format(kg, ponto).remove(u'.').toLongLong();
}

double arredonda2(double valor)
{
    // The display picture's own rounding, written with '.' for the decimal point.
    static const report::Picture duasCasas = report::Picture::parse(QStringLiteral("0.00;-0.00"));
    static const numbers::FormatSettings ponto{u'.', u',', QStringLiteral("yyyy-MM-dd")};
    return duasCasas.format(valor, ponto).toDouble();
}

}  // namespace zemor::desossa

namespace zemor::desossa {

report::Decimal arredonda3(const report::Decimal& valor)
{
    static const report::Picture tresCasas = report::Picture::parse(QStringLiteral("0.000;-0.000"));
    static const numbers::FormatSettings ponto{u'.', u',', QStringLiteral("yyyy-MM-dd")};
    return report::Decimal::fromString(tresCasas.format(valor, ponto));
}

}  // namespace zemor::desossa
