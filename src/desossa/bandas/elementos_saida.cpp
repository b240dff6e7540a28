/*
 * Builds the two tables of element names that let one set of band handlers drive both output
 * layouts. A shared builder appends a suffix to the names that follow the pattern and takes the
 * irregular ones as arguments. Each table is created on the first call of its accessor and never
 * changes afterwards.
 */
#include "zemor/desossa/bandas/elementos_saida.h"

namespace zemor::desossa {

namespace {

// The contract layout names its twins with the suffix "Contrato", except for a
// few elements that carry numbers of their own.
ElementosSaida elementos(const QString& s, const QString& detalhe, const QString& rodapeGrupo,
                         const QString& rodapeGrupoPai, const QString& rodapeTipo, const QString& resumo,
                         const QString& quebraCortes, const QString& rotuloQuebra, const QString& rotuloQuebraReal,
                         const QString& quebraReal)
{
    // An empty suffix gives "ppdbGrupoPai", the suffix "Contrato" gives "ppdbGrupoPaiContrato".
    // The parameters are all strings, so swapping two arguments in a call still compiles and only
    // shows up as the wrong element being switched or filled.
    ElementosSaida e;
    e.detalhe = detalhe;
    e.rodapeGrupo = rodapeGrupo;
    e.rodapeGrupoPai = rodapeGrupoPai;
    e.descricaoGrupoPai = QStringLiteral("ppdbGrupoPai") + s;
    e.somaPesoGrupoPai = QStringLiteral("ppdbPesoGrupoPadrao") + s;
    // The weight sum is both a field of its own and the first of these six names, so hiding the
    // list hides that element too.
    e.dadosGrupoPai = {e.somaPesoGrupoPai,
                       QStringLiteral("ppDBPesoMedioPcEntGrupoPadrao") + s,
                       QStringLiteral("ppDBRendPai") + s,
                       QStringLiteral("ppDBRendPondGrupoPadrao") + s,
                       QStringLiteral("ppDBVarPercGrupoPadrao") + s,
                       QStringLiteral("ppDBVarKgGrupoPadrao") + s};
    e.pesoGrupoPadrao = QStringLiteral("ppPesoGrupoPadrao") + s;
    // Differs only by the missing "DB" from "ppDBRendPai" in the list above; they are two separate
    // elements, as are the weight and mean-weight pairs.
    e.rendimentoGrupoPadrao = QStringLiteral("ppRendPai") + s;
    e.pesoMedioGrupoPadrao = QStringLiteral("ppPesoMedioPcEntGrupoPadrao") + s;
    e.metaGrupoPai = QStringLiteral("ppMetaGrupoPai") + s;
    e.quebraReal = quebraReal;
    e.rodapeTipo = rodapeTipo;
    e.rotuloTotalCorte = QStringLiteral("ppLblTotalCorte") + s;
    e.somaRendimentoCortes = QStringLiteral("ppDBCalcRendTipoCorte") + s;
    e.quebraCortes = quebraCortes;
    e.pesoTotalTipo = QStringLiteral("ppPesoTotalTipo") + s;
    e.rendimentoTipo = QStringLiteral("ppRendTipo") + s;
    // These thirteen names take the suffix; the four added after the loop make seventeen.
    // "ppDBCalcRendTipoCorte" is also held in somaRendimentoCortes, so a rename must change both
    // places.
    for (const char* nome : {"ppDBCalcPesoTipoCorte", "ppDBCalcRendTipoCorte", "shapeRendTipoTotal", "ppLblTipoTotal2",
                             "ppDBCaixasTipoTotal", "ppDBPecasTipoTotal", "ppDBPesoTipoTotal", "ppDBCalcPecasTipoTotal",
                             "ppDBCalcPesoTipoTotal", "ppDBPesoMedioCxTipoTotal", "ppDBPesoMedioPcTipoTotal",
                             "ppDBPesoMedioPcEntTipo", "ppDBRendTipoTotal"})
        e.conjuntoCortes << QString::fromLatin1(nome) + s;
    // Passed in as complete names because their numbers differ between the layouts: the suffix
    // must not be added here.
    e.conjuntoCortes << rotuloQuebra << quebraCortes << rotuloQuebraReal << quebraReal;
    e.resumo = resumo;
    e.pesoTotalGeral = QStringLiteral("ppPesoTotalGeral") + s;
    e.somaPecasGeral = QStringLiteral("ppDBCalcPecasGeral") + s;
    e.pesoMedioPecaGeral = QStringLiteral("ppPesoMedioPcTotalGeral") + s;
    e.somaCaixasGeral = QStringLiteral("ppDBCalcCaixasGeral") + s;
    e.pesoMedioCaixaGeral = QStringLiteral("ppPesoMedioCxTotalGeral") + s;
    return e;
}

}  // namespace

const ElementosSaida& ElementosSaida::porGrupo()
{
    // A function-local static lives until the program ends, so handlers may keep the returned
    // reference. The last four arguments are, in order, the cut loss, its label, the label of the
    // real loss and the real loss itself.
    static const ElementosSaida e =
        elementos(QString(), QStringLiteral("ppDetailBand3"), QStringLiteral("ppGroupFooterBand7"),
                  QStringLiteral("ppGroupFooterBand5"), QStringLiteral("ppGroupFooterBand1"),
                  QStringLiteral("ppSummaryBand3"), QStringLiteral("ppLabel57"), QStringLiteral("ppLabel55"),
                  QStringLiteral("ppLabel50"), QStringLiteral("ppDBText19"));
    return e;
}

const ElementosSaida& ElementosSaida::porContrato()
{
    // Same argument order as in porGrupo; only the suffix and the numbered names differ.
    static const ElementosSaida e =
        elementos(QStringLiteral("Contrato"), QStringLiteral("ppDetailBand2"), QStringLiteral("ppGroupFooterBand9"),
                  QStringLiteral("ppGroupFooterBand8"), QStringLiteral("ppGroupFooterBand3"),
                  QStringLiteral("ppSummaryBand2"), QStringLiteral("ppLabel59"), QStringLiteral("ppLabel58"),
                  QStringLiteral("ppLabel60"), QStringLiteral("ppDBText43"));
    return e;
}

}  // namespace zemor::desossa
