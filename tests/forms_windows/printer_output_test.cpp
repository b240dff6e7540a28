// Printing the page model: the printer gets the pages of the chosen range only.
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "zemor/forms/printer_output.h"
#include "zemor/report/report.h"

namespace {

// Three landscape pages of 297 by 210 mm whose texts carry the page number, so that a printed page
// can be recognised by its text.
zemor::report::PageModel threePages()
{
    zemor::report::PageModel model;
    model.paperSize = {297.0, 210.0};
    model.landscape = true;
    model.fonts.push_back({});
    for (int n = 1; n <= 3; ++n) {
        zemor::report::PageItem item;
        item.rect = QRectF(20, 20, 80, 10);
        item.name = QStringLiteral("pagina");
        item.text = QStringLiteral("Folha %1").arg(n);
        model.pages.push_back({{item}});
    }
    return model;
}

// Runs the pdftotext tool, where the dash sends the text to standard output. If the tool cannot be
// started the result is empty, and the test's checks for present text fail.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A printer whose driver fails where a real one can: at a new page, or at the
// end of the job (the spooler refuses it).
class FailingPrinter : public QPrinter, QPrintEngine, QPaintEngine {
public:
    // A refusedPage of 0 refuses none, because the page counter is at least 2 whenever it is
    // compared.
    FailingPrinter(int refusedPage, bool endFails) : refusedPage_(refusedPage), endFails_(endFails)
    {
        // The object is its own print engine and paint engine, so Qt's calls during a job arrive
        // at the overrides below.
        setEngines(this, this);
    }

    // Starts at 1 because beginning to paint opens the first page without a newPage call. The
    // first newPage raises it to 2, the number of the page being started.
    int pagesStarted = 1;
    bool aborted = false;

    // Print engine
    void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
    QVariant property(PrintEnginePropertyKey) const override { return {}; }
    bool newPage() override { return ++pagesStarted != refusedPage_; }
    // The assignment is intended: it records the call and returns true.
    bool abort() override { return aborted = true; }
    int metric(QPaintDevice::PaintDeviceMetric m) const override
    {
        // 3508 by 2480 dots over 297 by 210 mm agree with the 300 dots per inch of the default
        // branch: 297 / 25.4 * 300 is about 3508.
        switch (m) {
        case QPaintDevice::PdmWidth: return 3508;
        case QPaintDevice::PdmHeight: return 2480;
        case QPaintDevice::PdmWidthMM: return 297;
        case QPaintDevice::PdmHeightMM: return 210;
        case QPaintDevice::PdmDepth: return 32;
        default: return 300;
        }
    }
    QPrinter::PrinterState printerState() const override
    {
        return failed_ ? QPrinter::Error : isActive() ? QPrinter::Active : QPrinter::Idle;
    }

    // Paint engine
    bool begin(QPaintDevice*) override { return true; }
    bool end() override
    {
        // A refused job shows up twice, in the false result and in the printer state, which reads
        // Error from then on.
        failed_ = endFails_;
        return !endFails_;
    }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return User; }

private:
    int refusedPage_;
    bool endFails_;
    bool failed_ = false;
};

}  // namespace

TEST(PrinterOutput, ARefusedPageOrAnUnfinishedJobIsAnError)
{
    FailingPrinter refusesPageTwo(2, false);
    try {
        zemor::forms::printPages(threePages(), refusesPageTwo);
        // Reached only when printPages returns without throwing.
        ADD_FAILURE() << "no error";
    } catch (const zemor::report::ReportError& e) {
        EXPECT_NE(std::string(e.what()).find("página 2"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(refusesPageTwo.aborted);

    FailingPrinter endFails(0, true);
    EXPECT_THROW(zemor::forms::printPages(threePages(), endFails), zemor::report::ReportError);
    // All three pages were started, so the error comes from the end of the job and not from a
    // page.
    EXPECT_EQ(endFails.pagesStarted, 3);

    FailingPrinter works(0, false);
    EXPECT_NO_THROW(zemor::forms::printPages(threePages(), works));
}

TEST(PrinterOutput, PrintsOnlyTheChosenPageRange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("folhas.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    zemor::forms::printPages(threePages(), printer);
    const QString text = pdfText(path);
    // pdftotext ends each page with a form feed, so a count of 1 means one printed page.
    EXPECT_EQ(text.count(u'\f'), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Folha 2")));
    EXPECT_FALSE(text.contains(QStringLiteral("Folha 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Folha 3")));
}
