/*
 * Reads a finished zip file back from its end: the end record locates the directory, the directory
 * describes the parts, and the parts are read through and measured one by one. defeitoDoZip drives
 * the walk and hands each entry to confereParte, which moves the position of the same open file.
 * That is why the whole directory is loaded into memory before the first part is visited. The
 * first defect found stops the check and its text goes to the caller.
 */
#include "zip_check.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace zemor::forms {

namespace {

constexpr qint64 tamanhoFimDiretorio = 22;  // end record without a comment
constexpr int tamanhoEntradaDiretorio = 46;
constexpr int tamanhoCabecalhoLocal = 30;
// The marks are compared as little-endian numbers, so 0x06054b50 stands in the file as the bytes
// 50 4b 05 06.
constexpr quint32 marcaFimDiretorio = 0x06054b50;
constexpr quint32 marcaEntradaDiretorio = 0x02014b50;
constexpr quint32 marcaCabecalhoLocal = 0x04034b50;

// There is no bounds check here: the callers first make sure that the bytes at posicao exist.
quint16 le16(const QByteArray& b, qsizetype posicao)
{
    return qFromLittleEndian<quint16>(b.constData() + posicao);
}

quint32 le32(const QByteArray& b, qsizetype posicao)
{
    return qFromLittleEndian<quint32>(b.constData() + posicao);
}

// Holds what the directory says of a part; the sizes repeated in the part's local header are not
// consulted.
struct Parte {
    QByteArray nome;
    quint16 metodo = 0;
    quint32 comprimido = 0;
    quint32 tamanho = 0;
    quint32 cabecalho = 0;
};

// The first element's name after the XML declaration and comments.
QByteArray elementoRaiz(const QByteArray& inicio)
{
    qsizetype i = 0;
    while ((i = inicio.indexOf('<', i)) >= 0) {
        // A bracket followed by ? or ! opens a declaration or a comment and is passed over, so the
        // name is taken from the first bracket that opens an element.
        if (i + 1 < inicio.size() && inicio[i + 1] != '?' && inicio[i + 1] != '!') {
            qsizetype fim = i + 1;
            while (fim < inicio.size() && !QByteArrayView(" \t\r\n/>").contains(inicio[fim])) ++fim;
            return inicio.mid(i + 1, fim - i - 1);
        }
        ++i;
    }
    return {};
}

// Inflates one part, keeping only its first and last bytes.
QString confereParte(QFile& arquivo, const Parte& parte)
{
    const QString nome = QString::fromUtf8(parte.nome);
    if (!arquivo.seek(parte.cabecalho)) return QStringLiteral("parte %1 fora do arquivo").arg(nome);
    const QByteArray local = arquivo.read(tamanhoCabecalhoLocal);
    if (local.size() != tamanhoCabecalhoLocal || le32(local, 0) != marcaCabecalhoLocal)
        return QStringLiteral("parte %1 sem cabeçalho").arg(nome);
    // The data starts after the local header's own name and extra field, whose lengths stand at 26
    // and 28: a header at 100 with a 19-byte name and no extra field puts the data at 149. The sum
    // is made in 64 bits so that a large offset cannot wrap.
    if (!arquivo.seek(qint64(parte.cabecalho) + tamanhoCabecalhoLocal + le16(local, 26) + le16(local, 28)))
        return QStringLiteral("parte %1 fora do arquivo").arg(nome);

    QByteArray inicio;
    QByteArray fim;
    qint64 total = 0;
    const auto guarda = [&](const char* dados, qsizetype n) {
        total += n;
        // With 500 bytes held and 100 arriving, only 12 more are taken; the start is needed just
        // for the root element's name.
        if (inicio.size() < 512) inicio.append(dados, std::min<qsizetype>(n, 512 - inicio.size()));
        fim.append(dados, n);
        if (fim.size() > 256) fim = fim.right(256);
    };

    qint64 restante = parte.comprimido;
    if (parte.metodo == 0) {
        while (restante > 0) {
            const QByteArray bloco = arquivo.read(std::min<qint64>(restante, 1 << 16));
            if (bloco.isEmpty()) return QStringLiteral("parte %1 cortada").arg(nome);
            guarda(bloco.constData(), bloco.size());
            restante -= bloco.size();
        }
    } else if (parte.metodo == Z_DEFLATED) {
        z_stream z{};
        // Negative window bits select raw deflate, the form used inside a zip, which has no zlib
        // header or checksum.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return QStringLiteral("sem memória para ler %1").arg(nome);
        QByteArray saida(1 << 16, Qt::Uninitialized);
        int estado = Z_OK;
        while (estado != Z_STREAM_END && restante > 0) {
            QByteArray bloco = arquivo.read(std::min<qint64>(restante, 1 << 16));
            if (bloco.isEmpty()) break;
            restante -= bloco.size();
            z.next_in = reinterpret_cast<Bytef*>(bloco.data());
            z.avail_in = uInt(bloco.size());
            // A full output buffer may mean that zlib holds more, so the same input is drained
            // before the next read. If the output ended exactly at the buffer's edge, the extra
            // call gives Z_BUF_ERROR, which is not treated as a failure.
            do {
                z.next_out = reinterpret_cast<Bytef*>(saida.data());
                z.avail_out = uInt(saida.size());
                estado = inflate(&z, Z_NO_FLUSH);
                if (estado != Z_OK && estado != Z_STREAM_END && estado != Z_BUF_ERROR) break;
                guarda(saida.constData(), saida.size() - z.avail_out);
            } while (z.avail_out == 0 && estado != Z_STREAM_END);
            if (estado != Z_OK && estado != Z_STREAM_END && estado != Z_BUF_ERROR) break;
        }
        inflateEnd(&z);
        // Broken data and input that ran out both arrive here, as either leaves the state short of
        // Z_STREAM_END.
        if (estado != Z_STREAM_END) return QStringLiteral("parte %1 cortada").arg(nome);
    } else {
        return QStringLiteral("parte %1 num formato desconhecido").arg(nome);
    }
    if (total != parte.tamanho) return QStringLiteral("parte %1 com tamanho errado").arg(nome);
    if (parte.nome.endsWith(".xml") || parte.nome.endsWith(".rels")) {
        const QByteArray raiz = elementoRaiz(inicio);
        const QByteArray final = fim.trimmed();
        // A root named worksheet needs its own closing tag at the very end, trailing white space
        // aside. A root closed in its opening tag has no closing tag, so a tail ending in a
        // self-closed element passes when it holds no closing tag at all.
        if (raiz.isEmpty() || !(final.endsWith("</" + raiz + ">") || (final.endsWith("/>") && !final.contains("</"))))
            return QStringLiteral("parte %1 cortada").arg(nome);
    }
    return {};
}

}  // namespace

