/*
 * Turns the text of a price file into a list of prices, or refuses the whole file at its first bad
 * line. The field readers throw LinhaRecusada with the bare reason; lePrecos catches it and adds
 * the line number, and leArquivoPrecos puts the path in front. Nothing read before the bad line is
 * returned.
 */
#include "zemor/desossa/valores/precos_arquivo.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace zemor::desossa {

namespace {

// Kept apart from ErroArquivoPrecos, so that the catch in lePrecos takes only reasons that still
// lack their line number.
class LinhaRecusada : public std::runtime_error {
public:
    explicit LinhaRecusada(const QString& motivo) : std::runtime_error(motivo.toStdString()) {}
};

// The separator is chosen line by line. "12001;38,90" splits at ';' and leaves the comma as
// decimal mark, while "12001,38,90" becomes three fields and is refused, because "90" is no date.
// Trailing empty fields are dropped only down to two, so "12001;" still reaches the price check
// and fails there.
QStringList campos(const QString& linha)
{
    QStringList partes = linha.split(linha.contains(u';') ? u';' : u',');
    for (QString& p : partes) {
        p = p.trimmed();
        // Quotes come off after the split, so they do not protect a separator inside them. The
        // size check keeps a lone quote mark from counting as both the opening and the closing
        // one.
        if (p.size() >= 2 && p.startsWith(u'"') && p.endsWith(u'"')) p = p.mid(1, p.size() - 2).trimmed();
    }
    // A trailing separator ("12001;38,90;") leaves an empty last field.
    while (partes.size() > 2 && partes.last().isEmpty()) partes.removeLast();
    return partes;
}

qlonglong leCodigo(const QString& texto)
{
    // Fifteen digits always fit a qlonglong, so the conversion below cannot overflow.
    static const QRegularExpression forma(QStringLiteral("^\\d{1,15}$"));
    if (!forma.match(texto).hasMatch())
        throw LinhaRecusada(QStringLiteral("código de produto inválido '%1'").arg(texto));
    return texto.toLongLong();
}

report::Decimal lePreco(const QString& texto)
{
    // One decimal mark at most: "1.234,56" is refused, but "1.234" passes and means 1.234 per kg,
    // not a thousand and more.
    static const QRegularExpression forma(QStringLiteral("^\\d{1,9}([.,]\\d{1,6})?$"));
    // Tested before the general form, which would also refuse the minus but with a less exact
    // message.
    if (texto.startsWith(u'-')) throw LinhaRecusada(QStringLiteral("preço negativo '%1'").arg(texto));
    if (!forma.match(texto).hasMatch())
        throw LinhaRecusada(
            QStringLiteral("preço inválido '%1' (use vírgula ou ponto decimal, sem separador de milhar)").arg(texto));
    QString t = texto;
    return report::Decimal::fromString(t.replace(u',', u'.'));
}

QDate leVigencia(const QString& texto)
{
    if (texto.isEmpty()) return {};
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    static const QRegularExpression brasileira(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    QDate data;
    // The patterns fix the number of digits; fromString then rejects days that do not exist, such
    // as 31/02/2025. Text in neither form leaves the date null and is refused by the same check.
    if (iso.match(texto).hasMatch()) data = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
    else if (brasileira.match(texto).hasMatch()) data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        throw LinhaRecusada(QStringLiteral("data inválida '%1' (use AAAA-MM-DD ou DD/MM/AAAA)").arg(texto));
    return data;
}

// Column names: a first line whose first field holds letters and no digit.
bool cabecalho(const QStringList& partes)
{
    const QString& primeiro = partes.first();
    static const QRegularExpression letras(QStringLiteral("^\\D*\\p{L}\\D*$"));
    return letras.match(primeiro).hasMatch();
}

}  // namespace

std::vector<PrecoInformado> lePrecos(const QString& texto)
{
    std::vector<PrecoInformado> precos;
    QSet<QPair<qlonglong, QDate>> vistos;
    QString conteudo = texto;
    // trimmed() does not remove this mark, and left in place it would make the first product code
    // invalid.
    if (conteudo.startsWith(QChar(0xFEFF))) conteudo.remove(0, 1);
    // "\r\n" comes first so that it counts as one line end; otherwise the line numbers in messages
    // would run ahead.
    const QStringList linhas = conteudo.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (int i = 0; i < linhas.size(); ++i) {
        const int numero = i + 1;
        const QString linha = linhas[i].trimmed();
        if (linha.isEmpty() || linha.startsWith(u'#')) continue;
        const QStringList partes = campos(linha);
        // Blank and '#' lines count too, so column names are recognised only on the very first
        // line of the file; further down they are refused as a bad code.
        if (numero == 1 && cabecalho(partes)) continue;
        try {
            if (partes.size() < 2 || partes.size() > 3)
                throw LinhaRecusada(QStringLiteral("esperados código; preço; data opcional, vieram %1 campo(s)")
                                        .arg(partes.size()));
            PrecoInformado p;
            p.codigoProduto = leCodigo(partes[0]);
            p.precoKg = lePreco(partes[1]);
            p.vigencia = partes.size() == 3 ? leVigencia(partes[2]) : QDate();
            p.linha = numero;
            // The null date is a key of its own: a product may have one undated price beside any
            // number with different dates.
            if (vistos.contains({p.codigoProduto, p.vigencia}))
                throw LinhaRecusada(QStringLiteral("o produto %1 já tem preço %2")
                                        .arg(p.codigoProduto)
                                        .arg(p.vigencia.isValid()
                                                 ? QStringLiteral("com vigência em ") + p.vigencia.toString(Qt::ISODate)
                                                 : QStringLiteral("sem data")));
            vistos.insert({p.codigoProduto, p.vigencia});
            precos.push_back(p);
        } catch (const LinhaRecusada& e) {
            // Only the reason is known at the throw; the number counts from 1, skipped lines
            // included.
            throw ErroArquivoPrecos(
                QStringLiteral("Linha %1 do arquivo de preços: %2.").arg(numero).arg(QString::fromUtf8(e.what())));
        }
    }
    return precos;
}

std::vector<PrecoInformado> leArquivoPrecos(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroArquivoPrecos(
            QStringLiteral("Não foi possível ler o arquivo de preços %1: %2").arg(caminho, arquivo.errorString()));
    const QByteArray conteudo = arquivo.readAll();
    // A read that fails midway still returns the bytes it got, and a list cut short must not pass
    // for the whole one.
    if (arquivo.error() != QFileDevice::NoError)
        throw ErroArquivoPrecos(
            QStringLiteral("Não foi possível ler o arquivo de preços %1: %2").arg(caminho, arquivo.errorString()));
    try {
        return lePrecos(QString::fromUtf8(conteudo));
    } catch (const ErroArquivoPrecos& e) {
        throw ErroArquivoPrecos(caminho + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

}  // namespace zemor::desossa
