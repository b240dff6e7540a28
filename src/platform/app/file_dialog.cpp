/*
 * Asks for a file name to open or save, through QFileDialog or an installed responder.
 * getOpenFileName and getSaveFileName only fill in a request; askFileName carries it out and
 * returns an empty string when nothing was chosen.
 */
#include "zemor/app/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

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
    // An empty answer must stay empty, or a cancelled save would come back as a name such as
    // ".pdf".
    if (request.kind != FileDialogKind::Save || request.defaultSuffix.isEmpty() || answer.isEmpty()) return answer;
    // With "xlsx" as default, "relatorio" becomes "relatorio.xlsx", while "relatorio.v2" already
    // counts as having a suffix and stays unchanged.
    if (!QFileInfo(answer).suffix().isEmpty()) return answer;
    return answer + u'.' + request.defaultSuffix;
}

// The first extension a name filter offers ("PDF (*.pdf)" gives "pdf");
// empty for "Todos (*)".
QString suffixOfFilter(const QString& nameFilter)
{
    // Matches only the last pair of parentheses, at the end of the text: "Planilha (antiga)
    // (*.xls)" yields "*.xls". A filter without them is read whole as the pattern list.
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch m = inParentheses.match(nameFilter);
    const QString list = m.hasMatch() ? m.captured(1) : nameFilter;
    // A second asterisk rules a pattern out, so "*.*" is skipped, while "*.tar.gz" gives "tar.gz".
    for (const QString& pattern : list.split(u' ', Qt::SkipEmptyParts))
        if (pattern.startsWith(QStringLiteral("*.")) && pattern.indexOf(u'*', 1) < 0) return pattern.mid(2);
    return {};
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
        // A name typed without an extension takes the type the user chose.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& f) {
            // The captured references stay valid because the dialog runs and closes within this
            // function.
            const QString suffix = suffixOfFilter(f);
            dialog.setDefaultSuffix(suffix.isEmpty() ? request.defaultSuffix : suffix);
        });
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
