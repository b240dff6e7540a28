#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <vector>

namespace zemor::i18n {

// Translates the toolkit's own texts (standard buttons, edit menus, dialogs),
// which no form of the module registers.
//
// File format (UTF-8, INI style): one section per language, in the order the
// file defines them; each line "Context::Source text=Translated text", where
// Context and Source text are those the toolkit asks for (for example
// "QPlatformTheme::Cancel=Cancelar"). Lines starting with ';' or '#' and lines
// without '=' are ignored.
class ToolkitLocalizer : public QTranslator {
    Q_OBJECT
public:
    explicit ToolkitLocalizer(QObject* parent = nullptr);
    ~ToolkitLocalizer() override;

    // Throws std::runtime_error when the file cannot be read.
    void loadFromFile(const QString& path);
    QStringList languages() const;

    // Counted from 0; an index the file does not define translates nothing.
    void setLanguageIndex(int index);
    int languageIndex() const;

    // Installs the translator into the running application (or removes it).
    void setActive(bool active);
    bool isActive() const;

    // The translation in the selected language, empty when there is none.
    QString text(const QString& context, const QString& source) const;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

private:
    struct Section {
        QString language;
        QHash<QString, QString> texts;  // "Context::Source" -> translation
    };
    std::vector<Section> sections_;
    int index_ = 0;
    bool active_ = false;
};

}  // namespace zemor::i18n
