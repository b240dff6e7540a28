#include "zemor/forms/language.h"

#include <QPointer>

#include "zemor/i18n/language_dispatcher.h"

namespace zemor::forms {

namespace {

QPointer<i18n::LanguageDispatcher>& current()
{
    static QPointer<i18n::LanguageDispatcher> dispatcher;
    return dispatcher;
}

}  // namespace

void setLanguageDispatcher(i18n::LanguageDispatcher* dispatcher)
{
    current() = dispatcher;
}

i18n::LanguageDispatcher* languageDispatcher()
{
    return current().data();
}

}  // namespace zemor::forms
