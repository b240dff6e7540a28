/*
 * Drives TNumEdit with simulated keys, clicks and focus changes in a shown window and checks its
 * text, selection, caret, painted form and signals. The fixture focuses one edit and keeps a
 * second as the place to go, so leaving, refusing to leave and re-entering can be observed.
 * Refusals are counted through a class-wide beeper that the fixture installs and removes. Typing
 * rules run from a table, while range, formatting, width and painting have their own tests;
 * expected strings assume comma decimals and dot grouping.
 */
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

#include "zemor/widgets/numedit.h"

using zemor::widgets::TNumEdit;

namespace {

// A window with two numeric edits, focus starting in the first.
class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The beeper is set on the class, not on one edit, and captures this fixture. TearDown
        // must clear it, or a later beep would write into a destroyed object.
        TNumEdit::setBeeper([this] { ++beeps; });
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        other = new TNumEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.resize(300, 100);
        window.show();
        // Keyboard focus takes effect only in an active window, so this wait must come before
        // setFocus. If either assertion fails, GoogleTest skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }
    void TearDown() override { TNumEdit::setBeeper({}); }

    // Sends one key click per character, always to the first edit. toLatin1 yields 0 for a
    // character outside Latin-1, so keys must stay within that set.
    void type(const QString& keys)
    {
        for (const QChar c : keys) QTest::keyClick(edit, c.toLatin1());
    }
    void leave() { QTest::keyClick(edit, Qt::Key_Tab); }

    QWidget window;
    TNumEdit* edit = nullptr;
    TNumEdit* other = nullptr;
    int beeps = 0;
};

struct TypingCase {
    const char* name;
    int decimals;
    const char* text;
    int selectionStart;  // -1: no selection
    int selectionLength;
    int caret;  // used when there is no selection
    const char* keys;
    const char* expectedText;
    int expectedBeeps;
    int expectedCaret;  // -1: not checked
};

void PrintTo(const TypingCase& c, std::ostream* os)
{
    *os << c.name;
}

// NumEditTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class NumEditTyping : public NumEditTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(NumEditTyping, FollowsTheTypingRules)
{
    const TypingCase& c = GetParam();
    // Decimals come first because changing them rewrites the text: set afterwards, they could
    // reformat the row's starting text. The selection or caret comes last, as its positions count
    // into that text.
    edit->setDecimals(c.decimals);
    edit->setText(QString::fromUtf8(c.text));
    if (c.selectionStart >= 0)
        edit->setSelection(c.selectionStart, c.selectionLength);
    else
        edit->setCursorPosition(c.caret);

    type(QString::fromUtf8(c.keys));

    EXPECT_EQ(edit->text(), QString::fromUtf8(c.expectedText));
    EXPECT_EQ(beeps, c.expectedBeeps);
    if (c.expectedCaret >= 0) {
        EXPECT_EQ(edit->cursorPosition(), c.expectedCaret);
    }
}

