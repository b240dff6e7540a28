#include "zemor/app/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace zemor::app {

namespace {

FileDialogResponder& responder()
{
    static FileDialogResponder r;
    return r;
}

// What the real save dialog does to a typed name without an extension.
QString withDefaultSuffix(const FileDialogRequest& request, const QString& answer)
{
    if (request.kind != FileDialogKind::Save || request.defaultSuffix.isEmpty() || answer.isEmpty()) return answer;
    if (!QFileInfo(answer).suffix().isEmpty()) return answer;
    return answer + u'.' + request.defaultSuffix;
}

}  // namespace

void setFileDialogResponder(FileDialogResponder r)
{
    responder() = std::move(r);
}

QString askFileName(const FileDialogRequest& request, QWidget* parent)
{
    if (responder()) return withDefaultSuffix(request, responder()(request));

    QFileDialog dialog(parent, request.caption, request.directory, request.filter);
    if (request.kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

QString getOpenFileName(const QString& caption, const QString& directory, const QString& filter, QWidget* parent)
{
    return askFileName({FileDialogKind::Open, caption, directory, filter, {}}, parent);
}

QString getSaveFileName(const QString& caption, const QString& directory, const QString& filter,
                        const QString& defaultSuffix, QWidget* parent)
{
    return askFileName({FileDialogKind::Save, caption, directory, filter, defaultSuffix}, parent);
}

}  // namespace zemor::app
