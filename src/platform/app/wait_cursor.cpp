#include "zemor/app/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zemor::app {

namespace {
int depth = 0;
}

WaitCursor::WaitCursor()
{
    // Without a GUI application there is no cursor to change.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        applied_ = true;
    }
    ++depth;
}

WaitCursor::~WaitCursor()
{
    --depth;
    if (applied_) QGuiApplication::restoreOverrideCursor();
}

bool WaitCursor::active()
{
    return depth > 0;
}

}  // namespace zemor::app
