/*
 * Shows one page of a report at a time in a scroll area and lets the user open figures on it by
 * mouse or keyboard. Paging goes through showPage(), which settles the page number, and redraw(),
 * which renders the image at the scale of pixelsPerMm(). That same scale turns pointer positions
 * into page millimetres and the chosen figure's rectangle back into canvas pixels, so image, frame
 * and clicks agree. Figures open after setActivatable() has put the event filter on the canvas;
 * its handlers run inside the application's guard.
 */
#include "zemor/forms/report_viewer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "zemor/app/application.h"
#include "zemor/forms/preview_report.h"
#include "zemor/report/page_model.h"

namespace zemor::forms {

// The page image on the viewer's background, with the margin about it.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(QWidget* parent) : QWidget(parent) {}

    void setImage(QImage image)
    {
        image_ = std::move(image);
        const QSize margins(2 * TReportViewer::PageMargin, 2 * TReportViewer::PageMargin);
        // The fixed size is what the scroll area scrolls over. With no image the canvas shrinks to
        // its margins alone.
        setFixedSize(image_.isNull() ? margins : image_.size() + margins);
        update();
    }
    const QImage& image() const { return image_; }
    // The chosen figure's frame, in the canvas's pixels; null for none.
    void setFrame(QRect frame)
    {
        if (frame == frame_) return;
        frame_ = frame;
        update();
    }

protected:
    // The order matters: background, blank sheet, page image, and the frame last so that it lies
    // on top. The sheet is filled first in case the image has transparent parts.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        if (image_.isNull()) return;
        const QRect page(QPoint(TReportViewer::PageMargin, TReportViewer::PageMargin), image_.size());
        p.fillRect(page, palette().color(QPalette::Base));
        p.drawImage(page.topLeft(), image_);
        if (frame_.isNull()) return;
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(frame_);
    }

private:
    QImage image_;
    QRect frame_;
};

TReportViewer::TReportViewer(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ppViewer1"));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    // The viewer itself takes no focus; the canvas gets it in setActivatable(), so Tab stops there
    // when figures can be opened.
    setFocusPolicy(Qt::NoFocus);
    canvas_ = new PageCanvas(this);
    setWidget(canvas_);
    canvas_->setImage({});
}

TReportViewer::~TReportViewer() = default;

void TReportViewer::setReport(PreviewReport* report)
{
    report_ = report;
    // The page number is set before showPage(0), which then sees no page change and emits no
    // PageChange for the new report.
    page_ = 0;
    if (report_ == nullptr) {
        canvas_->setImage({});
        setStatus({});
        return;
    }
    showPage(0);
}

int TReportViewer::PageCount() const
{
    return report_ == nullptr ? 0 : report_->pageCount();
}

void TReportViewer::FirstPage()
{
    showPage(0);
}
void TReportViewer::PriorPage()
{
    showPage(page_ - 1);
}
void TReportViewer::NextPage()
{
    showPage(page_ + 1);
}
void TReportViewer::LastPage()
{
    // Without pages this asks for index -1, which showPage() does not reach its clamp with: it has
    // already returned for a count of zero.
    showPage(PageCount() - 1);
}
// Page numbers here start at 1, while page_ starts at 0.
void TReportViewer::GotoPage(int absolutePageNo)
{
    showPage(absolutePageNo - 1);
}

void TReportViewer::setZoomSetting(ZoomSetting setting)
{
    zoomSetting_ = setting;
    redraw();
}

void TReportViewer::setZoomPercentage(int percentage)
{
    // A percentage outside 1 to 1000 is brought to the nearer end. Setting one also leaves the
    // page-fitting modes.
    zoomPercentage_ = std::clamp(percentage, 1, 1000);
    zoomSetting_ = ZoomSetting::Percentage;
    redraw();
}

double TReportViewer::screenPixelsPerMm() const
{
    return logicalDpiX() / 25.4;
}

// The single source of scale for drawing, framing and hit testing. At 96 dots per inch and 100
// percent it gives 96 / 25.4, about 3.78 pixels per mm. In the fitting modes the room between the
// margins is divided by the page size: 630 pixels for a page 210 mm wide gives 3. A page without a
// size falls back to the percentage.
double TReportViewer::pixelsPerMm() const
{
    const double normal = screenPixelsPerMm() * zoomPercentage_ / 100.0;
    if (report_ == nullptr || zoomSetting_ == ZoomSetting::Percentage) return normal;
    const QSizeF page = report_->pageSizeMm(page_);
    if (page.width() <= 0 || page.height() <= 0) return normal;
    const double byWidth = (viewport()->width() - 2.0 * PageMargin) / page.width();
    // The floor of 0.1 keeps the scale positive when the viewport is narrower than the margins;
    // canvasToMm() divides by it.
    if (zoomSetting_ == ZoomSetting::PageWidth) return std::max(byWidth, 0.1);
    const double byHeight = (viewport()->height() - 2.0 * PageMargin) / page.height();
    // The smaller of the two scales lets the page fit both ways.
    return std::max(std::min(byWidth, byHeight), 0.1);
}

