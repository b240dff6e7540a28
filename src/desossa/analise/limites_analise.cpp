#include "zemor/desossa/analise/limites_analise.h"

#include <QSettings>

#include <memory>

namespace zemor::desossa {

namespace {

// A limit that does not read as a number keeps its default: a typo in a
// setting must not switch a check off.
void le(double& limite, const char* ambiente, const char* chave, const QSettings* arquivo)
{
    QString texto;
    if (qEnvironmentVariableIsSet(ambiente))
        texto = qEnvironmentVariable(ambiente);
    else if (arquivo != nullptr)
        texto = arquivo->value(QStringLiteral("analise/") + QLatin1String(chave)).toString();
    bool ok = false;
    const double valor = texto.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok && valor >= 0) limite = valor;
}

}  // namespace

LimitesAnalise LimitesAnalise::carrega()
{
    std::unique_ptr<QSettings> arquivo;
    const QString caminho = qEnvironmentVariable("ZEMOR_SETTINGS_FILE");
    if (!caminho.isEmpty()) arquivo = std::make_unique<QSettings>(caminho, QSettings::IniFormat);
    LimitesAnalise l;
    le(l.perdaMaxima, "ZEMOR_ANALISE_PERDA_MAXIMA", "perda_maxima", arquivo.get());
    le(l.variacaoMaxima, "ZEMOR_ANALISE_VARIACAO_MAXIMA", "variacao_maxima", arquivo.get());
    le(l.sobraAnteriorMaxima, "ZEMOR_ANALISE_SOBRA_ANTERIOR_MAXIMA", "sobra_anterior_maxima", arquivo.get());
    le(l.desvioPesoMedio, "ZEMOR_ANALISE_DESVIO_PESO_MEDIO", "desvio_peso_medio", arquivo.get());
    return l;
}

}  // namespace zemor::desossa
