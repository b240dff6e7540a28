/*
 * Implements a line edit whose text is the only store of its number. Typed characters pass through
 * keyPressEvent() to one of three typing methods, which rewrite the text or end in
 * insertIfItFits(). Entering the field puts the text in plain form; leaving it checks the range
 * and either emits OnExit or takes the focus back. hasEntered_ pairs each real entry with its
 * exit, so switching windows triggers neither. Without the focus, paintEvent() draws the formatted
 * number in place of the text.
 */
#include "zemor/widgets/numedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

#include "zemor/app/format_settings.h"
#include "zemor/widgets/number_text.h"

namespace zemor::widgets {

namespace {

// The edit's own space between its frame and its text.
constexpr int kEditMargin = 2;

TNumEdit::Beeper& beeper()
{
    // One beeper is shared by all the controls and is created on first use.
    static TNumEdit::Beeper b;
    return b;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Keys the form or the base edit deal with; they are not typed characters.
bool passesThrough(const QKeyEvent* e)
{
    // Several of these keys carry a control character as text, so keyPressEvent() would otherwise
    // refuse them.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    default: break;
    }
    return e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste);
}

}  // namespace

bool isWindowFocusChange(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every character comes through keyPressEvent, where the typing rules live.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TNumEdit::setBeeper(Beeper b)
{
    beeper() = std::move(b);
}

QChar TNumEdit::decimalSeparator() const
{
    return app::formatSettings().decimalSeparator;
}

void TNumEdit::setAlignment(Qt::Alignment a)
{
    const Qt::Alignment horizontal = a & Qt::AlignHorizontal_Mask;
    // Only the horizontal part is compared, because the vertical part stays centred.
    if ((alignment() & Qt::AlignHorizontal_Mask) == horizontal) return;
    QLineEdit::setAlignment(horizontal | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // The value is read before the text is rewritten. Fewer decimals round it for good: 1.239 cut
    // to two becomes 1.24, and going back to three gives 1.240.
    const double value = Value();
    decimals_ = decimals < 0 ? 0 : (decimals > 255 ? 255 : decimals);
    setText(fixedPointText(value, decimals_, decimalSeparator()));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == showSeparator_) return;
    showSeparator_ = show;
    update();
}

double TNumEdit::Value() const
{
    return parseNumberText(text(), decimalSeparator());
}

void TNumEdit::setValue(double value)
{
    // The value is rounded as it is stored: with two decimals, setting 1.239 makes Value() return
    // 1.24.
    setText(fixedPointText(value, decimals_, decimalSeparator()));
    // Also while a lookup that wrote it has not yet given its window the focus back.
    if (hasFocus() || window()->focusWidget() == this) selectAll();
    update();
}

QString TNumEdit::paintedText() const
{
    const auto& format = app::formatSettings();
    return displayNumberText(Value(), decimals_, showSeparator_, format.decimalSeparator, format.thousandSeparator);
}

bool TNumEdit::inRange() const
{
    if (minValue_ == 0.0 && maxValue_ == 0.0) return true;
    const double value = Value();
    return minValue_ <= value && value <= maxValue_;
}

int TNumEdit::textLeft(Qt::Alignment a, int rectLeft, int rectRightExclusive, int textWidth, int horizontalMargin)
{
    // With a right edge of 100, a text 30 wide and a margin of 2, the text starts at 67. Centred
    // from a left edge of 0, it starts at 35.
    if (a & Qt::AlignRight) return rectRightExclusive - textWidth - horizontalMargin - 1;
    if (a & Qt::AlignHCenter) return (rectLeft + rectRightExclusive - textWidth) / 2;
    return rectLeft + horizontalMargin;
}

void TNumEdit::refuse()
{
    if (beeper())
        beeper()();
    else
        QApplication::beep();
}

bool TNumEdit::wholeTextSelected() const
{
    // An empty text counts as wholly selected.
    return selectedText().size() == text().size();
}

int TNumEdit::selectionOrCaret() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly() || passesThrough(event) || event->text().isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const QChar ds = decimalSeparator();
    QChar c = event->text().front();
    // Either key stands for the configured separator, so the point on a numeric keypad works where
    // the separator is a comma.
    if (c == QLatin1Char(',') || c == QLatin1Char('.')) c = ds;

    const bool allowed = isDigit(c) || c == QLatin1Char('-') || c == QLatin1Char(',') || c == QLatin1Char('.');
    if (!allowed) return refuse();
    // Nothing goes in front of the minus sign.
    if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && c != QLatin1Char('-')) return refuse();
    if (c == ds && decimals_ == 0) return refuse();

    if (c == QLatin1Char('-'))
        typeMinus();
    else if (c == ds)
        typeDecimalSeparator();
    else
        typeDigit(c);
}

void TNumEdit::typeMinus()
{
    // With the whole text selected, or none there, the minus starts a new number.
    if (wholeTextSelected()) return insertIfItFits(QStringLiteral("-"));
    // Otherwise the minus toggles the sign and is not itself inserted.
    const double value = Value();
    const int caret = cursorPosition();
    // A value of zero matches neither branch, so the key then leaves the text alone.
    if (value > 0) {
        const QString toggled = QLatin1Char('-') + text();
        if (!fitsInBox(toggled)) return refuse();
        setText(toggled);
        setCursorPosition(caret + 1);
    } else if (value < 0) {
        // Value() is negative only when the text starts with "-", so dropping the first character
        // removes just the sign.
        setText(text().mid(1));
        setCursorPosition(caret > 0 ? caret - 1 : 0);
    }
}

