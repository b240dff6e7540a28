// Printing the page model: the printer gets the pages of the chosen range only.
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "zemor/forms/printer_output.h"

namespace {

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

QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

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
    EXPECT_EQ(text.count(u'\f'), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Folha 2")));
    EXPECT_FALSE(text.contains(QStringLiteral("Folha 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Folha 3")));
}
