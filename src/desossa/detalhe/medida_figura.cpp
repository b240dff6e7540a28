/*
 * Ties the columns a report prints to the level columns that can add up to them. medidas() holds
 * the accepted names for each side, and medidaDaColuna() upper-cases a printed name, renames it
 * where the levels use another and accepts it only if that list has it.
 */
#include "zemor/desossa/detalhe/figura_detalhe.h"

#include <QStringList>

namespace zemor::desossa {

QStringList medidas(LadoFigura lado)
{
    // A weighing is one box and one piece of raw material.
    if (lado == LadoFigura::MateriaPrima)
        return {QStringLiteral("PESO"), QStringLiteral("PECAS"), QStringLiteral("CAIXAS")};
    return {QStringLiteral("PESO"),
            QStringLiteral("PECAS"),
            QStringLiteral("CAIXAS_PRODUZIDAS"),
            QStringLiteral("PECAS_PRODUZIDAS"),
            QStringLiteral("PESO_PRODUZIDO"),
            QStringLiteral("PECAS_CONDENACAO"),
            QStringLiteral("PESO_CONDENACAO"),
            QStringLiteral("PECAS_PROD_COND"),
            QStringLiteral("PESO_PROD_COND"),
            QStringLiteral("PECAS_SOBRA_PERIODO"),
            QStringLiteral("PESO_SOBRA_PERIODO"),
            QStringLiteral("PECAS_SOBRA_ANTERIOR"),
            QStringLiteral("PESO_SOBRA_ANTERIOR")};
}

std::optional<QString> medidaDaColuna(LadoFigura lado, const QString& coluna)
{
    QString c = coluna.toUpper();
    // The two columns the levels name otherwise than the report's data sets.
    if (lado == LadoFigura::MateriaPrima && c == QStringLiteral("QUANTIDADE")) c = QStringLiteral("PECAS");
    // The rename depends on the side: for the output PESO_PRODUZIDAS is looked up as
    // PESO_PRODUZIDO, while for raw material it stays unchanged, is not in the list and gives
    // nothing.
    if (lado == LadoFigura::Saida && c == QStringLiteral("PESO_PRODUZIDAS")) c = QStringLiteral("PESO_PRODUZIDO");
    if (medidas(lado).contains(c)) return c;
    return std::nullopt;
}

}  // namespace zemor::desossa
