/*
 * Gives preview tests a report without a database or printer: generate and print add to public
 * counters, and each page is drawn on request with its number in the middle.
 */
#pragma once

#include <QColor>
#include <QPainter>
#include <QStringList>

#include <cmath>
#include <stdexcept>

#include "zemor/forms/preview_report.h"

// An A4 report of a few numbered pages that counts what the preview asks of it.
class FakeReport : public zemor::forms::PreviewReport {
public:
    explicit FakeReport(int pages) : pages_(pages) {}

    int generations = 0;
    int prints = 0;
    bool failPrint = false;

    void generate() override { ++generations; }
    int pageCount() override { return pages_; }
    QSizeF pageSizeMm(int) override { return {210.0, 297.0}; }
    QImage renderPage(int pageIndex, double pixelsPerMm) override
    {
        // The scale sets the image's size: 4 pixels per millimetre give 840 by 1188.
        QImage page(int(std::lround(210 * pixelsPerMm)), int(std::lround(297 * pixelsPerMm)), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        p.drawText(page.rect(), Qt::AlignCenter, QString::number(pageIndex + 1));
        return page;
    }
    bool print(QWidget*) override
    {
        // Throws before counting, so prints holds successful prints only.
        if (failPrint) throw std::runtime_error("Impressora indisponível");
        ++prints;
        return true;
    }

private:
    int pages_;
};
