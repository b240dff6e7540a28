#include "zemor/forms/form_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

#include "zemor/app/application.h"

namespace zemor::forms {

namespace {

const QAbstractItemView* enclosingView(const QWidget* w)
{
    // An in-place editor of a grid counts as the grid.
    for (; w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (auto* view = qobject_cast<const QAbstractItemView*>(w)) return view;
    return nullptr;
}

bool isEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

}  // namespace

EnterTarget enterTargetOf(const QWidget* focused)
{
    if (focused == nullptr) return EnterTarget::Field;
    if (qobject_cast<const QPlainTextEdit*>(focused) != nullptr) return EnterTarget::Memo;
    if (auto* text = qobject_cast<const QTextEdit*>(focused))
        return text->isReadOnly() ? EnterTarget::Field : EnterTarget::Memo;
    if (const QAbstractItemView* view = enclosingView(focused))
        return qobject_cast<const QTableView*>(view) != nullptr ? EnterTarget::Grid : EnterTarget::OtherView;
    return EnterTarget::Field;
}

void moveToNextColumn(QWidget* grid)
{
    auto* view = qobject_cast<QTableView*>(grid);
    if (view == nullptr || view->model() == nullptr) return;
    QAbstractItemModel* model = view->model();
    const int columns = model->columnCount(view->rootIndex());
    if (columns == 0) return;
    const QModelIndex current = view->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (row >= model->rowCount(view->rootIndex())) return;
    int column = current.isValid() ? current.column() + 1 : 0;
    // Hidden columns are not selectable; wrap to the first visible one.
    while (column < columns && view->isColumnHidden(column)) ++column;
    if (column >= columns) {
        column = 0;
        while (column < columns && view->isColumnHidden(column)) ++column;
        if (column >= columns) return;
    }
    view->setCurrentIndex(model->index(row, column, view->rootIndex()));
}

KeyPreview::KeyPreview(QWidget* form, Handler handler) : QObject(form), form_(form), handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    // A key climbs from the focused control to its parents; look only at the
    // first delivery, to the focused control of this form.
    if (target->window() != form_) return false;
    if (QWidget* focused = QApplication::focusWidget()) {
        if (target != focused) return false;
    } else if (event == lastEvent_ && lastTarget_ != nullptr && target->isAncestorOf(lastTarget_)) {
        return false;  // no active window (keys sent straight to a control)
    }
    lastEvent_ = event;
    lastTarget_ = target;
    bool consumed = false;
    app::Application::instance().runGuarded([&] { consumed = handler_(target, static_cast<QKeyEvent*>(event)); });
    return consumed;
}

bool enterMovesOn(QWidget* focused, QKeyEvent* event, bool otherViewsTakeEnter)
{
    if (!isEnter(event)) return false;
    switch (enterTargetOf(focused)) {
    case EnterTarget::Memo: return false;
    case EnterTarget::Grid:
        // The grid receives the key too.
        moveToNextColumn(const_cast<QAbstractItemView*>(enclosingView(focused)));
        return false;
    case EnterTarget::OtherView:
        if (otherViewsTakeEnter) return false;
        [[fallthrough]];
    case EnterTarget::Field: break;
    }
    // Moving on: the control never sees the key, so no beep and no character.
    return true;
}

void finishPendingInput(QWidget* form)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && focused->window() == form) focused->clearFocus();
}

}  // namespace zemor::forms