void TNumEdit::typeDecimalSeparator()
{
    const QChar ds = decimalSeparator();
    const QString current = text();
    const bool whole = wholeTextSelected();
    const int existing = current.indexOf(ds);
    // A second separator is not inserted; the key moves the caret past the existing one, to
    // position 3 in "12,34".
    if (existing >= 0 && !whole) {
        setCursorPosition(existing + 1);
        return;
    }
    if (!whole) {
        // Only `Decimals` digits may follow the separator.
        const int caret = selectionOrCaret();
        // With two decimals and the caret at 2 in "123456", the text is cut to "1234", and the
        // insert below makes it "12,34".
        if (current.size() - caret > decimals_) {
            setText(current.left(caret + decimals_));
            // setText() moves the caret to the end, so it is put back before the separator goes
            // in.
            setCursorPosition(caret);
        }
    }
    insertIfItFits(QString(ds));
}

void TNumEdit::typeDigit(QChar digit)
{
    const QString current = text();
    const int separator = current.indexOf(decimalSeparator());
    const int caret = cursorPosition();
    if (separator >= 0 && caret > separator && !hasSelectedText() && current.size() - separator - 1 >= decimals_) {
        // The decimals are full: the new digit pushes the last one out.
        if (caret == current.size()) return refuse();
        // Typing 5 right after the separator in "12,34" first leaves "12,3" and then gives
        // "12,53".
        setText(current.left(current.size() - 1));
        setCursorPosition(caret);
    }
    insertIfItFits(QString(digit));
}

void TNumEdit::insertIfItFits(const QString& s)
{
    // The outcome is built on a copy only to measure it. insert() then makes the same change in
    // the edit, replacing any selection and moving the caret.
    QString result = text();
    const int start = selectionOrCaret();
    result.replace(start, hasSelectedText() ? selectedText().size() : 0, s);
    if (!fitsInBox(result)) return refuse();
    insert(s);
}

bool TNumEdit::fitsInBox(const QString& candidate) const
{
    // The box does not scroll: text wider than it is refused.
    if (!isVisible()) return true;
    QStyleOptionFrame option;
    initStyleOption(&option);
    // This is the same area paintEvent() draws in, so both agree on the space there is.
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    return fontMetrics().horizontalAdvance(candidate) <= contents.width() - 2 * kEditMargin;
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    // Coming back to the window is not entering the field again; the first
    // focus a new window gives is.
    if (isWindowFocusChange(event->reason()) && hasEntered_) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // Set before the returning case below, since focusOutEvent() has cleared it and the next exit
    // must check the range again.
    hasEntered_ = true;
    if (returningFocus_) {
        // A focus handed back after a failed range check keeps the text as it was and emits no
        // OnEnter.
        QLineEdit::focusInEvent(event);
        selectAll();
        return;
    }
    // Pasted text bypasses the typing rules, so the text is brought to plain form on entry:
    // "1234,5" becomes "1234,50" with two decimals.
    setText(fixedPointText(Value(), decimals_, decimalSeparator()));
    QLineEdit::focusInEvent(event);
    emit OnEnter();
    // Selecting after the signal keeps the whole text selected even if a handler has rewritten it.
    selectAll();
    // The mouse press arrives after this event and would drop the selection, so the flag lasts
    // until the button is released.
    selectingOnClick_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    // Leaving the window is not leaving the field; neither is a focus that
    // passes through without ever having entered.
    if (isWindowFocusChange(event->reason()) || !hasEntered_) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    hasEntered_ = false;
    selectingOnClick_ = false;
    if (inRange()) {
        QLineEdit::focusOutEvent(event);
        // The repaint replaces the plain text with the formatted one.
        update();
        emit OnExit();
        return;
    }
    {
        // The blocker must end with this block, or it would also swallow OnOutOfRange.
        const QSignalBlocker quiet(this);  // not an exit: no editingFinished
        QLineEdit::focusOutEvent(event);
    }
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange)))
        emit OnOutOfRange(this);
    else
        refuse();
    selectAll();
    // The flag covers only the focusInEvent() that setFocus() brings about; left set, it would
    // make a later entry look like a return.
    returningFocus_ = true;
    setFocus(Qt::OtherFocusReason);
    returningFocus_ = false;
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // The click that brought the focus keeps the whole text selected.
    if (selectingOnClick_) selectAll();
}

void TNumEdit::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging during the click that entered the field would start a new selection.
    if (selectingOnClick_) return;
    QLineEdit::mouseMoveEvent(event);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (selectingOnClick_) {
        selectAll();
        selectingOnClick_ = false;
    }
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);

    const QRect area =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // The active colours are used even when the window is inactive, so the field changes colour
    // only when disabled.
    painter.fillRect(area, palette().brush(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base));
    painter.setClipRect(area);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));

    const QString shown = paintedText();
    const int width = fontMetrics().horizontalAdvance(shown);
    // The frame adds one pixel, which makes the margin 3 with a frame and 2 without.
    const int margin = kEditMargin + (hasFrame() ? 1 : 0);
    // textLeft() expects an exclusive right edge, while QRect::right() is one pixel less, hence
    // left plus width.
    const int left = textLeft(alignment(), area.left(), area.left() + area.width(), width, margin);
    // Vertically where the focused edit puts its text, so nothing jumps on focus.
    painter.drawText(QRect(left, area.top(), width, area.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

}  // namespace zemor::widgets
