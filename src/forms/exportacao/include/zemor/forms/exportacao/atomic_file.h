#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

#include <sys/types.h>

namespace zemor::forms {

// The one way the module and the host write a file or a folder of files.
//
// The new content goes to a hidden name beside the target,
// ".<name>.parcial-<pid>-XXXXXX", private to this user, and appears at the
// target only when published, in one rename. Nothing is ever written or
// removed through a link at the last component: a target that is a link, or
// that exists and is not a regular file (a folder, for a folder), is refused.
// Publishing holds a lock beside each target (".<name>.trava", gone after),
// so runs writing the same targets publish one after the other; under it,
// what a dead run of this user left beside the target is finished or
// cleared first. Only what this program created is removed: a leftover must
// carry the name, owner, type and the dead process id of one of our runs.
//
// Every failure throws ErroExportacao, "Não foi possível gravar o arquivo
// <caminho>: <the system's reason>" ("a pasta" for a folder), and leaves the
// target as it was.
class TemporarySibling {
public:
    enum class Kind { File, Folder };

    // Refuses a target that is a link or of another kind, then creates the
    // hidden file or folder.
    explicit TemporarySibling(const QString& targetPath, Kind kind = Kind::File);
    // Unpublished, removes what it created.
    ~TemporarySibling();
    TemporarySibling(const TemporarySibling&) = delete;
    TemporarySibling& operator=(const TemporarySibling&) = delete;

    // Where a writer that needs a path writes (a folder's files go under it).
    const QString& temporaryPath() const { return temporary_; }
    const QString& targetPath() const { return target_; }
    Kind kind() const { return kind_; }
    bool published() const { return published_; }

    // A check the folder's target must still pass under the lock, just before
    // it is replaced (it throws to refuse).
    void setCheckBeforePublish(std::function<void()> check) { checkBeforePublish_ = std::move(check); }

    // Syncs the content and puts it in place; an earlier file keeps its permissions.
    void commit();

private:
    friend class Publication;
    friend class AtomicFile;

    QString target_;
    QString temporary_;
    QByteArray name_;
    QByteArray temporaryName_;
    Kind kind_;
    int folderFd_ = -1;  // the target's folder: every name is resolved from here
    int fd_ = -1;        // the hidden file, while it is written
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool published_ = false;
    std::function<void()> checkBeforePublish_;
};

// Outputs that must go together (a report and its workbook, a workbook and its
// folder of CSV files): all appear or none does. Under the locks of every
// target, a record of the swap is written beside each target before the first
// rename; a run killed at any instant leaves either the old set, or a record
// with which the next run writing any of these targets completes the new one.
// Two targets that are one file (or a file inside a folder that is replaced)
// are refused, by file identity and not by the text of the paths.
void commitTogether(const std::vector<TemporarySibling*>& outputs);

// Bytes to a file through TemporarySibling, every write checked: a short
// write on a full disk fails with the system's reason.
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);

    void write(QByteArrayView bytes);
    void commit() { staged_.commit(); }
    // For a file published together with other output.
    TemporarySibling& staged() { return staged_; }

private:
    TemporarySibling staged_;
};

// "Não foi possível gravar o arquivo <caminho>: <motivo>" ("a pasta" for a folder)
QString mensagemFalhaGravacao(const QString& path, const QString& reason,
                              TemporarySibling::Kind kind = TemporarySibling::Kind::File);

// The permissions a new file or folder gets from the process's umask (looked
// up once: reading it means setting it).
mode_t permissaoNova(TemporarySibling::Kind kind);

// Test hook: runs between the renames of commitTogether() (a crash injected
// there must leave the old set or a set the next run completes).
void setBetweenRenamesHook(std::function<void()> hook);

}  // namespace zemor::forms
