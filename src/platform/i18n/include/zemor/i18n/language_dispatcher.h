#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

namespace zemor::i18n {

class ToolkitTranslations;

// Languages by number, as the host's connection parameter names them.
enum Language : int { Portuguese = 1, Spanish = 2, English = 3 };

// One translated text of a form: a property of an object ("text", "toolTip",
// "windowTitle", ...) with its text in Portuguese, Spanish and English.
struct TranslatedText {
    QPointer<QObject> target;
    QByteArray property;
    QString portuguese;
    QString spanish;
    QString english;
    QString in(int language) const;
};

// Switches the captions and hints of every registered form. Forms register
// their texts once; switching the language re-applies them all.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageDispatcher(QObject* parent = nullptr);

    QStringList languageNames() const;  // "Portuguese", "Spanish", "English"
    int activeLanguage() const;
    // Outside 1..3 falls back to 1. The toolkit's own dialogs follow it too.
    void setActiveLanguage(int language);

    // Registers and applies at once in the active language.
    void registerText(QObject* target, const QByteArray& property, const QString& portuguese, const QString& spanish,
                      const QString& english);
    // A text that is not a property (e.g. a message-box caption), in the active language.
    QString pick(const QString& portuguese, const QString& spanish, const QString& english) const;

signals:
    void languageChanged(int language);

private:
    void apply(const TranslatedText& text) const;
    int active_ = Portuguese;
    ToolkitTranslations* toolkit_;
    std::vector<TranslatedText> texts_;
};

}  // namespace zemor::i18n