QString defeitoDoZip(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return arquivo.errorString();
    // Without this test a shorter file would give a negative position for the end record.
    if (arquivo.size() < tamanhoFimDiretorio) return QStringLiteral("arquivo cortado");
    const qint64 inicioFim = arquivo.size() - tamanhoFimDiretorio;
    arquivo.seek(inicioFim);
    const QByteArray fimDiretorio = arquivo.read(tamanhoFimDiretorio);
    if (fimDiretorio.size() != tamanhoFimDiretorio || le32(fimDiretorio, 0) != marcaFimDiretorio)
        return QStringLiteral("arquivo cortado");
    const quint16 partes = le16(fimDiretorio, 10);
    const quint32 tamanhoDiretorio = le32(fimDiretorio, 12);
    const quint32 inicioDiretorio = le32(fimDiretorio, 16);
    // The directory must end exactly where the end record begins: one of 300 bytes at 5000 needs
    // the end record at 5300, hence a file of 5322 bytes.
    if (qint64(inicioDiretorio) + tamanhoDiretorio != inicioFim) return QStringLiteral("arquivo cortado");
    arquivo.seek(inicioDiretorio);
    const QByteArray diretorio = arquivo.read(tamanhoDiretorio);
    if (diretorio.size() != qsizetype(tamanhoDiretorio)) return QStringLiteral("arquivo cortado");

    qsizetype posicao = 0;
    for (int i = 0; i < partes; ++i) {
        if (posicao + tamanhoEntradaDiretorio > diretorio.size() || le32(diretorio, posicao) != marcaEntradaDiretorio)
            return QStringLiteral("diretório do arquivo danificado");
        Parte parte;
        parte.metodo = le16(diretorio, posicao + 10);
        parte.comprimido = le32(diretorio, posicao + 20);
        parte.tamanho = le32(diretorio, posicao + 24);
        parte.cabecalho = le32(diretorio, posicao + 42);
        const quint16 tamanhoNome = le16(diretorio, posicao + 28);
        parte.nome = diretorio.mid(posicao + tamanhoEntradaDiretorio, tamanhoNome);
        // The name, the extra field and the entry's comment follow the fixed 46 bytes, so all
        // three lengths are needed to reach the next entry.
        posicao +=
            tamanhoEntradaDiretorio + tamanhoNome + le16(diretorio, posicao + 30) + le16(diretorio, posicao + 32);
        if (const QString defeito = confereParte(arquivo, parte); !defeito.isEmpty()) return defeito;
    }
    return {};
}

}  // namespace zemor::forms
