#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `action`; the first modal window it opens is handed to `answer`, which
// must close it. Driven by the event loop, never by sleeping. Returns whether
// a modal window appeared.
inline bool whileModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer)
{
    bool seen = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        watch.stop();
        seen = true;
        answer(modal);
    });
    watch.start();
    action();
    watch.stop();
    return seen;
}
