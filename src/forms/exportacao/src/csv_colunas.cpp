/*
 * Writes chosen columns of a query as a semicolon-separated file. leColunasCsv reads the choice
 * from a JSON list of objects, and gravaCsvColunas matches it to the query's fields, then writes a
 * header and the rows from the current record onward. Values take the application's format
 * settings, and each header or cell ends in a semicolon, the last one included. The file is
 * committed after its last block, and then the query's cursor is moved.
 */
#include "zemor/forms/exportacao/csv_colunas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "zemor/db/query.h"
#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/forms/exportacao/erro_exportacao.h"
#include "zemor/forms/exportacao/texto_campo.h"

namespace zemor::forms {

namespace {

QString membroTexto(const QJsonObject& objeto, const QString& nome, qsizetype posicao)
{
    // A missing member reads as undefined, so it fails the same test as one of the wrong type. The
    // message counts elements from 1, hence posicao + 1.
    const QJsonValue valor = objeto.value(nome);
    if (!valor.isString())
        throw ErroExportacao(QStringLiteral("O elemento %1 da descrição das colunas não tem o texto \"%2\".")
                                 .arg(posicao + 1)
                                 .arg(nome));
    return valor.toString();
}

// The separator would shift the columns and a line break would split the
// row: values are not quoted, so both leave.
QString semSeparador(QString texto)
{
    // A "\r\n" pair becomes two spaces, as the two characters are replaced one by one.
    texto.remove(u';');
    texto.replace(u'\r', u' ');
    texto.replace(u'\n', u' ');
    return texto;
}

// Text cells lose their power to run as a formula; numbers stay numbers.
QString textoDaCelula(const QVariant& valor, db::FieldType tipo, const app::FormatSettings& formatos)
{
    const QString texto = textoCampo(valor, tipo, formatos);
    // The field's type decides, not the look of the text: a negative number such as -1,5 from a
    // Number field gets no apostrophe.
    return tipo == db::FieldType::Text || tipo == db::FieldType::Unknown ? semFormula(texto) : texto;
}

int campoExato(const db::Query& dados, const QString& nome)
{
    // The comparison is case-sensitive, and the first of several fields with the same name wins.
    for (int c = 0; c < dados.fieldCount(); ++c)
        if (dados.fieldInfo(c).name == nome) return c;
    return -1;
}

}  // namespace

std::vector<ColunaCsv> leColunasCsv(const QString& jsonArray)
{
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(jsonArray.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        throw ErroExportacao(QStringLiteral("A descrição das colunas não é JSON válido: %1.").arg(erro.errorString()));
    if (!documento.isArray()) throw ErroExportacao(QStringLiteral("A descrição das colunas não é uma lista JSON."));
    std::vector<ColunaCsv> colunas;
    const QJsonArray lista = documento.array();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (!lista.at(i).isObject())
            throw ErroExportacao(QStringLiteral("O elemento %1 da descrição das colunas não é um objeto.").arg(i + 1));
        const QJsonObject objeto = lista.at(i).toObject();
        colunas.push_back(
            {membroTexto(objeto, QStringLiteral("campo"), i), membroTexto(objeto, QStringLiteral("descricao"), i)});
    }
    return colunas;
}

void gravaCsvColunas(db::Query& dados, const QString& caminho, const std::vector<ColunaCsv>& colunas)
{
    struct Saida {
        int campo;
        db::FieldType tipo;
    };
    std::vector<Saida> saidas;
    QString cabecalho;
    for (const ColunaCsv& coluna : colunas) {
        const int campo = campoExato(dados, coluna.campo);
        // A column the query does not have is left out of both the header and saidas, so titles
        // and cells stay aligned.
        if (campo < 0) continue;
        saidas.push_back({campo, dados.fieldInfo(campo).type});
        cabecalho += semSeparador(coluna.descricao) + u';';
    }

    const app::FormatSettings& formatos = app::formatSettings();
    AtomicFile arquivo(caminho);
    // The UTF-8 byte order mark tells spreadsheet programs which encoding to read.
    QByteArray bloco = QByteArrayLiteral("\xEF\xBB\xBF") + cabecalho.toUtf8() + "\r\n";
    constexpr qsizetype tamanhoBloco = 1 << 20;
    QString linha;
    // Rows before the current record are not written: with recNo() at 3 and 10 rows, indexes 3 to
    // 9 go out. At eof the loop does not run and the file holds the header alone.
    for (int registro = dados.eof() ? dados.rowCount() : dados.recNo(); registro < dados.rowCount(); ++registro) {
        linha.clear();
        for (const Saida& s : saidas)
            linha += semSeparador(textoDaCelula(dados.valueAt(registro, s.campo), s.tipo, formatos)) + u';';
        bloco += linha.toUtf8();
        bloco += "\r\n";
        // Rows gather in memory until the block reaches 1 MiB, so memory stays bounded without a
        // write per row.
        if (bloco.size() >= tamanhoBloco) {
            arquivo.write(bloco);
            bloco.clear();
        }
    }
    arquivo.write(bloco);
    arquivo.commit();
    // The loop read by index and left the cursor alone, so it is moved here to the last record and
    // one step on. This comes after the commit: a failed export leaves the position unchanged.
    if (!dados.isEmpty()) {
        dados.last();
        dados.next();
    }
}

}  // namespace zemor::forms
