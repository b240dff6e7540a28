#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <functional>

namespace zemor::forms {

// A file that appears complete or not at all: the bytes go to a temporary
// name beside the target, every write is checked (a short write on a full
// disk is a failure), and only commit() puts the file in place. Destroyed
// without a commit, it leaves the target as it was. Failures throw
// ErroExportacao naming the file and the system's reason.
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);

    QIODevice& device() { return file_; }
    void write(QByteArrayView bytes);
    void commit();

private:
    [[noreturn]] void fail(const QString& reason);
    QSaveFile file_;
};

// The same guarantee for a writer that insists on a path of its own (the
// spreadsheet library): it writes to temporaryPath(), then commit() syncs
// that file and renames it over the target. Destroyed without a commit, the
// temporary file is removed.
//
// A file that must appear together with other output is committed in two
// steps: putInPlace() puts it at the target and keeps the earlier file aside,
// then confirm() drops the earlier file, or undo() puts it back (or removes
// the new file when there was none). Destroyed in place but unconfirmed, it
// is undone.
class TemporarySibling {
public:
    explicit TemporarySibling(const QString& targetPath);
    ~TemporarySibling();
    TemporarySibling(const TemporarySibling&) = delete;
    TemporarySibling& operator=(const TemporarySibling&) = delete;

    const QString& temporaryPath() const { return temporary_; }
    const QString& targetPath() const { return target_; }
    void commit();

    void putInPlace();
    void confirm();
    void undo();

private:
    enum class State { Writing, InPlace, Committed };
    void syncToDisk();
    bool swapWithTarget() const;

    QString target_;
    QString temporary_;
    State state_ = State::Writing;
    bool hadEarlier_ = false;
};

// Puts `file` (written whole) in place, then runs `publishTheRest`, which
// puts the rest of the same output in place or throws leaving it as it was;
// then the file is undone too and the error goes on, so the whole output
// appears or none of it does.
void commitTogether(TemporarySibling& file, const std::function<void()>& publishTheRest);

// "Não foi possível gravar o arquivo <path>: <reason>"
QString mensagemFalhaGravacao(const QString& path, const QString& reason);

}  // namespace zemor::forms
