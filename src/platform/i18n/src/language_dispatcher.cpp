/*
 * Keeps the list of registered interface texts in three languages and writes the active one into
 * the properties of their target objects. registerText adds or replaces an entry and applies it at
 * once; setActiveLanguage rewrites the whole list, then lets the toolkit translations follow, and
 * only then emits the signal. Targets are held by references that turn null when the object dies,
 * so entries need no explicit removal.
 */
#include "zemor/i18n/language_dispatcher.h"

#include "zemor/i18n/toolkit_translations.h"

#include <QVariant>

#include <algorithm>

namespace zemor::i18n {

QString TranslatedText::in(int language) const
{
    // A form that left a translation empty keeps its Portuguese text.
    switch (language) {
    case Spanish: return spanish.isEmpty() ? portuguese : spanish;
    case English: return english.isEmpty() ? portuguese : english;
    default: return portuguese;
    }
}

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent), toolkit_(new ToolkitTranslations(this))
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
}

QStringList LanguageDispatcher::languageNames() const
{
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

int LanguageDispatcher::activeLanguage() const
{
    return active_;
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    // A value outside the range Portuguese to English selects Portuguese, so active_ holds a valid
    // language from here on.
    if (language < Portuguese || language > English) language = Portuguese;
    active_ = language;
    // Texts of forms that are gone are dropped on the way.
    std::erase_if(texts_, [](const TranslatedText& t) { return t.target.isNull(); });
    for (const TranslatedText& text : texts_) apply(text);
    toolkit_->follow(active_);
    // Emitted last, so receivers find the registered texts already changed, and also when the
    // language is the same as before.
    emit languageChanged(active_);
}

void LanguageDispatcher::registerText(QObject* target, const QByteArray& property, const QString& portuguese,
                                      const QString& spanish, const QString& english)
{
    if (target == nullptr) return;
    std::erase_if(texts_, [](const TranslatedText& t) { return t.target.isNull(); });
    TranslatedText text{target, property, portuguese, spanish, english};
    // Registering the same property again replaces its texts.
    auto same = std::find_if(texts_.begin(), texts_.end(),
                             [&](const TranslatedText& t) { return t.target == target && t.property == property; });
    if (same != texts_.end())
        *same = text;
    else
        texts_.push_back(text);
    // A form registered after the language was chosen shows that language without waiting for the
    // next change.
    apply(text);
}

QString LanguageDispatcher::pick(const QString& portuguese, const QString& spanish, const QString& english) const
{
    // A temporary entry without a target reuses the fallback to Portuguese.
    return TranslatedText{nullptr, {}, portuguese, spanish, english}.in(active_);
}

void LanguageDispatcher::apply(const TranslatedText& text) const
{
    if (QObject* target = text.target.data()) target->setProperty(text.property.constData(), text.in(active_));
}

}  // namespace zemor::i18n
