/*
 * Drives the modal print preview through real clicks, keys and focus changes, and checks page
 * moves, zoom, report generation, printing and error routing. Window tests run their checks
 * through one helper, which queues them on the event loop before Execute blocks, so that they act
 * on the open window. A fake report counts generations and prints, and the fixture collects the
 * messages that reach the application's exception handler. Focus is part of what is tested:
 * entering the page field starts generation, and zoom choices hand the focus back to it. The last
 * test opens no window and checks the texts of a report laid out by the engine.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

#include "fake_report.h"
#include "zemor/app/application.h"
#include "zemor/forms/preview.h"
#include "zemor/forms/report_document.h"
#include "zemor/forms/report_viewer.h"
#include "zemor/widgets/numedit.h"
#include "zemor/report/layout_loader.h"

using zemor::forms::TF_Preview;
using zemor::forms::TReportViewer;
using zemor::widgets::TNumEdit;

namespace {

// Runs `body` inside the modal preview, then closes it from the event loop.
void insidePreview(TF_Preview& preview, FakeReport& report, const std::function<void()>& body)
{
    // Proves that the body took place. If Execute returned without running the event loop, the
    // expectations in the body would be skipped and the test would pass without having checked
    // anything.
    bool ran = false;
    // Queued before Execute, which does not return until the window closes. With the preview as
    // context object, the callback is dropped if the preview is destroyed first.
    QTimer::singleShot(0, &preview, [&] {
        // QApplication::focusWidget() and focus events depend on the active window, and a test run
        // has no user who activates it.
        QApplication::setActiveWindow(&preview);
        body();
        ran = true;
        // The body may have closed the window itself, as the Escape test does. A failed ASSERT
        // inside the body leaves just that lambda, so the window is still closed here and Execute
        // can return.
        if (preview.isVisible()) preview.B_Sair->click();
    });
    preview.Execute(report);
    EXPECT_TRUE(ran);
}

void focusPageField(TF_Preview& preview)
{
    // Qt sends no focus event when the widget already has the focus, so a test that needs a fresh
    // entry must call leavePageField first.
    preview.NumEdit1->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void leavePageField(TF_Preview& preview)
{
    // The zoom list takes the focus, which gives the page field a real focus-out event.
    preview.AdrockComboBox1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void key(TF_Preview& preview, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    // QTest sends the key to this widget directly, whichever widget has the focus. The scrolling
    // keys go through the page field as well, so the tests also cover the way from the field to
    // the viewer.
    QTest::keyClick(preview.NumEdit1, k, m);
}

void chooseZoom(TF_Preview& preview, const QString& item)
{
    // On a list that cannot be edited, setCurrentText picks the item with exactly this text and
    // changes nothing when there is none, so the item must be spelled as in the list. Picking the
    // current item again signals no change either.
    preview.AdrockComboBox1->setCurrentText(item);
    QApplication::processEvents();
}

// A page taller than the viewport, so that there is a top and a bottom.
void zoomTo100(TF_Preview& preview)
{
    chooseZoom(preview, QStringLiteral("100%"));
    // With a maximum of 0 the whole page would fit in the viewport, and the scroll checks that
    // follow would have nothing to measure.
    ASSERT_GT(preview.ppViewer1->verticalScrollBar()->maximum(), 0);
}

// Diverts the application's exceptions into a list for the length of one test. GoogleTest builds a
// new fixture for each test, so no message carries over.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zemor::app::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    // The handler captures this fixture, which is destroyed after the test, while the application
    // instance lives on. It must be gone before then.
    void TearDown() override { zemor::app::Application::instance().setExceptionHandler({}); }

    // Messages in the order they reached the handler, decoded from UTF-8.
    QStringList errors;
};

TEST_F(PreviewTest, OpensOnFirstPageAtPageWidthWithStatus)
{
    TF_Preview preview;
    FakeReport report(3);
    insidePreview(preview, report, [&] {
        EXPECT_TRUE(preview.isMaximized());
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Visualização"));
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(preview.NumEdit1->text(), QStringLiteral("1"));
        EXPECT_EQ(preview.AdrockComboBox1->currentIndex(), 0);
        EXPECT_EQ(preview.ppViewer1->zoomSetting(), TReportViewer::ZoomSetting::PageWidth);
        EXPECT_EQ(preview.L_Status->text(), QStringLiteral("Página 1 de 3"));
        // The four buttons take the three-page report through 1, 3, 2, 1 and 2. The page field and
        // the status line must follow the viewer, not just the typed numbers.
        preview.SpeedButton6->click();
        EXPECT_EQ(preview.NumEdit1->text(), QStringLiteral("3"));
        EXPECT_EQ(preview.L_Status->text(), QStringLiteral("Página 3 de 3"));
        preview.SpeedButton4->click();
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 2);
        preview.SpeedButton3->click();
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        preview.SpeedButton5->click();
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 2);
    });
}

TEST_F(PreviewTest, GeneratesOnlyAtTheFirstEntryOfThePageFieldOfEachShow)
{
    TF_Preview preview;
    FakeReport report(3);
    insidePreview(preview, report, [&] {
        // The page field is the window's first focusable control.
        focusPageField(preview);
        // Opening the window may already have put the focus in the field, in which case the call
        // above sends no new event. The count must be 1 either way.
        EXPECT_EQ(report.generations, 1);
        EXPECT_TRUE(preview.executed());
        // Two more real entries into the field, neither of which may generate again.
        leavePageField(preview);
        focusPageField(preview);
        leavePageField(preview);
        focusPageField(preview);
        EXPECT_EQ(report.generations, 1);
    });
    // A new show starts over.
    insidePreview(preview, report, [&] {
        focusPageField(preview);
        // The same report object serves both shows and keeps its counter, so the second generation
        // makes it 2.
        EXPECT_EQ(report.generations, 2);
    });
}

TEST_F(PreviewTest, EnterJumpsAtOnceAndLeavingAfterwardsChangesNothing)
{
    TF_Preview preview;
    FakeReport report(5);
    insidePreview(preview, report, [&] {
        focusPageField(preview);
        int pageChanges = 0;
        // Connected after the field was entered, so that a page change sent while opening or
        // generating is not counted. From here on Enter must cause the one change, and leaving the
        // field must not repeat the jump.
        QObject::connect(preview.ppViewer1, &TReportViewer::PageChange, [&] { ++pageChanges; });
        preview.NumEdit1->setText(QStringLiteral("4"));
        key(preview, Qt::Key_Return);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 4);
        leavePageField(preview);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 4);
        EXPECT_EQ(pageChanges, 1);

        // Beyond the last page: the viewer stays on the last one and the field says so.
        focusPageField(preview);
        preview.NumEdit1->setText(QStringLiteral("99"));
        // Qt::Key_Enter is the key of the numeric keypad, Qt::Key_Return the one of the main
        // block. The test uses both.
        key(preview, Qt::Key_Enter);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 5);
        EXPECT_EQ(preview.NumEdit1->text(), QStringLiteral("5"));
    });
}

TEST_F(PreviewTest, PageKeysTurnPagesOnlyAtThePageEnds)
{
    TF_Preview preview;
    FakeReport report(3);
    insidePreview(preview, report, [&] {
        zoomTo100(preview);
        QScrollBar* v = preview.ppViewer1->verticalScrollBar();
        TReportViewer* viewer = preview.ppViewer1;

        // Page Down scrolls by ten steps until the bottom, then turns to the next page's top.
        key(preview, Qt::Key_PageDown);
        // With a single step of 20 and a maximum of 500 the bar stands at 200 after one key. With
        // a maximum of 150 it would stop at 150.
        EXPECT_EQ(v->value(), std::min(10 * v->singleStep(), v->maximum()));
        EXPECT_EQ(viewer->AbsolutePageNo(), 1);
        while (v->value() < v->maximum()) key(preview, Qt::Key_PageDown);
        // Arriving at the bottom does not turn the page yet. That takes one more key press made
        // while the bar is already there.
        EXPECT_EQ(viewer->AbsolutePageNo(), 1);
        key(preview, Qt::Key_PageDown);
        EXPECT_EQ(viewer->AbsolutePageNo(), 2);
        EXPECT_EQ(v->value(), 0);
        EXPECT_EQ(preview.NumEdit1->text(), QStringLiteral("2"));

        // Page Up at the top turns to the previous page's bottom.
        key(preview, Qt::Key_PageUp);
        EXPECT_EQ(viewer->AbsolutePageNo(), 1);
        EXPECT_EQ(v->value(), v->maximum());
        key(preview, Qt::Key_PageUp);
        // The exact difference holds when the page scrolls by at least ten steps. With less, the
        // bar would stop at 0.
        EXPECT_EQ(v->value(), v->maximum() - 10 * v->singleStep());

        // Down and Up move one step.
        const int before = v->value();
        // Up comes first because the last Page Up left the bar above the bottom; Down then has
        // room to bring it back to the same value.
        key(preview, Qt::Key_Up);
        EXPECT_EQ(v->value(), before - v->singleStep());
        key(preview, Qt::Key_Down);
        EXPECT_EQ(v->value(), before);

        // Home/End scroll; only exactly Ctrl jumps to the first/last page.
        key(preview, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(viewer->AbsolutePageNo(), 3);
        key(preview, Qt::Key_End);
        EXPECT_EQ(v->value(), v->maximum());
        // Shift together with Ctrl is not exactly Ctrl, so the key acts as a plain Home: the bar
        // goes to the top and page 3 stays.
        key(preview, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(viewer->AbsolutePageNo(), 3);
        EXPECT_EQ(v->value(), 0);
        key(preview, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(viewer->AbsolutePageNo(), 1);

        // No page before the first or after the last: the keys leave the view where it is.
        key(preview, Qt::Key_PageUp);
        EXPECT_EQ(viewer->AbsolutePageNo(), 1);
        EXPECT_EQ(v->value(), 0);
        // Places the view at the bottom of page 3, the one spot where Page Down would turn the
        // page if there were a fourth.
        key(preview, Qt::Key_End, Qt::ControlModifier);
        key(preview, Qt::Key_End);
        key(preview, Qt::Key_PageDown);
        EXPECT_EQ(viewer->AbsolutePageNo(), 3);
        EXPECT_EQ(v->value(), v->maximum());
    });
}

TEST_F(PreviewTest, ArrowsLeftAndRightScrollSideways)
{
    TF_Preview preview;
    FakeReport report(1);
    insidePreview(preview, report, [&] {
        chooseZoom(preview, QStringLiteral("150%"));
        QScrollBar* h = preview.ppViewer1->horizontalScrollBar();
        // At this zoom the page must be wider than the viewport. Otherwise the bar could not move
        // and the Right key would have nothing to show.
        ASSERT_GT(h->maximum(), 0);
        key(preview, Qt::Key_Right);
        EXPECT_EQ(h->value(), h->singleStep());
        key(preview, Qt::Key_Left);
        EXPECT_EQ(h->value(), 0);
    });
}

TEST_F(PreviewTest, ZoomChoicesSetTheViewerAndLeaveTheFocusInThePageField)
{
    TF_Preview preview;
    FakeReport report(2);
    insidePreview(preview, report, [&] {
        TReportViewer* viewer = preview.ppViewer1;
        // The percentage is compared for the Percentage setting alone; in the other rows the 100
        // is not looked at. Neighbouring rows name different items, so every choice is a real
        // change of the list.
        const struct {
            const char* item;
            TReportViewer::ZoomSetting setting;
            int percentage;
        } cases[] = {
            {"Página Inteira", TReportViewer::ZoomSetting::WholePage, 100},
            {"10%", TReportViewer::ZoomSetting::Percentage, 10},
            {"25%", TReportViewer::ZoomSetting::Percentage, 25},
            {"50%", TReportViewer::ZoomSetting::Percentage, 50},
            {"75%", TReportViewer::ZoomSetting::Percentage, 75},
            {"150%", TReportViewer::ZoomSetting::Percentage, 150},
            {"Tamanho Normal", TReportViewer::ZoomSetting::Percentage, 100},
            {"Largura da Página", TReportViewer::ZoomSetting::PageWidth, 100},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.item);
            // Takes the focus out of the page field first. Otherwise the focus check at the end of
            // the loop would hold even if the choice had not moved it.
            leavePageField(preview);
            preview.AdrockComboBox1->setCurrentText(QString::fromUtf8(c.item));
            QApplication::processEvents();
            EXPECT_EQ(viewer->zoomSetting(), c.setting);
            if (c.setting == TReportViewer::ZoomSetting::Percentage) {
                EXPECT_EQ(viewer->zoomPercentage(), c.percentage);
            }
            EXPECT_EQ(QApplication::focusWidget(), preview.NumEdit1);
        }

        // Both items must give the same scale in pixels per millimetre, so the named size is the
        // 100 percent one.
        preview.AdrockComboBox1->setCurrentText(QStringLiteral("Tamanho Normal"));
        const double normal = viewer->pixelsPerMm();
        preview.AdrockComboBox1->setCurrentText(QStringLiteral("100%"));
        EXPECT_DOUBLE_EQ(viewer->pixelsPerMm(), normal);
        EXPECT_EQ(viewer->zoomSetting(), TReportViewer::ZoomSetting::Percentage);

        preview.AdrockComboBox1->setCurrentText(QStringLiteral("Página Inteira"));
        QApplication::processEvents();
        // Compares the drawn page with the visible area. The height is what decides here, as the
        // page must not need vertical scrolling.
        EXPECT_LE(viewer->widget()->height(), viewer->viewport()->height());
    });
}

// However the field is reached, what is typed replaces the number it shows.
TEST_F(PreviewTest, TypedPageNumberReplacesTheShownOne)
{
    const struct {
        const char* way;
        std::function<void(TF_Preview&)> reach;
    } cases[] = {
        {"Ctrl+G", [](TF_Preview& p) { QTest::keyClick(p.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier); }},
        {"a zoom choice", [](TF_Preview& p) { p.AdrockComboBox1->setCurrentText(QStringLiteral("50%")); }},
        {"a click", [](TF_Preview& p) { QTest::mouseClick(p.NumEdit1, Qt::LeftButton); }},
        {"a page button while in the field",
         [](TF_Preview& p) {
             // The field already has the focus when the button changes the number, and click()
             // does not move it. The new number must therefore be ready for replacement without a
             // new focus event.
             focusPageField(p);
             p.SpeedButton5->click();
         }},
        {"Ctrl+G while in the field",
         [](TF_Preview& p) {
             focusPageField(p);
             // Moves the cursor to the end and drops the selection, so that Ctrl+G has to restore
             // it although the focus does not move.
             p.NumEdit1->end(false);
             QTest::keyClick(p.NumEdit1, Qt::Key_G, Qt::ControlModifier);
         }},
    };
    TF_Preview preview;
    // Fifteen pages tell replacing from appending. If the 3 were added to a shown 1, the field
    // would read 13 and the viewer would go to page 13 instead of 3.
    FakeReport report(15);
    insidePreview(preview, report, [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.way);
            // Moves off page 3, where the case before ended. Without this the final check would
            // hold even if the typed number had no effect.
            preview.SpeedButton3->click();
            leavePageField(preview);
            c.reach(preview);
            QApplication::processEvents();
            // The key below is sent to the field whatever has the focus, so the focus needs its
            // own check first.
            ASSERT_EQ(QApplication::focusWidget(), preview.NumEdit1);
            QTest::keyClick(preview.NumEdit1, Qt::Key_3);
            key(preview, Qt::Key_Return);
            EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 3);
        }
    });
}

TEST_F(PreviewTest, PageFieldRefusesAnythingButDigits)
{
    int beeps = 0;
    // The beeper is set for the class and not for one field, and it captures a local counter. It
    // has to be cleared before the test returns.
    TNumEdit::setBeeper([&] { ++beeps; });
    TF_Preview preview;
    FakeReport report(1500);
    insidePreview(preview, report, [&] {
        focusPageField(preview);
        // The letter, the comma and the dot are refused with one beep each, which makes three. The
        // digits 1 and 2 remain and read as page 12.
        QTest::keyClicks(preview.NumEdit1, QStringLiteral("1x,.2"));
        EXPECT_EQ(beeps, 3);
        EXPECT_EQ(preview.NumEdit1->text(), QStringLiteral("12"));
        key(preview, Qt::Key_Return);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 12);
        // A long report's page numbers fit in the field.
        QTest::keyClicks(preview.NumEdit1, QStringLiteral("1234"));
        key(preview, Qt::Key_Return);
        // An unchanged count shows that none of the four digits was refused, and page 1234 shows
        // that they replaced the 12.
        EXPECT_EQ(beeps, 3);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1234);
    });
    TNumEdit::setBeeper({});
}

// Every zoom item reads whole in the list.
TEST_F(PreviewTest, ZoomListShowsEveryItemWhole)
{
    TF_Preview preview;
    FakeReport report(1);
    insidePreview(preview, report, [&] {
        QComboBox* zoom = preview.AdrockComboBox1;
        QStyleOptionComboBox option;
        // initFrom copies the general widget state but not the fields special to a combo box, so
        // editable is set by hand. The rectangle below is the room for the text without the arrow.
        option.initFrom(zoom);
        option.editable = false;
        const QRect field =
            zoom->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, zoom);
        for (int i = 0; i < zoom->count(); ++i) {
            SCOPED_TRACE(zoom->itemText(i).toStdString());
            EXPECT_LE(zoom->fontMetrics().horizontalAdvance(zoom->itemText(i)), field.width());
        }
        // geometry() is given in the coordinates of the parent, so the comparison presumes that
        // the list lies directly in Panel3.
        EXPECT_TRUE(preview.Panel3->contentsRect().contains(zoom->geometry()));
    });
}

// Coming back from minimised is no new show: the list keeps the view's zoom
// and the pages already generated stay.
TEST_F(PreviewTest, RestoringFromMinimisedKeepsTheZoomListAndThePages)
{
    TF_Preview preview;
    FakeReport report(3);
    insidePreview(preview, report, [&] {
        chooseZoom(preview, QStringLiteral("50%"));
        // The zoom choice has already led the focus into the page field, so the report has been
        // generated once before the window is minimised.
        ASSERT_EQ(report.generations, 1);

        preview.setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();
        preview.setWindowState(Qt::WindowMaximized);
        QApplication::processEvents();

        EXPECT_EQ(preview.AdrockComboBox1->currentText(), QStringLiteral("50%"));
        EXPECT_EQ(preview.ppViewer1->zoomPercentage(), 50);
        EXPECT_EQ(preview.ppViewer1->zoomSetting(), TReportViewer::ZoomSetting::Percentage);
        EXPECT_TRUE(preview.executed());
        // Entering the field again is what would generate a second time if restoring had counted
        // as a new show.
        focusPageField(preview);
        EXPECT_EQ(report.generations, 1);
    });
}

TEST_F(PreviewTest, ShortcutsOfTheContextMenu)
{
    TF_Preview preview;
    FakeReport report(2);
    insidePreview(preview, report, [&] {
        focusPageField(preview);
        // Each key is sent to the widget that should hold the focus at that point, so the
        // shortcuts must work from the page field and from the zoom list.
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), preview.AdrockComboBox1);
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), preview.NumEdit1);
        QTest::keyClick(preview.NumEdit1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(report.prints, 1);
        QTest::keyClick(preview.NumEdit1, Qt::Key_Escape);
        EXPECT_FALSE(preview.isVisible());
    });
}

TEST_F(PreviewTest, PrinterErrorReachesTheHandlerAndTheWindowStaysUsable)
{
    TF_Preview preview;
    FakeReport report(2);
    report.failPrint = true;
    insidePreview(preview, report, [&] {
        preview.B_Imprime->click();
        // Comparing the whole list also proves that the error was reported once and not several
        // times.
        ASSERT_EQ(errors, QStringList{QStringLiteral("Impressora indisponível")});
        EXPECT_TRUE(preview.isVisible());
        report.failPrint = false;
        preview.B_Imprime->click();
        // The failed attempt does not count as a print. The same window prints once the printer
        // works again.
        EXPECT_EQ(report.prints, 1);
        preview.SpeedButton5->click();
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 2);
    });
}

}  // namespace

// A report of the engine handed to the preview prints with the module's
// formats (Brazilian in the tests), not with the engine's neutral defaults.
TEST(ReportDocument, PrintsWithTheModulesFormats)
{
    auto report = zemor::report::parseLayout(R"json({
      "name": "relFormato", "pipeline": {"name": "P", "columns": ["PESO", "DIA"]},
      "detail": {"name": "det", "height": 5, "elements": [
        {"name": "peso", "kind": "field", "field": "PESO", "picture": "#,0.000", "x": 0, "y": 0, "w": 30, "h": 4},
        {"name": "dia", "kind": "field", "field": "DIA", "x": 40, "y": 0, "w": 30, "h": 4}]}
    })json",
                                             QStringLiteral("formato"));
    zemor::report::MemoryPipeline rows({QStringLiteral("PESO"), QStringLiteral("DIA")});
    // The values follow the order of the column names given to the pipeline.
    rows.addRow({1234.5, QDate(2024, 3, 4)});
    report->setPipeline(QStringLiteral("P"), &rows);
    zemor::forms::ReportDocument document(*report);
    // The picture asks for thousands grouping and three decimals, so 1234.5 gets two zeros added.
    // Its comma and dot mark positions, and the printed separators come from the formats. The date
    // column has no picture and takes the date format, with the day first.
    EXPECT_EQ(document.pages().texts(QStringLiteral("peso")), QStringList{"1.234,500"});
    EXPECT_EQ(document.pages().texts(QStringLiteral("dia")), QStringList{"04/03/2024"});
}
