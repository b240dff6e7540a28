#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace zemor::app {

// The module's application object: owns the load-time objects, routes every
// exception out of an event handler to the installed handler, and makes sure a
// QApplication exists when the host has none.
class Application {
public:
    static Application& instance();

    // Creates the hidden application state when the process has no QApplication.
    void ensureGuiApplication();

    using ExceptionHandler = std::function<void(const std::exception&)>;
    void setExceptionHandler(ExceptionHandler handler);
    void handleException(const std::exception& e);  // SilentAbort is dropped

    // Runs an action inside try: a SilentAbort ends it quietly, anything else
    // goes to the exception handler. Never lets an exception escape.
    void runGuarded(const std::function<void()>& action);

    // Parent of the module-wide objects created at load time.
    QObject* owner();

    // True while an exception handler other than the fallback is installed.
    bool hasExceptionHandler() const;

private:
    Application();
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Connects a signal to a handler that runs guarded: use for every event
// handler of a module form.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto&&... args) {
        Application::instance().runGuarded([&] { handler(std::forward<decltype(args)>(args)...); });
    });
}

}  // namespace zemor::app
