/*
 * Converts between field values and the text the exports show, using the application's date format
 * and decimal separator. textoCampo formats by field type; numeroDoTexto and dataDoTexto go the
 * other way and return nothing when the text has another shape. semFormula guards text that a
 * spreadsheet would take for a formula. Dates and the number pattern are cached, since these
 * functions run once per cell.
 */
#include "zemor/forms/exportacao/texto_campo.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

#include "zemor/numbers/number_text.h"

namespace zemor::forms {

QString semFormula(const QString& texto)
{
    static const QString inicios = QStringLiteral("=+-@\t\r");
    if (texto.isEmpty() || !inicios.contains(texto.front())) return texto;
    bool numero = false;
    texto.toDouble(&numero);
    return numero ? texto : u'\'' + texto;
}

namespace {

// Built once per separator: whole sheets are read through it.
const QRegularExpression& formaNumero(QChar separadorDecimal)
{
    static QChar separadorAtual;
    static QRegularExpression forma;
    // The empty pattern marks the first call, before any separator has been stored.
    if (separadorAtual != separadorDecimal || !forma.isValid() || forma.pattern().isEmpty()) {
        // An unescaped point would match any character.
        const QString separador = QRegularExpression::escape(QString(separadorDecimal));
        // With a comma as separator this accepts "12", "12,", ",5" and "1e3", but not "1.234,5":
        // digit grouping is not read.
        forma = QRegularExpression(QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$").arg(separador));
        separadorAtual = separadorDecimal;
    }
    return forma;
}

// An export formats the same few dates over and over (the days of a period):
// formatting a date costs far more than looking it up.
QString textoData(QDate data, const QString& formato)
{
    constexpr qsizetype maximoGuardadas = 4096;
    thread_local QString formatoGuardado;
    thread_local QHash<qint64, QString> guardadas;
    // Keys are days alone, so a new format must empty the table or old texts would come back. The
    // size limit empties it as well, which keeps memory bounded. Each thread has its own table and
    // needs no lock.
    if (formato != formatoGuardado || guardadas.size() >= maximoGuardadas) {
        guardadas.clear();
        formatoGuardado = formato;
    }
    const qint64 dia = data.toJulianDay();
    const auto guardada = guardadas.constFind(dia);
    if (guardada != guardadas.cend()) return *guardada;
    return *guardadas.insert(dia, data.toString(formato));
}

// " HH:mm:ss", digits as QTime::toString writes them, without reading a format each time.
QString textoHora(QTime hora)
{
    const auto doisDigitos = [](int n, QChar* destino) {
        destino[0] = QChar(u'0' + n / 10);
        destino[1] = QChar(u'0' + n % 10);
    };
    // The digits go in at offsets 1, 4 and 7, and 07:05:09 gives " 07:05:09". The length is passed
    // on return because the array has no terminator.
    QChar texto[9] = {u' ', u'0', u'0', u':', u'0', u'0', u':', u'0', u'0'};
    doisDigitos(hora.hour(), texto + 1);
    doisDigitos(hora.minute(), texto + 4);
    doisDigitos(hora.second(), texto + 7);
    return QString(texto, 9);
}

}  // namespace

QDateTime dataHoraDoCampo(const QVariant& valor)
{
    // A bare date becomes the first moment of its day.
    if (valor.typeId() == QMetaType::QDate) return valor.toDate().startOfDay();
    return valor.toDateTime();
}

QString textoCampo(const QVariant& valor, db::FieldType tipo, const app::FormatSettings& formatos)
{
    if (!valor.isValid() || valor.isNull()) return QString();
    switch (tipo) {
    case db::FieldType::Integer: return QString::number(valor.toLongLong());
    case db::FieldType::Number: return numbers::numberText(valor.toDouble(), formatos.decimalSeparator);
    case db::FieldType::Date: return textoData(dataHoraDoCampo(valor).date(), formatos.shortDateFormat);
    case db::FieldType::DateTime: {
        const QDateTime dataHora = dataHoraDoCampo(valor);
        QString texto = textoData(dataHora.date(), formatos.shortDateFormat);
        // Midnight is left out, so a DateTime field without a time reads like a Date field.
        if (dataHora.time() != QTime(0, 0)) texto += textoHora(dataHora.time());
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
    // The pattern checks shape, not size: "1e999" matches but overflows, and is refused here.
    if (!ok || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

std::optional<QDateTime> dataDoTexto(const QString& texto, const app::FormatSettings& formatos)
{
    const QString limpo = texto.trimmed();
    const QString formato = formatos.shortDateFormat;
    // The whole text must fit a format, so the three do not compete. H takes one or two digits,
    // which lets the last one read what textoCampo writes.
    for (const QString& sufixo : {QString(), QStringLiteral(" H:mm"), QStringLiteral(" H:mm:ss")}) {
        const QDateTime lida = QDateTime::fromString(limpo, formato + sufixo);
        if (lida.isValid()) return lida;
    }
    return std::nullopt;
}

}  // namespace zemor::forms
