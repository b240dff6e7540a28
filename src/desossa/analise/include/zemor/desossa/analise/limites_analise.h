#pragma once

namespace zemor::desossa {

// The limits the checks compare with. Defaults as below; a deployment sets
// them in the settings file (ZEMOR_SETTINGS_FILE, group "analise") or in the
// environment (ZEMOR_ANALISE_PERDA_MAXIMA, ...), in percent or points.
struct LimitesAnalise {
    double perdaMaxima = 3.0;          // real loss, % of the raw material
    double variacaoMaxima = 5.0;       // a group's variation against its standard, points either way
    double sobraAnteriorMaxima = 10.0; // leftover carried in, % of the family's output
    double desvioPesoMedio = 25.0;     // an order's average box weight against the product's usual, %

    static LimitesAnalise carrega();
};

}  // namespace zemor::desossa
