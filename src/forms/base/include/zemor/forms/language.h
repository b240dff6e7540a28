#pragma once

namespace zemor::i18n {
class LanguageDispatcher;
}

namespace zemor::forms {

// The dispatcher the forms register their captions and hints with. The data
// module sets it when it is created; without one the forms keep Portuguese.
// The captions of the standard message boxes follow its language from then
// on; clearing it restores their defaults.
void setLanguageDispatcher(i18n::LanguageDispatcher* dispatcher);
i18n::LanguageDispatcher* languageDispatcher();

}  // namespace zemor::forms
