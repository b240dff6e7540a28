/*
 * Turns a query's rows into comma-separated UTF-8 text and saves it in one go. campoCsv picks the
 * text of a value by the type it holds, and escreveCsv joins those texts under a line of
 * upper-case field names. The whole text is built in memory before the AtomicFile is opened, so an
 * error while reading values comes before the target is touched.
 */
#include "zemor/forms/exportacao/csv.h"

#include <QLocale>

#include <cmath>

#include "zemor/db/query.h"
#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/forms/exportacao/erro_exportacao.h"
#include "zemor/forms/exportacao/texto_campo.h"

namespace zemor::forms {

namespace {

// The shortest text that reads back as the value at 15 significant digits: a
// weight summed in binary (47836.68600000004) prints as the decimal it stands
// for (47836.686), as a server's NUMERIC gives it, and never in exponent form.
QString numero(double valor)
{
    if (valor == 0.0) return QStringLiteral("0");  // also -0
    if (!std::isfinite(valor)) return QString::number(valor);
    const double quinzeDigitos = QString::number(valor, 'g', 15).toDouble();
    if (quinzeDigitos == 0.0) return QStringLiteral("0");
    return QString::number(quinzeDigitos, 'f', QLocale::FloatingPointShortest);
}

QString textoCsv(const QString& texto)
{
    // These four characters would break the row, so such a text is wrapped in quotes and its inner
    // quotes are doubled: a"b leaves as "a""b".
    if (!texto.contains(u',') && !texto.contains(u'"') && !texto.contains(u'\n') && !texto.contains(u'\r'))
        return texto;
    QString entre = texto;
    entre.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + entre + u'"';
}

}  // namespace

QString campoCsv(const QVariant& valor)
{
    // Null gives an empty field, which keeps it apart from a real zero.
    if (!valor.isValid() || valor.isNull()) return QString();
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return numero(valor.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short: return QString::number(valor.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::UShort: return QString::number(valor.toULongLong());
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate: return valor.toDate().toString(Qt::ISODate);
    // The time of day is dropped here.
    case QMetaType::QDateTime: return valor.toDateTime().date().toString(Qt::ISODate);
    // semFormula must run before the quoting, since it looks at the first character: =A1,2 becomes
    // '=A1,2 and is then quoted for its comma.
    default: return textoCsv(semFormula(valor.toString()));
    }
}

void escreveCsv(db::Query& consulta, const QString& caminho, const QString& nomeNasMensagens)
{
    const QString nome = nomeNasMensagens.isEmpty() ? caminho : nomeNasMensagens;
    const int colunas = consulta.fieldCount();
    QStringList campos;
    for (int c = 0; c < colunas; ++c) campos << textoCsv(consulta.fieldInfo(c).name.toUpper());
    QByteArray saida = campos.join(u',').toUtf8() + "\r\n";
    for (int linha = 0; linha < consulta.rowCount(); ++linha) {
        campos.clear();
        for (int c = 0; c < colunas; ++c) campos << campoCsv(consulta.valueAt(linha, c));
        saida += campos.join(u',').toUtf8() + "\r\n";
    }

    try {
        AtomicFile arquivo(caminho);
        arquivo.write(saida);
        arquivo.commit();
    } catch (const ErroExportacao& e) {
        // When messages use another name, the path is swapped for it and the error is thrown anew.
        if (nome == caminho) throw;
        throw ErroExportacao(e.mensagem().replace(caminho, nome));
    }
}

}  // namespace zemor::forms
