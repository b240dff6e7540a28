/*
 * Installs or removes Qt's own Portuguese catalogue as the language changes.
 */
#include "zemor/i18n/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "zemor/i18n/language_dispatcher.h"

namespace zemor::i18n {

ToolkitTranslations::ToolkitTranslations(QObject* parent) : QObject(parent) {}

ToolkitTranslations::~ToolkitTranslations()
{
    follow(0);
}

void ToolkitTranslations::follow(int language)
{
    const bool wanted = language == Portuguese && QCoreApplication::instance() != nullptr;
    // Loaded on the first need and kept; a failed load is tried again on the next Portuguese call.
    if (wanted && !loaded_)
        loaded_ = catalogue_.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The installed_ flag keeps repeated calls from installing the catalogue twice.
    if (wanted && loaded_ && !installed_)
        installed_ = QCoreApplication::installTranslator(&catalogue_);
    else if (!wanted && installed_)
        installed_ = !QCoreApplication::removeTranslator(&catalogue_);
}

}  // namespace zemor::i18n
