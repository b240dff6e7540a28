/*
 * Holds the one language dispatcher shared by the forms and keeps the message box captions in step
 * with it. Setting a dispatcher applies its captions at once and again at each language change,
 * until another dispatcher or null replaces it.
 */
#include "zemor/forms/language.h"

#include <QPointer>

#include "zemor/app/message_box.h"
#include "zemor/i18n/language_dispatcher.h"

namespace zemor::forms {

namespace {

struct CurrentLanguage {
    // Turns null by itself when the dispatcher is destroyed, so languageDispatcher() then returns
    // null rather than a dangling pointer.
    QPointer<i18n::LanguageDispatcher> dispatcher;
    QMetaObject::Connection captionsFollow;
};

// The static is created on the first call, so it is ready however early a caller sets the
// dispatcher.
CurrentLanguage& current()
{
    static CurrentLanguage language;
    return language;
}

// The captions of the standard message boxes in the active language.
void applyMessageCaptions(const i18n::LanguageDispatcher& d)
{
    app::MessageCaptions c;
    // In each of these calls the English text is given first and third, and the Spanish one
    // second.
    c.warning = d.pick(QStringLiteral("Warning"), QStringLiteral("Advertencia"), QStringLiteral("Warning"));
    c.error = d.pick(QStringLiteral("Error"), QStringLiteral("Error"), QStringLiteral("Error"));
    c.information = d.pick(QStringLiteral("Information"), QStringLiteral("Información"), QStringLiteral("Information"));
    c.confirm = d.pick(QStringLiteral("Confirm"), QStringLiteral("Confirmar"), QStringLiteral("Confirm"));
    c.yes = d.pick(QStringLiteral("&Yes"), QStringLiteral("&Sí"), QStringLiteral("&Yes"));
    c.no = d.pick(QStringLiteral("&No"), QStringLiteral("&No"), QStringLiteral("&No"));
    c.ok = d.pick(QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("OK"));
    c.cancel = d.pick(QStringLiteral("Cancel"), QStringLiteral("Cancelar"), QStringLiteral("Cancel"));
    c.abort = d.pick(QStringLiteral("&Abort"), QStringLiteral("&Abortar"), QStringLiteral("&Abort"));
    c.retry = d.pick(QStringLiteral("&Retry"), QStringLiteral("&Reintente"), QStringLiteral("&Retry"));
    c.ignore = d.pick(QStringLiteral("&Ignore"), QStringLiteral("&Pasar por alto"), QStringLiteral("&Ignore"));
    c.all = d.pick(QStringLiteral("&All"), QStringLiteral("&Todo"), QStringLiteral("&All"));
    c.noToAll = d.pick(QStringLiteral("N&o to All"), QStringLiteral("N&o a todo"), QStringLiteral("N&o to All"));
    c.yesToAll = d.pick(QStringLiteral("Yes to &All"), QStringLiteral("Sí &a todo"), QStringLiteral("Yes to &All"));
    c.help = d.pick(QStringLiteral("&Help"), QStringLiteral("&Ayudar"), QStringLiteral("&Help"));
    app::setMessageCaptions(c);
}

}  // namespace

void setLanguageDispatcher(i18n::LanguageDispatcher* dispatcher)
{
    CurrentLanguage& language = current();
    // Without this the previous dispatcher would go on overwriting the captions whenever its
    // language changed. On the first call the connection is empty and disconnecting it does
    // nothing.
    QObject::disconnect(language.captionsFollow);
    language.dispatcher = dispatcher;
    if (dispatcher == nullptr) {
        app::setMessageCaptions({});
        return;
    }
    // Message boxes shown before any report form exists (the module's own
    // warnings) follow the session's language too.
    applyMessageCaptions(*dispatcher);
    // The dispatcher is both sender and context, so the connection ends with it and the captured
    // pointer is not used after its destruction.
    language.captionsFollow = QObject::connect(dispatcher, &i18n::LanguageDispatcher::languageChanged, dispatcher,
                                               [dispatcher] { applyMessageCaptions(*dispatcher); });
}

i18n::LanguageDispatcher* languageDispatcher()
{
    return current().dispatcher.data();
}

}  // namespace zemor::forms
