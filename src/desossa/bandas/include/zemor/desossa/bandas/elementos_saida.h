#pragma once

#include <QString>
#include <QStringList>

namespace zemor::desossa {

// The names of one output sub-report's bands and elements that the band
// handlers switch and fill: the product-group layout (ppChildReport1) and its
// contract twin (ppChildReport2) run the same calculations on their own names.
struct ElementosSaida {
    // Rows and groups of standard-yield and complementary groups do not print.
    QString detalhe;
    QString rodapeGrupo;

    // Parent-group footer.
    QString rodapeGrupoPai;
    QString descricaoGrupoPai;      // ppdbGrupoPai: its print accumulates
    QString somaPesoGrupoPai;       // ppdbPesoGrupoPadrao
    QStringList dadosGrupoPai;      // the six data elements of an ordinary group
    QString pesoGrupoPadrao;        // ppPesoGrupoPadrao
    QString rendimentoGrupoPadrao;  // ppRendPai
    QString pesoMedioGrupoPadrao;   // ppPesoMedioPcEntGrupoPadrao
    QString metaGrupoPai;           // the parent group's target, from its groups'

    // Type footer.
    QString rodapeTipo;
    QString rotuloTotalCorte;      // ppLblTotalCorte
    QString somaRendimentoCortes;  // ppDBCalcRendTipoCorte
    QString quebraCortes;          // ppLabel57
    QString pesoTotalTipo;         // ppPesoTotalTipo
    QString rendimentoTipo;        // ppRendTipo
    QString quebraReal;            // ppDBText19: the loss against line 2's printed yield
    QStringList conjuntoCortes;    // the seventeen cut-yield elements

    // Summary.
    QString resumo;
    QString pesoTotalGeral;
    QString somaPecasGeral;
    QString pesoMedioPecaGeral;
    QString somaCaixasGeral;
    QString pesoMedioCaixaGeral;

    static const ElementosSaida& porGrupo();     // ppChildReport1
    static const ElementosSaida& porContrato();  // ppChildReport2
};

}  // namespace zemor::desossa