// With two decimals, typing 5 at caret 3 of "12,34" makes "12,534", which is cut to "12,53" with
// the caret at 4. At caret 5 there is no later decimal to push out, so the key is refused with a
// beep. A comma at caret 1 of "12345" gives "1,2345", cut to "1,23". A minus flips the sign
// wherever the caret is, but replaces a wholly selected text. Row names become test names, so they
// must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, NumEditTyping,
    ::testing::Values(TypingCase{"MinusInEmptyBox", 2, "", -1, 0, 0, "-", "-", 0, 1},
                      TypingCase{"MinusThenDigit", 2, "", -1, 0, 0, "-5", "-5", 0, 2},
                      TypingCase{"MinusTogglesAtStart", 2, "12", -1, 0, 0, "-", "-12", 0, 1},
                      TypingCase{"MinusTogglesInMiddle", 2, "12", -1, 0, 1, "-", "-12", 0, 2},
                      TypingCase{"MinusTogglesAtEnd", 2, "12", -1, 0, 2, "-", "-12", 0, 3},
                      TypingCase{"SecondMinusTogglesBack", 2, "12", -1, 0, 2, "--", "12", 0, 2},
                      TypingCase{"MinusOnPartialSelectionOfZero", 2, "0,00", 1, 2, 0, "-", "0,00", 0, -1},
                      TypingCase{"MinusReplacesWholeSelection", 2, "12,34", 0, 5, 0, "-", "-", 0, 1},
                      TypingCase{"NothingBeforeTheMinus", 2, "-5", -1, 0, 0, "3", "-5", 1, 0},
                      TypingCase{"DigitPushesLastDecimalOut", 2, "12,34", -1, 0, 3, "5", "12,53", 0, 4},
                      TypingCase{"DigitAtEndOfFullDecimals", 2, "12,34", -1, 0, 5, "5", "12,34", 1, 5},
                      TypingCase{"DigitBeforeSeparatorIsFree", 2, "12,34", -1, 0, 2, "5", "125,34", 0, 3},
                      TypingCase{"CommaCutsTheTail", 2, "12345", -1, 0, 1, ",", "1,23", 0, 2},
                      TypingCase{"DotMovesToExistingSeparator", 2, "12,34", -1, 0, 1, ".", "12,34", 0, 3},
                      TypingCase{"DotBecomesComma", 2, "12", -1, 0, 2, ".", "12,", 0, 3},
                      TypingCase{"SeparatorReplacesWholeSelection", 2, "12,34", 0, 5, 0, ",", ",", 0, 1},
                      TypingCase{"NoSeparatorWithoutDecimals", 0, "12", -1, 0, 2, ",.", "12", 2, 2},
                      TypingCase{"LettersAndBlanksRefused", 2, "12", -1, 0, 2, "a x", "12", 3, 2},
                      TypingCase{"DigitReplacesWholeSelection", 2, "12,34", 0, 5, 0, "7", "7", 0, 1}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST_F(NumEditTest, BackspaceAtTheEndOfFullDecimalsIsAllowed)
{
    edit->setText(QStringLiteral("12,34"));
    edit->setCursorPosition(5);
    // A digit at this same caret position is refused, so the check for full decimals must not
    // catch editing keys.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("12,3"));
    EXPECT_EQ(beeps, 0);
}

TEST_F(NumEditTest, TypedNumberReadsBackAsValue)
{
    edit->setText(QString());
    type(QStringLiteral("-1234.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("-1234,5"));
    EXPECT_DOUBLE_EQ(edit->Value(), -1234.5);
}

TEST_F(NumEditTest, EnteringShowsTheFixedPointFormWhollySelected)
{
    // The focus has to be elsewhere first, so that the second setFocus is a real entry. Entry
    // reads "1.234,5" as 1234.5, dropping the grouping dot, and writes it back with two decimals.
    other->setFocus(Qt::TabFocusReason);
    edit->setText(QStringLiteral("1.234,5"));
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->selectedText(), edit->text());
}

TEST_F(NumEditTest, WithoutARangeAnyValueLeaves)
{
    QSignalSpy exits(edit, &TNumEdit::OnExit);
    edit->setValue(-99);
    leave();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(beeps, 0);
}

TEST_F(NumEditTest, OutOfRangeBeepsKeepsTheFocusAndSelectsAll)
{
    // OnExit must stay silent while the edit refuses to let go, and fire once when leaving
    // succeeds; the same spy covers both halves of the test.
    QSignalSpy exits(edit, &TNumEdit::OnExit);
    edit->setMinValue(1);
    edit->setMaxValue(10);
    edit->setText(QString());  // reads as 0

    leave();

    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(exits.count(), 0);
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(edit->text(), QString());  // leaving does not rewrite the text

    edit->setValue(10);  // bounds included
    leave();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits.count(), 1);
}

// Setting just a maximum turns on the check at the lower end too: -1 is held back, while -99
// leaves freely when no bound is set.
TEST_F(NumEditTest, RangeWithOnlyAnUpperBoundStillRefusesNegatives)
{
    edit->setMaxValue(10);
    edit->setValue(-1);
    leave();
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(NumEditTest, OutOfRangeHandlerReplacesTheBeep)
{
    QObject* reported = nullptr;
    // A connected handler takes over the report, so no beep is counted, but the focus is still
    // held. The pointer stays null if the signal never arrives.
    QObject::connect(edit, &TNumEdit::OnOutOfRange, edit, [&](QObject* sender) { reported = sender; });
    edit->setMinValue(1);
    edit->setMaxValue(10);
    edit->setValue(11);
    leave();
    EXPECT_EQ(reported, edit);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(edit->hasFocus());
}

// Both edits read as 0, below their minimum of 1. When the first takes the focus back, the second
// loses it and could object in turn; a single beep shows that the exchange stops there.
TEST_F(NumEditTest, TwoFieldsOutOfRangeDoNotFightOverTheFocus)
{
    for (TNumEdit* e : {edit, other}) {
        e->setMinValue(1);
        e->setMaxValue(10);
    }
    leave();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(beeps, 1);
}

TEST_F(NumEditTest, PaintedTextUsesTheLocaleSeparators)
{
    // An edit that was never entered keeps its text empty, yet paints zero with the current number
    // of decimals. Grouping likewise exists only in the painted form, never in the editable text.
    TNumEdit fresh;
    EXPECT_EQ(fresh.text(), QString());
    EXPECT_EQ(fresh.paintedText(), QStringLiteral("0,00"));
    fresh.setDecimals(0);
    EXPECT_EQ(fresh.paintedText(), QStringLiteral("0"));

    edit->setValue(1000000.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1000000,50"));
    EXPECT_EQ(edit->paintedText(), QStringLiteral("1.000.000,50"));
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), QStringLiteral("1000000,50"));
}

TEST_F(NumEditTest, DecimalsRewriteTheText)
{
    edit->setText(QStringLiteral("12,345"));
    edit->setDecimals(1);
    EXPECT_EQ(edit->text(), QStringLiteral("12,3"));
    EXPECT_EQ(edit->selectedText(), edit->text());  // focused: wholly selected
    edit->setValue(-3.5);
    EXPECT_EQ(edit->text(), QStringLiteral("-3,5"));
}

// The click that brings the focus must not place the caret, since that would undo the selection
// made on entry. Once the edit has the focus, a click acts normally and clears the selection.
TEST_F(NumEditTest, AClickThatBringsTheFocusSelectsAllAndTheNextPlacesTheCaret)
{
    other->setFocus(Qt::TabFocusReason);
    edit->setValue(1234);
    const QPoint middle = edit->rect().center();

    QTest::mouseClick(edit, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1234,00"));

    QTest::mouseClick(edit, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(NumEditTest, TextCannotGrowBeyondTheBox)
{
    edit->setFixedWidth(60);
    // Lets pending layout work finish, so that typing is measured against the new width.
    QCoreApplication::processEvents();
    edit->setText(QString());

    type(QStringLiteral("12345678901234567890"));

    EXPECT_GT(edit->text().size(), 2);
    EXPECT_LT(edit->text().size(), 20);
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());
    // Only digits are typed, so the text length equals the number of accepted keys and each
    // refused key beeps once: if 7 fit, 13 beeps are expected.
    EXPECT_EQ(beeps, 20 - edit->text().size());
}

TEST(NumEditLayout, TextPositionByAlignment)
{
    // rect [10, 110), text 30 wide, margin 3
    EXPECT_EQ(TNumEdit::textLeft(Qt::AlignLeft, 10, 110, 30, 3), 13);
    // Right alignment keeps one pixel beyond the margin: 110 - 30 - 3 - 1 = 76. Centring gives (10
    // + 110 - 31) / 2 = 44.5, cut to 44.
    EXPECT_EQ(TNumEdit::textLeft(Qt::AlignRight, 10, 110, 30, 3), 76);
    EXPECT_EQ(TNumEdit::textLeft(Qt::AlignHCenter, 10, 110, 31, 3), 44);
}

// Columns of the image that hold text-coloured pixels.
std::pair<int, int> inkColumns(const QImage& image, QColor background)
{
    // These starting values make an image without ink return -1 as its last column, which callers
    // use to detect that nothing was painted.
    int first = image.width();
    int last = -1;
    // The outer 6 rows and 4 columns are skipped so that the frame is not taken for text.
    for (int y = 6; y < image.height() - 6; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            if (image.pixelColor(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(NumEditTest, UnfocusedControlPaintsItsNumberWhereAligned)
{
    // Without the focus the edit shows its painted number, with no caret or selection to count as
    // ink.
    other->setFocus(Qt::TabFocusReason);
    edit->setValue(5);
    const QColor base = edit->palette().color(QPalette::Base);

    const auto [rightFirst, rightLast] = inkColumns(edit->grab().toImage(), base);
    ASSERT_GE(rightLast, 0) << "nothing painted";
    EXPECT_GT(rightFirst, edit->width() / 2);

    edit->setAlignment(Qt::AlignLeft);
    const auto [leftFirst, leftLast] = inkColumns(edit->grab().toImage(), base);
    EXPECT_LT(leftLast, edit->width() / 2);

    edit->setEnabled(false);
    // A disabled edit is compared with the Disabled group's base colour; against the enabled one,
    // a differing background would itself count as ink.
    EXPECT_GE(inkColumns(edit->grab().toImage(), edit->palette().color(QPalette::Disabled, QPalette::Base)).second, 0);
}

}  // namespace
