/*
 * Lets a run write several files into a temporary folder that takes the place of the target when
 * publica commits it. The constructor checks the target, makes its missing parent folders and
 * creates the temporary sibling. Callers write under caminhoTemporario, and the files answer to
 * caminhoFinal after publication. If the object goes away unpublished, the parents it made are
 * removed again.
 */
#include "zemor/forms/exportacao/pasta_saida.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/forms/exportacao/erro_exportacao.h"

namespace zemor::forms {

namespace {

// Entries of the target that no run of ours wrote.
QStringList alheios(const QString& destino, const QStringList& padroes)
{
    QStringList fora;
    // Hidden and System bring in dot files, broken links and special files, which a plain listing
    // would leave out.
    const QFileInfoList entradas =
        QDir(destino).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // isFile follows links, so a link to a matching file needs its own test to count as foreign.
    for (const QFileInfo& e : entradas)
        if (!e.isFile() || e.isSymLink() || !QDir::match(padroes, e.fileName())) fora << e.fileName();
    return fora;
}

void confereDestino(const QString& destino, const QStringList& padroes)
{
    const QFileInfo info(destino);
    // exists() follows links and is false for a dangling one, so isSymLink is asked as well. A
    // target that does not exist yet is accepted.
    if (!info.exists() && !info.isSymLink()) return;
    if (info.isSymLink())
        throw ErroExportacao(mensagemFalhaGravacao(destino, QStringLiteral("o destino é um link simbólico"),
                                                   TemporarySibling::Kind::Folder));
    if (!info.isDir()) throw ErroExportacao(QStringLiteral("%1 não é uma pasta.").arg(destino));
    const QStringList fora = alheios(destino, padroes);
    if (!fora.isEmpty())
        throw ErroExportacao(QStringLiteral("A pasta %1 contém arquivos que não são de uma exportação (%2); "
                                            "escolha uma pasta vazia ou nova.")
                                 .arg(destino, fora.mid(0, 3).join(QStringLiteral(", "))));
}

}  // namespace

PastaSaida::PastaSaida(const QString& destino, const QStringList& padroesDeUmaExecucao)
    : destino_(QDir::cleanPath(QFileInfo(destino).absoluteFilePath()))
{
    if (QDir(destino_).isRoot())
        throw ErroExportacao(QStringLiteral("A pasta de saída não pode ser %1.").arg(destino_));
    confereDestino(destino_, padroesDeUmaExecucao);

    const QFileInfo alvo(destino_);
    // Climbs to the nearest existing folder and lists the missing ones outermost first, the order
    // mkdir needs. With /a present and /a/b/c/d as target, criadas_ holds /a/b and /a/b/c.
    for (QString acima = alvo.absolutePath(); !QFileInfo::exists(acima); acima = QFileInfo(acima).absolutePath())
        criadas_.prepend(acima);
    for (qsizetype i = 0; i < criadas_.size(); ++i) {
        if (::mkdir(QFile::encodeName(criadas_[i]).constData(), 0777) != 0) {
            // errno is saved at once, as later calls may overwrite it, and the name is copied
            // before resize drops it from the list.
            const int erro = errno;
            const QString pasta = criadas_[i];
            criadas_.resize(i);  // made so far
            removeCriadas();
            throw ErroExportacao(mensagemFalhaGravacao(pasta, QString::fromLocal8Bit(std::strerror(erro)),
                                                       TemporarySibling::Kind::Folder));
        }
    }
    try {
        temporaria_ = std::make_unique<TemporarySibling>(destino_, TemporarySibling::Kind::Folder);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the folders are
        // removed here.
        removeCriadas();
        throw;
    }
    // It may have changed while the run wrote.
    temporaria_->setCheckBeforePublish(
        [this, padroesDeUmaExecucao] { confereDestino(destino_, padroesDeUmaExecucao); });
}

PastaSaida::~PastaSaida()
{
    // The state is read while temporaria_ still exists. It is then released before the parents are
    // removed, because rmdir takes empty folders only.
    const bool publicada = temporaria_->published();
    temporaria_.reset();
    if (!publicada) removeCriadas();
}

void PastaSaida::removeCriadas()
{
    // Innermost first. A folder that something else has filled meanwhile makes rmdir fail, and it
    // stays.
    for (auto it = criadas_.crbegin(); it != criadas_.crend(); ++it) ::rmdir(QFile::encodeName(*it).constData());
}

QString PastaSaida::caminhoTemporario(const QString& nomeArquivo) const
{
    return temporaria_->temporaryPath() + u'/' + nomeArquivo;
}

QString PastaSaida::caminhoFinal(const QString& nomeArquivo) const
{
    return destino_ + u'/' + nomeArquivo;
}

void PastaSaida::publica()
{
    temporaria_->commit();
}

}  // namespace zemor::forms
