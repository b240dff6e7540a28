#include "zemor/forms/exportacao/csv.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "zemor/db/query.h"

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
    if (!texto.contains(u',') && !texto.contains(u'"') && !texto.contains(u'\n') && !texto.contains(u'\r'))
        return texto;
    QString entre = texto;
    entre.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + entre + u'"';
}

// Names the file and the system's reason; Qt's own text is empty after a
// short write and says "Unknown error" where errno says more.
[[noreturn]] void falhaGravacao(QSaveFile& arquivo, const QString& caminho, int erro)
{
    QString motivo = arquivo.errorString();
    if (erro != 0 && (motivo.isEmpty() || motivo == QStringLiteral("Unknown error")))
        motivo = QString::fromLocal8Bit(std::strerror(erro));
    if (motivo.isEmpty()) motivo = QStringLiteral("erro de gravação sem motivo informado pelo sistema");
    arquivo.cancelWriting();
    throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, motivo).toStdString());
}

}  // namespace

QString campoCsv(const QVariant& valor)
{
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
    case QMetaType::QDateTime: return valor.toDateTime().date().toString(Qt::ISODate);
    default: return textoCsv(valor.toString());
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

    // Unbuffered, so that a write's failure shows at that write and not in a
    // later flush; a file that fails is never committed.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) falhaGravacao(arquivo, nome, errno);
    for (qint64 feito = 0; feito < saida.size();) {
        errno = 0;
        const qint64 escrito = arquivo.write(saida.constData() + feito, saida.size() - feito);
        if (escrito <= 0) falhaGravacao(arquivo, nome, errno);
        feito += escrito;  // a short write goes on, and the next one says why it stopped
    }
    errno = 0;
    if (!arquivo.flush() || arquivo.error() != QFileDevice::NoError) falhaGravacao(arquivo, nome, errno);
    errno = 0;
    if (!arquivo.commit()) falhaGravacao(arquivo, nome, errno);
}

}  // namespace zemor::forms
