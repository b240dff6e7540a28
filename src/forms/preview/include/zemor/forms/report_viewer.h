#pragma once

#include <QImage>
#include <QScrollArea>
#include <QString>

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

signals:
    void PageChange();
    void StatusChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPage(int index);
    void redraw();
    void setStatus(const QString& status);
    double screenPixelsPerMm() const;

    PreviewReport* report_ = nullptr;
    int page_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    class PageCanvas* canvas_ = nullptr;
    QString status_;
};

}  // namespace zemor::forms
