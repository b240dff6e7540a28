#include "zemor/forms/exportacao/texto_campo.h"

#include <QRegularExpression>

#include <cmath>

namespace zemor::forms {

namespace {

QString textoNumero(double valor, QChar separadorDecimal)
{
    if (valor == 0.0) return QStringLiteral("0");  // also -0
    QString texto = QString::number(valor, 'g', 15);
    texto.replace(u'.', separadorDecimal);
    return texto;
}

// Built once per separator: whole sheets are read through it.
const QRegularExpression& formaNumero(QChar separadorDecimal)
{
    static QChar separadorAtual;
    static QRegularExpression forma;
    if (separadorAtual != separadorDecimal || !forma.isValid() || forma.pattern().isEmpty()) {
        const QString separador = QRegularExpression::escape(QString(separadorDecimal));
        forma = QRegularExpression(QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$").arg(separador));
        separadorAtual = separadorDecimal;
    }
    return forma;
}

}  // namespace

QDateTime dataHoraDoCampo(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDate) return valor.toDate().startOfDay();
    return valor.toDateTime();
}

QString textoCampo(const QVariant& valor, db::FieldType tipo, const app::FormatSettings& formatos)
{
    if (!valor.isValid() || valor.isNull()) return QString();
    switch (tipo) {
    case db::FieldType::Integer: return QString::number(valor.toLongLong());
    case db::FieldType::Number: return textoNumero(valor.toDouble(), formatos.decimalSeparator);
    case db::FieldType::Date: return dataHoraDoCampo(valor).date().toString(formatos.shortDateFormat);
    case db::FieldType::DateTime: {
        const QDateTime dataHora = dataHoraDoCampo(valor);
        QString texto = dataHora.date().toString(formatos.shortDateFormat);
        if (dataHora.time() != QTime(0, 0)) texto += dataHora.time().toString(QStringLiteral(" HH:mm:ss"));
        return texto;
    }
    case db::FieldType::Text:
    case db::FieldType::Unknown: break;
    }
    return valor.toString();
}

std::optional<double> numeroDoTexto(const QString& texto, const app::FormatSettings& formatos)
{
    const QString limpo = texto.trimmed();
    if (!formaNumero(formatos.decimalSeparator).match(limpo).hasMatch()) return std::nullopt;
    QString emC = limpo;
    emC.replace(formatos.decimalSeparator, u'.');
    bool ok = false;
    const double valor = emC.toDouble(&ok);
    if (!ok || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

std::optional<QDateTime> dataDoTexto(const QString& texto, const app::FormatSettings& formatos)
{
    const QString limpo = texto.trimmed();
    const QString formato = formatos.shortDateFormat;
    for (const QString& sufixo : {QString(), QStringLiteral(" H:mm"), QStringLiteral(" H:mm:ss")}) {
        const QDateTime lida = QDateTime::fromString(limpo, formato + sufixo);
        if (lida.isValid()) return lida;
    }
    return std::nullopt;
}

}  // namespace zemor::forms
