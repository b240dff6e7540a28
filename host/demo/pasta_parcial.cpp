/*
 * Creates one folder and later removes it, both through a descriptor opened on the parent, so that
 * names are resolved against that directory and not against a path that may have changed
 * meanwhile. Creation returns the device and inode that removal can be given to compare. Removal
 * gives up silently at a failed check, while creation throws.
 */
#include "pasta_parcial.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zemor::host::demo {

namespace {

class Descritor {
public:
    explicit Descritor(int fd) : fd_(fd) {}
    ~Descritor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

int abrePasta(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

IdentidadePasta criaPastaParcial(const QString& parent, const QString& name)
{
    const Descritor pai(abrePasta(parent));
    const QByteArray nome = QFile::encodeName(name);
    // mkdirat fails when the name is taken, so an existing folder ends in the exception and is not
    // adopted.
    if (pai.get() < 0 || ::mkdirat(pai.get(), nome.constData(), 0777) != 0)
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1/%2: %3")
                                     .arg(parent, name, QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
    struct stat st {};
    if (::fstatat(pai.get(), nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
        throw std::runtime_error(QStringLiteral("A pasta %1/%2 mudou ao ser criada").arg(parent, name).toStdString());
    return {st.st_dev, st.st_ino};
}

void removePastaParcial(const QString& parent, const QString& name, std::optional<IdentidadePasta> esperada)
{
    const Descritor pai(abrePasta(parent));
    if (pai.get() < 0) return;
    const QByteArray nome = QFile::encodeName(name);
    struct stat st {};
    if (::fstatat(pai.get(), nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return;
    if (esperada && (st.st_dev != esperada->device || st.st_ino != esperada->inode)) return;

    Descritor pasta(::openat(pai.get(), nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (pasta.get() < 0) return;
    struct stat aberta {};
    // Between fstatat and openat the name could come to mean another folder, so the opened one
    // must match what was checked.
    if (::fstat(pasta.get(), &aberta) != 0 || aberta.st_dev != st.st_dev || aberta.st_ino != st.st_ino) return;
    const int fd = pasta.get();
    // On success the stream owns fd and closedir closes it; release() keeps pasta from closing it
    // a second time. On failure fd still has to be closed by hand.
    DIR* entradas = ::fdopendir(pasta.release());
    if (entradas == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent* e = ::readdir(entradas)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        struct stat dentro {};
        if (::fstatat(fd, e->d_name, &dentro, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(dentro.st_mode))
            ::unlinkat(fd, e->d_name, 0);
    }
    ::closedir(entradas);
    ::unlinkat(pai.get(), nome.constData(), AT_REMOVEDIR);
}

}  // namespace zemor::host::demo
