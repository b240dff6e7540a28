#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QScrollArea>
#include <QString>

#include <functional>

namespace zemor::report {
struct PageItem;
}

namespace zemor::forms {

class PreviewReport;

// Shows one page of a report at a time inside a scroll box, with a margin
// about the page, at a zoom that follows the page width, the whole page or a
// fixed percentage.
class TReportViewer : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };
    static constexpr int PageMargin = 30;

    explicit TReportViewer(QWidget* parent = nullptr);
    ~TReportViewer() override;

    void setReport(PreviewReport* report);  // not owned; nullptr clears
    PreviewReport* report() const { return report_; }

    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    void GotoPage(int absolutePageNo);  // clamped to the pages there are
    int AbsolutePageNo() const { return page_ + 1; }
    int PageCount() const;

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return zoomPercentage_; }
    void setZoomPercentage(int percentage);  // also switches the setting to Percentage
    double pixelsPerMm() const;              // the scale the page is drawn at now

    // The report's own print dialogue and printer output.
    void Print();
    // Generates every page so that jumps anywhere are possible.
    void PrintToDevices();

    QString Status() const { return status_; }

    // Printed items that open something, as `abre` tells (the pointer turns to
    // a hand over them): a click on one, or Enter on the one chosen, emits
    // itemActivated. A click chooses one; so do Tab and Shift+Tab, which walk
    // the page's figures in reading order and then leave the page. Without it
    // nothing opens.
    using Abre = std::function<bool(int pageIndex, const report::PageItem& item)>;
    void setActivatable(Abre abre);
    // The item at a point of the shown page (millimetres), when it opens; nullptr otherwise.
    const report::PageItem* activatableAt(QPointF mm) const;
    // Opens the item at a point of the shown page, as a click there does; false when none opens.
    bool activateAt(QPointF mm);
    // The figure Enter opens (framed on the page); nullptr when none is chosen.
    const report::PageItem* focusedItem() const;

signals:
    void PageChange();
    void StatusChange();
    void itemActivated(int pageIndex, const zemor::report::PageItem& item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage(int index);
    void redraw();
    void setStatus(const QString& status);
    double screenPixelsPerMm() const;
    QPointF canvasToMm(QPoint pos) const;
    bool walkFigures(bool forward);
    void choose(const report::PageItem* item);
    void showChosen();

    PreviewReport* report_ = nullptr;
    int page_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    class PageCanvas* canvas_ = nullptr;
    QString status_;
    Abre abre_;
    QRectF chosen_;  // mm on the shown page: the figure Enter opens; null for none
};

}  // namespace zemor::forms
