#include "zemor/forms/exportacao/pasta_saida.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

namespace zemor::forms {

namespace {

[[noreturn]] void falha(const QString& texto, int erro)
{
    throw std::runtime_error(
        QStringLiteral("%1: %2").arg(texto, QString::fromLocal8Bit(std::strerror(erro))).toStdString());
}

QByteArray nativo(const QString& caminho)
{
    return QFile::encodeName(caminho);
}

// Entries of the target that no run of ours wrote.
QStringList alheios(const QString& destino, const QStringList& padroes)
{
    QStringList fora;
    const QFileInfoList entradas =
        QDir(destino).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entradas)
        if (!e.isFile() || e.isSymLink() || !QDir::match(padroes, e.fileName())) fora << e.fileName();
    return fora;
}

void confereDestino(const QString& destino, const QStringList& padroes)
{
    const QFileInfo info(destino);
    if (!info.exists() && !info.isSymLink()) return;
    if (!info.isDir() || info.isSymLink())
        throw std::runtime_error(QStringLiteral("%1 não é uma pasta.").arg(destino).toStdString());
    const QStringList fora = alheios(destino, padroes);
    if (!fora.isEmpty())
        throw std::runtime_error(QStringLiteral("A pasta %1 contém arquivos que não são de uma exportação (%2); "
                                                "escolha uma pasta vazia ou nova.")
                                     .arg(destino, fora.mid(0, 3).join(QStringLiteral(", ")))
                                     .toStdString());
}

// The permissions mkdir would have given: mkdtemp makes the folder private.
mode_t modoPadrao()
{
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0777 & ~mascara;
}

// ".<target>.parcial-<pid>-XXXXXX": the process id tells a killed run's
// leftovers from a run still writing.
QString prefixoTemporario(const QFileInfo& alvo)
{
    return QStringLiteral(".%1.parcial-").arg(alvo.fileName());
}

void removeRestosDeExecucoesMortas(const QFileInfo& alvo)
{
    const QString prefixo = prefixoTemporario(alvo);
    const QDir acima(alvo.absolutePath());
    if (!acima.exists()) return;
    for (const QString& nome : acima.entryList({prefixo + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = nome.mid(prefixo.size()).section(u'-', 0, 0).toLongLong(&ok);
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(acima.filePath(nome)).removeRecursively();
    }
}

}  // namespace

PastaSaida::PastaSaida(const QString& destino, const QStringList& padroesDeUmaExecucao)
    : destino_(QDir::cleanPath(QFileInfo(destino).absoluteFilePath())), padroes_(padroesDeUmaExecucao)
{
    if (QDir(destino_).isRoot())
        throw std::runtime_error(QStringLiteral("A pasta de saída não pode ser %1.").arg(destino_).toStdString());
    confereDestino(destino_, padroesDeUmaExecucao);

    const QFileInfo alvo(destino_);
    for (QString acima = alvo.absolutePath(); !QFileInfo::exists(acima); acima = QFileInfo(acima).absolutePath())
        criadas_.prepend(acima);
    for (qsizetype i = 0; i < criadas_.size(); ++i) {
        if (::mkdir(nativo(criadas_[i]).constData(), 0777) != 0) {
            const int erro = errno;
            const QString pasta = criadas_[i];
            criadas_.resize(i);  // made so far
            removeCriadas();
            falha(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta), erro);
        }
    }

    removeRestosDeExecucoesMortas(alvo);
    QByteArray modelo = nativo(alvo.absolutePath() + u'/' + prefixoTemporario(alvo) +
                               QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
    if (::mkdtemp(modelo.data()) == nullptr) {
        const int erro = errno;
        removeCriadas();
        falha(QStringLiteral("Não foi possível criar uma pasta em %1").arg(alvo.absolutePath()), erro);
    }
    temporaria_ = QFile::decodeName(modelo);
}

PastaSaida::~PastaSaida()
{
    if (publicada_) return;
    QDir(temporaria_).removeRecursively();
    removeCriadas();
}

void PastaSaida::removeCriadas()
{
    for (auto it = criadas_.crbegin(); it != criadas_.crend(); ++it) ::rmdir(nativo(*it).constData());
}

QString PastaSaida::caminhoTemporario(const QString& nomeArquivo) const
{
    return temporaria_ + u'/' + nomeArquivo;
}

QString PastaSaida::caminhoFinal(const QString& nomeArquivo) const
{
    return destino_ + u'/' + nomeArquivo;
}

void PastaSaida::publica()
{
    if (::chmod(nativo(temporaria_).constData(), modoPadrao()) != 0)
        falha(QStringLiteral("Não foi possível liberar a pasta %1").arg(temporaria_), errno);
    const QByteArray de = nativo(temporaria_);
    const QByteArray para = nativo(destino_);
    if (::rename(de.constData(), para.constData()) == 0) {  // no target, or an empty one
        publicada_ = true;
        return;
    }
    if (errno != EEXIST && errno != ENOTEMPTY)
        falha(QStringLiteral("Não foi possível gravar a pasta %1").arg(destino_), errno);
    // An earlier run's files: swap both folders in one step, then drop the old one.
    confereDestino(destino_, padroes_);  // it may have changed while the run wrote
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_EXCHANGE) != 0)
        falha(QStringLiteral("Não foi possível substituir a pasta %1").arg(destino_), errno);
    publicada_ = true;
    QDir(temporaria_).removeRecursively();
}

}  // namespace zemor::forms
