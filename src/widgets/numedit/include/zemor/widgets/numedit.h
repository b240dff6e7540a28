#pragma once

#include <QLineEdit>

#include <functional>

namespace zemor::widgets {

// Focus that only leaves or returns to the window (another window, a popup):
// no field's exit or entry.
bool isWindowFocusChange(Qt::FocusReason reason);

// A single-line edit for one number. Focused, its text is the number in plain
// fixed-point form and typed keys can only build a number; unfocused, it
// paints the number with the locale's separators. The number lives only in
// the text: Value() parses it, setValue() rewrites it. Separators come from
// the module's format settings.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignment(Qt::Alignment alignment);  // left, right or centre
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);  // 0 to 255
    double MaxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    double MinValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);
    double Value() const;
    void setValue(double value);

    // The text the control paints while it does not have the focus.
    QString paintedText() const;
    // Both bounds 0: no range. Otherwise MinValue <= Value <= MaxValue.
    bool inRange() const;

    // Where unfocused text starts: left at the margin, right at the right
    // edge (exclusive) less the text width, the margin and one pixel, centred
    // halfway (integer division).
    static int textLeft(Qt::Alignment alignment, int rectLeft, int rectRightExclusive, int textWidth,
                        int horizontalMargin);

    // Refused keys call this instead of the system beep (tests count them).
    using Beeper = std::function<void()>;
    static void setBeeper(Beeper beeper);

signals:
    void OnEnter();
    void OnExit();
    // A value out of range when leaving; with no receiver the control beeps.
    void OnOutOfRange(QObject* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QChar decimalSeparator() const;
    bool wholeTextSelected() const;
    int selectionOrCaret() const;
    void refuse();
    void typeMinus();
    void typeDecimalSeparator();
    void typeDigit(QChar digit);
    void insertIfItFits(const QString& s);
    bool fitsInBox(const QString& text) const;

    int decimals_ = 2;
    double maxValue_ = 0.0;
    double minValue_ = 0.0;
    bool showSeparator_ = true;
    bool hasEntered_ = false;      // focus-in handled, so focus-out checks the range
    bool returningFocus_ = false;  // the range check is giving the focus back
    bool selectingOnClick_ = false;
};

}  // namespace zemor::widgets
