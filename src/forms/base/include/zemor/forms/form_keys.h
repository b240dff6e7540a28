#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QWidget;

namespace zemor::forms {

// What the Enter key means for the control that has the focus.
enum class EnterTarget {
    Field,      // an ordinary field: Enter moves to the next one
    Grid,       // a table grid: Enter moves its selection to the next column
    Memo,       // a multi-line text: Enter makes a new line
    OtherView,  // any other item view (tree or list)
};
EnterTarget enterTargetOf(const QWidget* focused);

// Selects the next column of a table grid's current row, or column 0 after the last.
void moveToNextColumn(QWidget* grid);

// Gives a form the first look at every key typed into any of its controls, as
// the platform's key preview did. The handler returns true to consume the key.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(QWidget* focused, QKeyEvent* event)>;
    KeyPreview(QWidget* form, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    Handler handler_;
    const QEvent* lastEvent_ = nullptr;
    QPointer<QWidget> lastTarget_;
};

// Enter handling shared by the form bases. True: the form consumes the key and
// moves the focus to the next control. False: the control receives the key
// (after a grid has moved to its next column).
// `otherViewsTakeEnter`: a focused non-table item view receives the key
// (consultation forms) instead of the focus moving on (report forms).
bool enterMovesOn(QWidget* focused, QKeyEvent* event, bool otherViewsTakeEnter);

// Makes the focused control of the form finish its input: its exit handling
// runs now (a filter field validates and looks up its value).
void finishPendingInput(QWidget* form);

}  // namespace zemor::forms
