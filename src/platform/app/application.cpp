/*
 * Keeps the process-wide application state: the exception handler, the parent of the load-time
 * objects and, if the host has none, a QApplication. Exceptions caught by runGuarded pass through
 * handleException to the installed handler, or to a plain error box while there is none.
 */
#include "zemor/app/application.h"

#include <QApplication>
#include <QString>

#include "zemor/app/message_box.h"
#include "zemor/app/silent_abort.h"

namespace zemor::app {

struct Application::Impl {
    ExceptionHandler handler;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    // Stays null when the host already has an application, which is then neither owned nor
    // destroyed here.
    std::unique_ptr<QApplication> ownApplication;
};

Application::Application() : d(std::make_unique<Impl>())
{
    d->owner->setObjectName(QStringLiteral("Application"));
}

Application& Application::instance()
{
    static Application app;
    return app;
}

void Application::ensureGuiApplication()
{
    if (QCoreApplication::instance() != nullptr) return;
    // A host that is not a Qt program: the module brings its own hidden state.
    static int argc = 1;
    // QApplication keeps using argc and argv after its constructor returns, so they must be static
    // to outlive it.
    static char name[] = "rendimento_desossa";
    static char* argv[] = {name, nullptr};
    d->ownApplication = std::make_unique<QApplication>(argc, argv);
}

void Application::setExceptionHandler(ExceptionHandler handler)
{
    d->handler = std::move(handler);
}

bool Application::hasExceptionHandler() const
{
    return static_cast<bool>(d->handler);
}

void Application::handleException(const std::exception& e)
{
    // runGuarded already drops a SilentAbort; this check covers callers that come here directly.
    if (dynamic_cast<const SilentAbort*>(&e) != nullptr) return;
    if (d->handler) {
        try {
            d->handler(e);
            return;
        } catch (const SilentAbort&) {
            return;
        } catch (const std::exception& inner) {
            // The handler itself failed: show both, never let it escape.
            error(QString::fromStdString(e.what()) + QStringLiteral("\n\n") + QString::fromStdString(inner.what()));
            return;
        } catch (...) {
            error(QString::fromStdString(e.what()));
            return;
        }
    }
    // No handler installed yet: the raw message in a plain box.
    error(QString::fromStdString(e.what()));
}

void Application::runGuarded(const std::function<void()>& action)
{
    // SilentAbort derives from std::exception, so its catch must come first or it would be
    // reported like an error.
    try {
        action();
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        handleException(e);
    } catch (...) {
        handleException(std::runtime_error("Erro desconhecido."));
    }
}

QObject* Application::owner()
{
    return d->owner.get();
}

}  // namespace zemor::app