void TReportViewer::Print()
{
    if (report_ != nullptr) report_->print(window());
}

void TReportViewer::PrintToDevices()
{
    if (report_ == nullptr) return;
    // This text stands while the pages are generated; showPage() then replaces it with the page
    // number or the notice that there are none.
    setStatus(QStringLiteral("Gerando páginas..."));
    report_->generate();
    showPage(page_);
}

// Takes an index from 0 and clamps it, so paging past either end stays on the last or first page.
// With 5 pages, index 7 becomes 4 and the status reads "Página 5 de 5". PageChange is emitted when
// the clamped page differs from the current one, after image and status are up to date.
void TReportViewer::showPage(int index)
{
    if (report_ == nullptr) return;
    const int count = report_->pageCount();
    if (count <= 0) {
        canvas_->setImage({});
        setStatus(QStringLiteral("Nenhuma página"));
        return;
    }
    index = std::clamp(index, 0, count - 1);
    const bool changed = index != page_;
    page_ = index;
    // The chosen rectangle belongs to the page being left and would frame an unrelated spot on the
    // new one.
    if (changed) chosen_ = QRectF();
    redraw();
    setStatus(QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(count));
    if (changed) emit PageChange();
}

void TReportViewer::redraw()
{
    if (report_ == nullptr || report_->pageCount() <= 0) return;
    canvas_->setImage(report_->renderPage(page_, pixelsPerMm()));
    // The frame is kept in canvas pixels, so it has to be worked out again after a change of
    // scale.
    showChosen();
}

void TReportViewer::setStatus(const QString& status)
{
    if (status == status_) return;
    status_ = status;
    emit StatusChange();
}

// An empty function switches opening off: the filter is removed and the canvas gives up focus and
// mouse tracking. Otherwise the function decides, item by item, which figures can be opened.
void TReportViewer::setActivatable(Abre abre)
{
    abre_ = std::move(abre);
    // Without tracking, move events come only while a button is held, and the hand cursor could
    // not follow the pointer.
    canvas_->setMouseTracking(bool(abre_));
    canvas_->setFocusPolicy(abre_ ? Qt::StrongFocus : Qt::NoFocus);
    canvas_->removeEventFilter(this);
    if (abre_) canvas_->installEventFilter(this);
}

// Undoes the mapping of showChosen(). A position in the left or top margin gives negative
// millimetres.
QPointF TReportViewer::canvasToMm(QPoint pos) const
{
    const double scale = pixelsPerMm();
    return QPointF((pos.x() - PageMargin) / scale, (pos.y() - PageMargin) / scale);
}

// An item counts when it lies at the point and the function given to setActivatable() accepts it;
// otherwise the result is null.
const report::PageItem* TReportViewer::activatableAt(QPointF mm) const
{
    if (!abre_ || report_ == nullptr || report_->pageCount() <= 0) return nullptr;
    const report::PageItem* item = report_->itemAt(page_, mm);
    return item != nullptr && abre_(page_, *item) ? item : nullptr;
}

bool TReportViewer::activateAt(QPointF mm)
{
    const report::PageItem* item = activatableAt(mm);
    if (item == nullptr) return false;
    // The frame moves first, so the figure is already marked while the receivers of itemActivated
    // run.
    choose(item);
    emit itemActivated(page_, *item);
    return true;
}

// The choice is remembered as a rectangle, not as a pointer, and the item is looked up again at
// its centre. No pointer into the page model is held between calls.
const report::PageItem* TReportViewer::focusedItem() const
{
    return chosen_.isNull() ? nullptr : activatableAt(chosen_.center());
}

void TReportViewer::choose(const report::PageItem* item)
{
    chosen_ = item == nullptr ? QRectF() : item->rect;
    showChosen();
}

