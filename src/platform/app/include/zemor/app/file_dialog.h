#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zemor::app {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString caption;
    QString directory;      // folder, or a full suggested file name
    QString filter;         // "Planilha (*.xlsx);;Todos (*)"
    QString defaultSuffix;  // added to a typed name without one (save only)
};

// Every file dialog of the module goes through here, so tests can answer it.
// An empty answer means the user cancelled.
QString askFileName(const FileDialogRequest& request, QWidget* parent = nullptr);
QString getOpenFileName(const QString& caption, const QString& directory = {}, const QString& filter = {},
                        QWidget* parent = nullptr);
QString getSaveFileName(const QString& caption, const QString& directory = {}, const QString& filter = {},
                        const QString& defaultSuffix = {}, QWidget* parent = nullptr);

// Replaces the real dialogs (tests); an empty function restores them. A
// responder answers what the user typed: a save request's default suffix is
// added to a name without one, as the real dialog adds it.
using FileDialogResponder = std::function<QString(const FileDialogRequest&)>;
void setFileDialogResponder(FileDialogResponder responder);

}  // namespace zemor::app
