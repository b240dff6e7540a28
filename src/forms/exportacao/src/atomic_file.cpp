#include "zemor/forms/exportacao/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "zemor/forms/exportacao/erro_exportacao.h"

namespace zemor::forms {

QString mensagemFalhaGravacao(const QString& path, const QString& reason)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

AtomicFile::AtomicFile(const QString& path) : file_(path)
{
    if (!file_.open(QIODevice::WriteOnly)) fail(file_.errorString());
}

void AtomicFile::write(QByteArrayView bytes)
{
    const qint64 written = file_.write(bytes.data(), bytes.size());
    if (written != bytes.size()) fail(file_.errorString());
}

void AtomicFile::commit()
{
    // A buffered tail that cannot reach the disk shows only here.
    if (!file_.flush() || file_.error() != QFileDevice::NoError) fail(file_.errorString());
    if (!file_.commit()) fail(file_.errorString());
}

void AtomicFile::fail(const QString& reason)
{
    const QString path = file_.fileName();
    file_.cancelWriting();
    throw ErroExportacao(mensagemFalhaGravacao(path, reason));
}

namespace {

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// What a new file gets from the process's umask, as QSaveFile gives it.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

TemporarySibling::TemporarySibling(const QString& targetPath) : target_(targetPath)
{
    const QFileInfo target(targetPath);
    if (target.fileName().isEmpty() || target.isDir())
        throw ErroExportacao(mensagemFalhaGravacao(targetPath, QStringLiteral("o caminho não é um arquivo")));
    QTemporaryFile reserved(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
    reserved.setAutoRemove(false);
    if (!reserved.open()) throw ErroExportacao(mensagemFalhaGravacao(targetPath, reserved.errorString()));
    temporary_ = reserved.fileName();
}

TemporarySibling::~TemporarySibling()
{
    if (state_ == State::InPlace) {
        try {
            undo();
        } catch (const ErroExportacao&) {
            // Nothing to tell from a destructor: undo() is called directly where it can be told.
        }
    }
    if (state_ == State::Writing) QFile::remove(temporary_);
}

void TemporarySibling::syncToDisk()
{
    const QByteArray temporary = QFile::encodeName(temporary_);
    const QByteArray target = QFile::encodeName(QFileInfo(target_).absoluteFilePath());
    // An existing file keeps its permissions; a new one gets what the umask allows.
    struct stat existing {};
    const mode_t mode = ::stat(target.constData(), &existing) == 0 ? (existing.st_mode & 07777) : newFileMode();
    const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ErroExportacao(mensagemFalhaGravacao(target_, systemReason()));
    const bool synced = ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const QString syncReason = synced ? QString() : systemReason();
    ::close(fd);
    if (!synced) throw ErroExportacao(mensagemFalhaGravacao(target_, syncReason));
}

bool TemporarySibling::swapWithTarget() const
{
    const QByteArray temporary = QFile::encodeName(temporary_);
    const QByteArray target = QFile::encodeName(QFileInfo(target_).absoluteFilePath());
    return ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0;
}

void TemporarySibling::commit()
{
    syncToDisk();
    const QByteArray temporary = QFile::encodeName(temporary_);
    const QByteArray target = QFile::encodeName(QFileInfo(target_).absoluteFilePath());
    if (std::rename(temporary.constData(), target.constData()) != 0)
        throw ErroExportacao(mensagemFalhaGravacao(target_, systemReason()));
    state_ = State::Committed;
}

void TemporarySibling::putInPlace()
{
    syncToDisk();
    const QByteArray temporary = QFile::encodeName(temporary_);
    const QByteArray target = QFile::encodeName(QFileInfo(target_).absoluteFilePath());
    // The earlier file changes places with the new one, so undo() can swap them back.
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        hadEarlier_ = false;
    } else if (errno == EEXIST && swapWithTarget()) {
        hadEarlier_ = true;
    } else {
        throw ErroExportacao(mensagemFalhaGravacao(target_, systemReason()));
    }
    state_ = State::InPlace;
}

void TemporarySibling::confirm()
{
    if (state_ != State::InPlace) return;
    if (hadEarlier_) QFile::remove(temporary_);  // the earlier file, now replaced for good
    state_ = State::Committed;
}

void TemporarySibling::undo()
{
    if (state_ != State::InPlace) return;
    const QByteArray temporary = QFile::encodeName(temporary_);
    const QByteArray target = QFile::encodeName(QFileInfo(target_).absoluteFilePath());
    const bool undone = hadEarlier_ ? swapWithTarget() : std::rename(target.constData(), temporary.constData()) == 0;
    if (!undone)
        throw ErroExportacao(QStringLiteral("O arquivo %1 ficou gravado e não pôde ser desfeito: %2")
                                 .arg(QDir::toNativeSeparators(target_), systemReason()));
    state_ = State::Writing;  // the new file is the temporary again, removed with this object
}

void commitTogether(TemporarySibling& file, const std::function<void()>& publishTheRest)
{
    file.putInPlace();
    try {
        publishTheRest();
    } catch (const std::exception& e) {
        try {
            file.undo();
        } catch (const ErroExportacao& desfazer) {
            throw ErroExportacao(QStringLiteral("%1\n%2").arg(QString::fromUtf8(e.what()), desfazer.mensagem()));
        }
        throw;
    } catch (...) {
        file.undo();
        throw;
    }
    file.confirm();
}

}  // namespace zemor::forms