void TReportViewer::showChosen()
{
    if (chosen_.isNull()) {
        canvas_->setFrame({});
        return;
    }
    const double scale = pixelsPerMm();
    // Millimetres to canvas pixels, rounded outwards and widened by 2 so the line runs around the
    // figure. At scale 4, an item 20 mm wide gets a frame of 80 + 4 = 84 pixels when its edges
    // fall on whole pixels.
    const QRect frame = QRectF(chosen_.x() * scale + PageMargin, chosen_.y() * scale + PageMargin,
                               chosen_.width() * scale, chosen_.height() * scale)
                            .toAlignedRect()
                            .adjusted(-2, -2, 2, 2);
    canvas_->setFrame(frame);
    // Half the frame plus 10 pixels is asked for around its centre, so the viewer scrolls to the
    // whole figure and not just to its middle.
    ensureVisible(frame.center().x(), frame.center().y(), frame.width() / 2 + 10, frame.height() / 2 + 10);
}

// The page's figures in reading order (top to bottom, then left to right);
// false when there is none further that way, so that Tab leaves the page.
bool TReportViewer::walkFigures(bool forward)
{
    if (!abre_ || report_ == nullptr || report_->pageCount() <= 0) return false;
    std::vector<const report::PageItem*> figures;
    for (const report::PageItem* item : report_->textItems(page_))
        if (abre_(page_, *item)) figures.push_back(item);
    std::stable_sort(figures.begin(), figures.end(), [](const report::PageItem* a, const report::PageItem* b) {
        // Tops are compared in rounded half millimetres, so figures slightly out of line share a
        // row: 10.0 and 10.2 both give 20, while 10.3 gives 21. Comparing rounded numbers keeps
        // the order consistent, which the sort requires and a plain tolerance would not ensure.
        const long long linhaA = std::llround(a->rect.top() * 2), linhaB = std::llround(b->rect.top() * 2);
        return linhaA != linhaB ? linhaA < linhaB : a->rect.left() < b->rect.left();
    });
    const auto atual = std::find_if(figures.begin(), figures.end(),
                                    [this](const report::PageItem* item) { return item->rect == chosen_; });
    // With nothing chosen the walk starts just outside the list: -1 going forward leads to the
    // first figure, the size going back leads to the last.
    const long long indice = atual == figures.end() ? (forward ? -1 : static_cast<long long>(figures.size()))
                                                    : static_cast<long long>(atual - figures.begin());
    const long long proximo = forward ? indice + 1 : indice - 1;
    if (proximo < 0 || proximo >= static_cast<long long>(figures.size())) return false;
    choose(figures[static_cast<size_t>(proximo)]);
    return true;
}

// The canvas's pointer, click, Enter and Tab, when items open.
bool TReportViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != canvas_) return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        bool abre = false;
        app::Application::instance().runGuarded([&] { abre = activatableAt(canvasToMm(pos)) != nullptr; });
        canvas_->setCursor(abre ? Qt::PointingHandCursor : Qt::ArrowCursor);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons go on to the base class. A left release is consumed whether or not it hits
        // a figure.
        if (mouse->button() != Qt::LeftButton) break;
        const QPointF mm = canvasToMm(mouse->position().toPoint());
        app::Application::instance().runGuarded([&] { activateAt(mm); });
        return true;
    }
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(event);
        const int key = tecla->key();
        // Enter is consumed even when no figure is chosen, so it goes no further than the canvas.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            app::Application::instance().runGuarded([&] {
                if (!chosen_.isNull()) activateAt(chosen_.center());
            });
            return true;
        }
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab) break;
        // Shift with Tab can arrive as Backtab or as Tab with the modifier; both walk backwards.
        const bool adiante = key == Qt::Key_Tab && !(tecla->modifiers() & Qt::ShiftModifier);
        bool andou = false;
        app::Application::instance().runGuarded([&] { andou = walkFigures(adiante); });
        if (andou) return true;
        chosen_ = QRectF();  // past the last figure: the focus moves on
        canvas_->setFrame({});
        break;
    }
    case QEvent::FocusIn: {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
        // Tabbing in marks the first figure, and tabbing in backwards the last. Focus gained
        // another way, or with a figure already chosen, leaves the choice alone.
        if (chosen_.isNull() && (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason))
            app::Application::instance().runGuarded([&] { walkFigures(motivo == Qt::TabFocusReason); });
        break;
    }
    default: break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void TReportViewer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A fixed percentage does not depend on the viewport, so the image need not be rendered again.
    if (zoomSetting_ == ZoomSetting::Percentage) return;
    app::Application::instance().runGuarded([this] { redraw(); });
}

}  // namespace zemor::forms
