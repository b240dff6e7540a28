/*
 * Replaces files and folders by writing the new content under a hidden name in the target's own
 * folder and then exchanging names. TemporarySibling makes that hidden entry and keeps the folder
 * open, so later steps work through its descriptor; AtomicFile writes bytes into such a file.
 * commitTogether() builds a Publication, which locks the targets, clears what dead runs left,
 * checks and syncs, and whose swap() then moves the names. With several outputs, records beside
 * the targets let a later run finish an interrupted swap. Device and inode numbers, not names,
 * tell the steps whether an entry is still the one they made or checked.
 */
#include "zemor/forms/exportacao/atomic_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <tuple>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "zemor/forms/exportacao/erro_exportacao.h"

namespace zemor::forms {

QString mensagemFalhaGravacao(const QString& path, const QString& reason, TemporarySibling::Kind kind)
{
    // The three-argument arg() replaces in one pass, so a "%1" or "%3" inside the path or the
    // reason is left as text.
    return QStringLiteral("Não foi possível gravar %1 %2: %3")
        .arg(kind == TemporarySibling::Kind::File ? QStringLiteral("o arquivo") : QStringLiteral("a pasta"),
             QDir::toNativeSeparators(path), reason);
}

mode_t permissaoNova(TemporarySibling::Kind kind)
{
    // The mask can be read only by setting it, so it is set to 0 and put back. The static does
    // this once per process; a later change of the mask is not seen.
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    // With a mask of 022 a new file gets 0644 and a new folder 0755.
    return (kind == TemporarySibling::Kind::File ? 0666 : 0777) & ~mask;
}

namespace {

using Kind = TemporarySibling::Kind;

// Empty until set. Publication::swap() calls it before placing each output after the first, inside
// its try block, so an exception thrown by the hook takes back the outputs already placed.
std::function<void()>& betweenRenames()
{
    static std::function<void()> hook;
    return hook;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Where a failure happened, as the message names it.
struct Shown {
    QString path;
    Kind kind = Kind::File;
};

[[noreturn]] void fail(const Shown& where, const QString& reason)
{
    throw ErroExportacao(mensagemFalhaGravacao(where.path, reason, where.kind));
}

// Reads errno, so it has to come right after the failing call. Where a close() comes in between,
// callers save errno first and use fail() instead.
[[noreturn]] void failErrno(const Shown& where)
{
    fail(where, systemReason(errno));
}

// Names beside a target "name": ".name.parcial-<pid>-XXXXXX" (content being
// written), ".name.confirma-<pid>-XXXXXX" (the record of a swap in progress),
// ".name.trava" (the lock).
QByteArray partialPrefix(const QByteArray& name)
{
    return '.' + name + ".parcial-";
}
QByteArray recordPrefix(const QByteArray& name)
{
    return '.' + name + ".confirma-";
}
QByteArray lockName(const QByteArray& name)
{
    return '.' + name + ".trava";
}

QByteArray uniqueName(const QByteArray& prefix)
{
    QByteArray suffix;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // sizeof counts the closing zero of the array, hence the -1: bounded() then gives indexes 0 to
    // 61.
    for (int i = 0; i < 6; ++i) suffix += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return prefix + QByteArray::number(QCoreApplication::applicationPid()) + '-' + suffix;
}

// Describes the entry itself, so a symbolic link shows as a link and not as what it points to. Any
// failure of the call gives nullopt, not just a missing entry.
std::optional<struct stat> entryAt(int folderFd, const QByteArray& name)
{
    struct stat st {};
    if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return st;
}

bool ofKind(const struct stat& st, Kind kind)
{
    return kind == Kind::File ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode);
}

// The same device and inode mean the same entry even after a rename, which is how content is
// recognised once names have been exchanged.
bool isEntry(const std::optional<struct stat>& st, dev_t device, ino_t inode)
{
    return st && st->st_dev == device && st->st_ino == inode && (S_ISREG(st->st_mode) || S_ISDIR(st->st_mode));
}

// A leftover of one of our runs whose process is gone: our owner, a file or
// a folder (never a link), and a process id in its name that no longer runs.
bool leftByDeadRun(const struct stat& st, const QByteArray& entry, const QByteArray& prefix)
{
    if (st.st_uid != ::geteuid() || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) return false;
    bool ok = false;
    // With the prefix ".a.csv.parcial-", the entry ".a.csv.parcial-812-Xy12ab" leaves
    // "812-Xy12ab", and the part before the dash is process 812. A name without a number there is
    // not treated as a leftover.
    const qint64 pid = entry.mid(prefix.size()).split('-').value(0).toLongLong(&ok);
    if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid()) return false;
    // Signal 0 sends nothing and just tests the process. ESRCH means there is none; EPERM means
    // that it runs under another user, so its entry stays.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Removes the file or folder at `name` if it is still the entry (device,
// inode) this program made or replaced. A folder's own entries are unlinked,
// never followed; a folder inside it (we never make one) stays, and so does it.
void removeEntry(int folderFd, const QByteArray& name, dev_t device, ino_t inode)
{
    const auto st = entryAt(folderFd, name);
    if (!isEntry(st, device, inode)) return;
    if (S_ISREG(st->st_mode)) {
        ::unlinkat(folderFd, name.constData(), 0);
        return;
    }
    const int fd = ::openat(folderFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    // The name may have come to mean another folder since the first check, so the opened folder is
    // compared again before anything in it is unlinked.
    if (::fstat(fd, &opened) != 0 || opened.st_ino != inode || opened.st_dev != device) {
        ::close(fd);
        return;
    }
    // On success the stream owns fd and closedir() closes it; on failure fd still has to be closed
    // here.
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent* e = ::readdir(folder)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        struct stat inner {};
        if (::fstatat(fd, e->d_name, &inner, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(inner.st_mode))
            ::unlinkat(fd, e->d_name, 0);
    }
    ::closedir(folder);
    ::unlinkat(folderFd, name.constData(), AT_REMOVEDIR);
}

QStringList entriesStartingWith(int folderFd, const QByteArray& prefix)
{
    QStringList found;
    // Opening "." gives a separate descriptor with its own read position, which closedir() may
    // close without touching folderFd. The names are gathered before the caller removes or renames
    // entries, so the listing is not disturbed. An unreadable folder gives an empty list.
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return found;
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
        ::close(fd);
        return found;
    }
    while (const dirent* e = ::readdir(folder))
        if (std::strncmp(e->d_name, prefix.constData(), size_t(prefix.size())) == 0)
            found << QFile::decodeName(e->d_name);
    ::closedir(folder);
    return found;
}

// The lock beside a target, held by this object. The lock file is removed
// while held; a run that was waiting on the removed file sees that and takes
// the new one, so two runs never both hold "the" lock.
class Lock {
public:
    Lock(int folderFd, const QByteArray& targetName, const Shown& target, bool wait)
        : folderFd_(folderFd), name_(lockName(targetName))
    {
        for (;;) {
            if (const auto st = entryAt(folderFd_, name_); st && !S_ISREG(st->st_mode))
                fail(target, QStringLiteral("a trava %1 não é um arquivo comum").arg(QFile::decodeName(name_)));
            // O_NOFOLLOW and O_NONBLOCK cover an entry that changes after the check above: a link
            // is refused, and opening a pipe does not hang. The fstat() that follows then rejects
            // what is not a regular file.
            fd_ = ::openat(folderFd_, name_.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
            if (fd_ < 0) failErrno(target);
            struct stat held {};
            if (::fstat(fd_, &held) != 0 || !S_ISREG(held.st_mode)) {
                ::close(fd_);
                // A constructor that throws does not run the destructor, so the descriptor is
                // closed before fail().
                fd_ = -1;
                fail(target, QStringLiteral("a trava %1 não é um arquivo comum").arg(QFile::decodeName(name_)));
            }
            if (::flock(fd_, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
                const int error = errno;
                ::close(fd_);
                fd_ = -1;
                // The one way to return without the lock: wait is false and another holder has it.
                // The caller must then ask held().
                if (!wait && error == EWOULDBLOCK) return;
                fail(target, systemReason(error));
            }
            const auto now = entryAt(folderFd_, name_);
            // flock() locks the opened file, not its name. If the previous holder removed that
            // file while this run waited, the name is gone or belongs to a new file, and the loop
            // starts again with the current one.
            if (now && now->st_dev == held.st_dev && now->st_ino == held.st_ino) return;
            ::close(fd_);
        }
    }
    ~Lock() { release(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    // The name goes before the descriptor is closed, while the lock still holds. In the other
    // order a waiting run could take the lock and then lose its name, and a third run would lock a
    // new file beside it.
    void release()
    {
        if (fd_ < 0) return;
        ::unlinkat(folderFd_, name_.constData(), 0);
        ::close(fd_);
        fd_ = -1;
    }

    // Borrowed, not owned: it must stay open until this lock is released, because release()
    // unlinks through it.
    int folderFd_;
    QByteArray name_;
    int fd_ = -1;
};

// Where a target is: its folder (device, inode) and its name.
using Identity = std::tuple<dev_t, ino_t, QByteArray>;

Identity identityOf(int folderFd, const QByteArray& name)
{
    struct stat folder {};
    ::fstat(folderFd, &folder);
    // Two paths that reach one folder, for instance through a linked folder, give equal
    // identities. The tuple's ordering also sets the order in which locks are taken.
    return {folder.st_dev, folder.st_ino, name};
}

// The folder at folderFd is `folder` (device, inode) or lies anywhere under it.
bool liesUnder(int folderFd, dev_t device, ino_t inode)
{
    // A duplicate, so that the walk can close its descriptor at each step and leave the caller's
    // open.
    int fd = ::dup(folderFd);
    for (int depth = 0; fd >= 0 && depth < 256; ++depth) {
        struct stat here {};
        if (::fstat(fd, &here) != 0) break;
        if (here.st_dev == device && here.st_ino == inode) {
            ::close(fd);
            return true;
        }
        const int up = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat above {};
        // In the root folder ".." is the root itself, so an unchanged device and inode end the
        // walk.
        const bool atRoot =
            up < 0 || (::fstat(up, &above) == 0 && above.st_ino == here.st_ino && above.st_dev == here.st_dev);
        ::close(fd);
        fd = up;
        if (atRoot) break;
    }
    if (fd >= 0) ::close(fd);
    return false;
}

// One line of a swap record, names in hex: what went where.
struct RecordLine {
    QByteArray folder;  // absolute path of the target's folder
    QByteArray name;
    QByteArray temporaryName;
    dev_t device = 0;  // the new content
    ino_t inode = 0;
};

QByteArray recordText(const std::vector<RecordLine>& lines,
                      const std::vector<std::pair<QByteArray, QByteArray>>& records)
{
    // Hex keeps spaces and line breaks in names from splitting a field: "a b" is stored as 612062.
    QByteArray text;
    for (const auto& [folder, name] : records) text += "registro " + folder.toHex() + ' ' + name.toHex() + '\n';
    for (const RecordLine& l : lines)
        text += "saida " + l.folder.toHex() + ' ' + l.name.toHex() + ' ' + l.temporaryName.toHex() + ' ' +
                QByteArray::number(qulonglong(l.device)) + ' ' + QByteArray::number(qulonglong(l.inode)) + '\n';
    return text;
}

bool readRecord(int folderFd, const QByteArray& name, std::vector<RecordLine>& lines,
                std::vector<std::pair<QByteArray, QByteArray>>& records)
{
    const int fd = ::openat(folderFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(fd);
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 3 && f[0] == "registro") {
            records.emplace_back(QByteArray::fromHex(f[1]), QByteArray::fromHex(f[2]));
        } else if (f.size() == 6 && f[0] == "saida") {
            lines.push_back({QByteArray::fromHex(f[1]), QByteArray::fromHex(f[2]), QByteArray::fromHex(f[3]),
                             dev_t(f[4].toULongLong()), ino_t(f[5].toULongLong())});
        } else if (!line.isEmpty()) {
            // The last line break leaves one empty piece, which is accepted; any other unknown
            // line rejects the record. The output lists may be partly filled by then, so callers
            // must not use them after false.
            return false;
        }
    }
    return !lines.empty() && !records.empty();
}

// Puts the new content (at temporaryName) at name: swapped with an earlier
// entry, so that it can be swapped back, or renamed where there was none.
bool swapIn(int folderFd, const QByteArray& temporaryName, const QByteArray& name, bool earlier)
{
    // RENAME_NOREPLACE fails with EEXIST instead of overwriting an entry that appeared meanwhile.
    // errno is left as it is for place() to report.
    return ::renameat2(folderFd, temporaryName.constData(), folderFd, name.constData(),
                       earlier ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0;
}

// A dead run's swap record: all of its records were written, so the new set
// was decided: finish it. Otherwise the swap never began: drop its new content.
void finishDeadSwap(int folderFd, const QByteArray& recordName, const std::vector<Identity>& heldLocks)
{
    std::vector<RecordLine> lines;
    std::vector<std::pair<QByteArray, QByteArray>> records;
    if (!readRecord(folderFd, recordName, lines, records)) return;

    std::vector<int> lineFds;
    std::vector<std::unique_ptr<Lock>> locks;
    for (const RecordLine& l : lines) {
        const int fd = ::open(l.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder that cannot be opened is kept as -1, so that lineFds[i] still belongs to
        // lines[i].
        lineFds.push_back(fd);
        if (fd < 0) continue;
        // flock() conflicts between two opens of one file even within a process, so trying again
        // for a target this run has locked would look like another live run.
        if (std::find(heldLocks.begin(), heldLocks.end(), identityOf(fd, l.name)) != heldLocks.end()) continue;
        // Another live run may be writing that target: leave the record for later.
        locks.push_back(std::make_unique<Lock>(fd, l.name, Shown{QFile::decodeName(l.folder + '/' + l.name)}, false));
        if (!locks.back()->held()) {
            locks.clear();
            for (int f : lineFds)
                if (f >= 0) ::close(f);
            return;
        }
    }
    // Read under the locks: a run finishing the same swap removes the records last.
    bool decided = true;
    // If a run with three outputs died after its second record, the third name is missing, decided
    // becomes false and the new content is dropped. A folder that cannot be opened counts as a
    // missing record too.
    for (const auto& [folder, name] : records) {
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const auto st = fd >= 0 ? entryAt(fd, name) : std::nullopt;
        decided = decided && st && S_ISREG(st->st_mode) && st->st_uid == ::geteuid();
        if (fd >= 0) ::close(fd);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const RecordLine& l = lines[i];
        const int fd = lineFds[i];
        if (fd < 0) continue;
        if (decided) {
            const auto target = entryAt(fd, l.name);
            // The dead run had already placed this output. Exchanging again would bring the
            // earlier content back.
            const bool inPlace = target && target->st_dev == l.device && target->st_ino == l.inode;
            if (!inPlace && isEntry(entryAt(fd, l.temporaryName), l.device, l.inode))
                swapIn(fd, l.temporaryName, l.name, target && (S_ISREG(target->st_mode) || S_ISDIR(target->st_mode)));
            // What is left at the hidden name is the earlier content it replaced.
            if (const auto earlier = entryAt(fd, l.temporaryName); earlier && earlier->st_ino != l.inode)
                removeEntry(fd, l.temporaryName, earlier->st_dev, earlier->st_ino);
        } else {
            // Matched by device and inode: if the hidden name now holds earlier content instead of
            // the new one, it is left alone.
            removeEntry(fd, l.temporaryName, l.device, l.inode);
        }
    }
    // Removed after the outputs are dealt with, so that if this run dies midway the next one can
    // still read the decision.
    for (const auto& [folder, name] : records) {
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        if (const auto st = entryAt(fd, name); st && S_ISREG(st->st_mode) && st->st_uid == ::geteuid())
            ::unlinkat(fd, name.constData(), 0);
        ::close(fd);
    }
    // The locks unlink their files through these descriptors, so they are released before the
    // descriptors are closed.
    locks.clear();
    for (int f : lineFds)
        if (f >= 0) ::close(f);
}

// Under the target's lock: completes or undoes a dead run's swap, then removes
// what dead runs were still writing.
void clearDeadRuns(int folderFd, const QByteArray& name, const std::vector<Identity>& heldLocks)
{
    // Records are handled before partial content, because finishDeadSwap() may still have to move
    // that content to its target.
    const QByteArray records = recordPrefix(name);
    for (const QString& entry : entriesStartingWith(folderFd, records)) {
        const QByteArray native = QFile::encodeName(entry);
        if (const auto st = entryAt(folderFd, native);
            st && S_ISREG(st->st_mode) && leftByDeadRun(*st, native, records))
            finishDeadSwap(folderFd, native, heldLocks);
    }
    const QByteArray partial = partialPrefix(name);
    for (const QString& entry : entriesStartingWith(folderFd, partial)) {
        const QByteArray native = QFile::encodeName(entry);
        if (const auto st = entryAt(folderFd, native); st && leftByDeadRun(*st, native, partial))
            removeEntry(folderFd, native, st->st_dev, st->st_ino);
    }
}

// Writes a swap record at `record` beside `name`, whole and synced: it is
// written under a hidden partial name and renamed.
void writeRecord(int folderFd, const QByteArray& name, const QByteArray& record, const QByteArray& text,
                 const Shown& target)
{
    // The partial prefix lets clearDeadRuns() remove a half-written record like other unfinished
    // content, and readRecord() is not given it as a record.
    const QByteArray partial = uniqueName(partialPrefix(name));
    const int fd = ::openat(folderFd, partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) failErrno(target);
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!written || ::renameat(folderFd, partial.constData(), folderFd, record.constData()) != 0) {
        // close() may have changed errno, so a write failure uses the saved value. If the write
        // went well, errno comes from the rename.
        const int why = written ? errno : error;
        ::unlinkat(folderFd, partial.constData(), 0);
        fail(target, systemReason(why));
    }
    ::fsync(folderFd);
}

// What is at a target before it is replaced.
struct Earlier {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
};

}  // namespace

void setBetweenRenamesHook(std::function<void()> hook)
{
    betweenRenames() = std::move(hook);
}

TemporarySibling::TemporarySibling(const QString& targetPath, Kind kind) : kind_(kind)
{
    // cleanPath() drops a trailing slash, so "saida/" still yields the name "saida" rather than an
    // empty one.
    target_ = QDir::cleanPath(QFileInfo(targetPath).absoluteFilePath());
    const QFileInfo target(target_);
    if (targetPath.isEmpty() || target.fileName().isEmpty() || target.isRoot())
        fail(Shown{targetPath, kind}, kind == Kind::File ? QStringLiteral("o caminho não é um arquivo")
                                                         : QStringLiteral("o caminho não é uma pasta"));
    name_ = QFile::encodeName(target.fileName());
    // Stays open until the destructor. Entries are reached through it, even if the folder itself
    // is renamed meanwhile.
    folderFd_ = ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) failErrno(Shown{target_, kind_});

    // Refused before anything is created; checkTarget() looks again under the lock. A link is
    // refused because a rename would replace the link and not the file behind it.
    if (const auto st = entryAt(folderFd_, name_)) {
        QString refused;
        if (S_ISLNK(st->st_mode))
            refused = QStringLiteral("o destino é um link simbólico");
        else if (kind == Kind::File && S_ISDIR(st->st_mode))
            refused = QStringLiteral("o destino é uma pasta");
        else if (!ofKind(*st, kind))
            refused = kind == Kind::File ? QStringLiteral("o destino existe e não é um arquivo comum")
                                         : QStringLiteral("o destino existe e não é uma pasta");
        if (!refused.isEmpty()) {
            ::close(folderFd_);
            fail(Shown{target_, kind_}, refused);
        }
    }

    // Only a name collision is retried, with a new random suffix. The entry is private to its
    // owner (0600 or 0700) while it is written; syncContent() sets the final permissions.
    for (int attempt = 0;; ++attempt) {
        temporaryName_ = uniqueName(partialPrefix(name_));
        const bool made = kind == Kind::File
                              ? (fd_ = ::openat(folderFd_, temporaryName_.constData(),
                                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)) >= 0
                              : ::mkdirat(folderFd_, temporaryName_.constData(), 0700) == 0;
        if (made) break;
        if (errno != EEXIST || attempt > 100) {
            const int error = errno;
            ::close(folderFd_);
            fail(Shown{target_, kind_}, systemReason(error));
        }
    }
    const auto made = entryAt(folderFd_, temporaryName_);
    // Kept so that the later checks and the clean-up can tell this entry from another one put
    // under the same name.
    device_ = made->st_dev;
    inode_ = made->st_ino;
    temporary_ = target.absolutePath() + u'/' + QFile::decodeName(temporaryName_);
}

TemporarySibling::~TemporarySibling()
{
    if (fd_ >= 0) ::close(fd_);
    // After a failed swap takeBack() has returned the new content to the hidden name, so this
    // removes it there as well.
    if (!published_) removeEntry(folderFd_, temporaryName_, device_, inode_);
    ::close(folderFd_);
}

void TemporarySibling::commit()
{
    commitTogether({this});
}

// One publication: the locks, the checks, the swap and its record.
class Publication {
public:
    explicit Publication(const std::vector<TemporarySibling*>& outputs) : outputs_(outputs), earlier_(outputs.size())
    {
        // The order matters: leftovers are cleared under the locks, finishing a dead swap may
        // change what is at a target before checkTarget() looks, and syncContent() needs the
        // permissions found there. An exception leaves the targets' content as it was at that
        // point and releases the locks.
        refuseOneFileTwice();
        takeLocks();
        for (TemporarySibling* o : outputs_) clearDeadRuns(o->folderFd_, o->name_, identities_);
        for (size_t i = 0; i < outputs_.size(); ++i) checkTarget(i);
        for (size_t i = 0; i < outputs_.size(); ++i) syncContent(i);
    }

    void swap()
    {
        std::vector<QByteArray> records;
        // A single output needs no record, since its one rename is either done or not.
        if (outputs_.size() > 1) records = writeRecords();
        // Counts the outputs in place. If place(2) throws, placed is 2 and the handler takes back
        // 1 and then 0; place() undoes its own exchange.
        size_t placed = 0;
        try {
            for (; placed < outputs_.size(); ++placed) {
                if (placed > 0 && betweenRenames()) betweenRenames()();
                place(placed);
            }
        } catch (...) {
            while (placed-- > 0) takeBack(placed);
            removeRecords(records);
            throw;
        }
        // The new names are synced before the earlier content is deleted.
        for (TemporarySibling* o : outputs_) ::fsync(o->folderFd_);
        for (size_t i = 0; i < outputs_.size(); ++i) {
            TemporarySibling& o = *outputs_[i];
            o.published_ = true;
            // After the exchange the hidden name holds the earlier content, which is now removed.
            if (earlier_[i].exists) removeEntry(o.folderFd_, o.temporaryName_, earlier_[i].device, earlier_[i].inode);
        }
        // Last, so that a run that dies before this point leaves records from which the swap can
        // be finished.
        removeRecords(records);
    }

private:
    void refuseOneFileTwice()
    {
        for (size_t i = 0; i < outputs_.size(); ++i) {
            const TemporarySibling& o = *outputs_[i];
            if (o.published_) fail(Shown{o.target_, o.kind_}, QStringLiteral("o arquivo já foi gravado"));
            identities_.push_back(identityOf(o.folderFd_, o.name_));
            for (size_t j = 0; j < i; ++j)
                if (identities_[j] == identities_[i])
                    fail(
                        Shown{o.target_, o.kind_},
                        QStringLiteral("é o mesmo arquivo que %1").arg(QDir::toNativeSeparators(outputs_[j]->target_)));
        }
        for (const TemporarySibling* folder : outputs_) {
            if (folder->kind_ != TemporarySibling::Kind::Folder) continue;
            const auto st = entryAt(folder->folderFd_, folder->name_);
            if (!st || !S_ISDIR(st->st_mode)) continue;
            // An output inside the folder would be moved away with the folder's earlier content.
            // With the folder /x/rel, /x/rel/a.csv is refused and /x/b.csv is accepted. A target
            // folder that does not exist yet cannot contain another output.
            for (const TemporarySibling* o : outputs_)
                if (o != folder && liesUnder(o->folderFd_, st->st_dev, st->st_ino))
                    fail(Shown{o->target_, o->kind_},
                         QStringLiteral("fica dentro da pasta %1, que é substituída inteira")
                             .arg(QDir::toNativeSeparators(folder->target_)));
        }
    }

    // In one order for every run, so that two runs never wait on each other.
    void takeLocks()
    {
        std::vector<size_t> order(outputs_.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Sorts indexes, not outputs_, so the parallel vectors keep matching. Runs given (b, a)
        // and (a, b) both lock the same one first.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return identities_[a] < identities_[b]; });
        for (size_t i : order)
            locks_.push_back(std::make_unique<Lock>(outputs_[i]->folderFd_, outputs_[i]->name_,
                                                    Shown{outputs_[i]->target_, outputs_[i]->kind_}, true));
    }

    void checkTarget(size_t i)
    {
        TemporarySibling& o = *outputs_[i];
        // Runs under the locks and before any output is placed, so an exception from it stops the
        // whole set.
        if (o.checkBeforePublish_) o.checkBeforePublish_();
        const auto st = entryAt(o.folderFd_, o.name_);
        if (!st) return;
        if (S_ISLNK(st->st_mode) || !ofKind(*st, o.kind_))
            fail(Shown{o.target_, o.kind_},
                 QStringLiteral("o destino mudou durante a gravação e não é mais um(a) %1")
                     .arg(o.kind_ == TemporarySibling::Kind::File ? QStringLiteral("arquivo comum")
                                                                  : QStringLiteral("pasta")));
        // 07777 keeps the permission bits, including setuid, setgid and sticky, and drops the file
        // type. Without an entry, earlier_[i] keeps exists = false and place() expects a free
        // name.
        earlier_[i] = {true, st->st_dev, st->st_ino, mode_t(st->st_mode & 07777)};
    }

    void syncContent(size_t i)
    {
        TemporarySibling& o = *outputs_[i];
        if (!isEntry(entryAt(o.folderFd_, o.temporaryName_), o.device_, o.inode_))
            fail(Shown{o.target_, o.kind_}, QStringLiteral("o arquivo temporário %1 foi trocado").arg(o.temporary_));
        // A file is synced through the descriptor it was written with; a folder has none and is
        // opened here.
        int fd = o.fd_;
        if (fd < 0)
            fd = ::openat(o.folderFd_, o.temporaryName_.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) failErrno(Shown{o.target_, o.kind_});
        const mode_t mode = earlier_[i].exists ? earlier_[i].mode : permissaoNova(o.kind_);
        const bool synced = ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
        const int error = errno;
        ::close(fd);
        // AtomicFile::write() refuses further bytes from now on, and the destructor does not close
        // the descriptor twice.
        o.fd_ = -1;
        if (!synced) fail(Shown{o.target_, o.kind_}, systemReason(error));
    }

    std::vector<QByteArray> writeRecords()
    {
        std::vector<RecordLine> lines;
        std::vector<std::pair<QByteArray, QByteArray>> names;
        for (const TemporarySibling* o : outputs_) {
            // Absolute, because a later run opens the folder by this path and may have another
            // working folder.
            const QByteArray folder = QFile::encodeName(QFileInfo(o->target_).absolutePath());
            lines.push_back({folder, o->name_, o->temporaryName_, o->device_, o->inode_});
            names.emplace_back(folder, uniqueName(recordPrefix(o->name_)));
        }
        // Each record names every record: the swap is decided once the last one exists.
        std::vector<QByteArray> written;
        try {
            for (size_t i = 0; i < outputs_.size(); ++i) {
                const TemporarySibling& o = *outputs_[i];
                writeRecord(o.folderFd_, o.name_, names[i].second, recordText(lines, names), Shown{o.target_, o.kind_});
                written.push_back(names[i].second);
            }
        } catch (...) {
            // The set of records is incomplete here, so even if this clean-up is cut short a later
            // run drops the new content.
            removeRecords(written);
            throw;
        }
        return written;
    }

    void removeRecords(const std::vector<QByteArray>& records)
    {
        // records[i] belongs to outputs_[i]; the list is shorter when writing the records failed
        // midway and empty for a single output.
        for (size_t i = 0; i < records.size(); ++i) ::unlinkat(outputs_[i]->folderFd_, records[i].constData(), 0);
    }

    void place(size_t i)
    {
        TemporarySibling& o = *outputs_[i];
        if (!swapIn(o.folderFd_, o.temporaryName_, o.name_, earlier_[i].exists))
            fail(Shown{o.target_, o.kind_}, errno == EEXIST
                                                ? QStringLiteral("outro arquivo apareceu no destino durante a gravação")
                                                : systemReason(errno));
        // Swapped with what was checked under the lock, or it is undone.
        if (earlier_[i].exists &&
            !isEntry(entryAt(o.folderFd_, o.temporaryName_), earlier_[i].device, earlier_[i].inode)) {
            takeBack(i);
            fail(Shown{o.target_, o.kind_}, QStringLiteral("o destino mudou durante a gravação"));
        }
    }

    void takeBack(size_t i)
    {
        TemporarySibling& o = *outputs_[i];
        // An exchange is undone by the same exchange. Where there was no earlier entry, the new
        // content is renamed back to its hidden name.
        if (earlier_[i].exists)
            swapIn(o.folderFd_, o.temporaryName_, o.name_, true);
        else
            ::renameat2(o.folderFd_, o.name_.constData(), o.folderFd_, o.temporaryName_.constData(), RENAME_NOREPLACE);
    }

    // Not owned: the outputs must outlive the Publication, whose locks also use their folder
    // descriptors.
    std::vector<TemporarySibling*> outputs_;
    std::vector<Earlier> earlier_;
    std::vector<Identity> identities_;
    std::vector<std::unique_ptr<Lock>> locks_;
};

void commitTogether(const std::vector<TemporarySibling*>& outputs)
{
    // The temporary lives to the end of this statement, so the locks are held through swap() and
    // released on return or exception. An empty list does nothing.
    Publication(outputs).swap();
}

AtomicFile::AtomicFile(const QString& path) : staged_(path, TemporarySibling::Kind::File) {}

void AtomicFile::write(QByteArrayView bytes)
{
    if (staged_.fd_ < 0) fail(Shown{staged_.target_}, QStringLiteral("o arquivo já foi gravado"));
    // write() may take fewer bytes than asked: of 10 bytes it may take 4, and the next call sends
    // 6 from offset 4.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(staged_.fd_, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failErrno(Shown{staged_.target_});  // a short write goes on; the next one says why it stopped
        done += n;
    }
}

}  // namespace zemor::forms
