/*
 * Builds the white tool strip at the top of a form and the parts placed on it: glyph icons, tool
 * buttons and dividers. buildToolBarFrame stacks a ToolBarStrip over a client area, and widgets
 * such as those from makeToolButton enter the strip through addTool, which packs them together at
 * the row's start. The strip's height is fixed, and its bottom line is placed by hand in
 * resizeEvent, not by the layout.
 */
#include "zemor/forms/tool_bar.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this helper has to stay at global scope.
static void initFormGlyphs()
{
    // The glyphs live in a static library: register them explicitly.
    Q_INIT_RESOURCE(forms_glyphs);
}

namespace zemor::forms {

namespace {

// The top band and the tool row take 5 + 30 of these 37 pixels, and the stretch takes the other 2.
// The bevel starts at 37 - 3 = 34, so it overlaps the last pixel row of the tool row.
constexpr int kStripHeight = 37;
constexpr int kTopBandHeight = 5;
constexpr int kToolRowHeight = 30;
constexpr int kBevelHeight = 3;
constexpr int kButtonWidth = 65;

void paintWhite(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The strip's bottom edge: a shadow line over a highlight line.
class BottomLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // For a bevel 3 pixels high, y is 1 and the lines fall on rows 1 and 2. Row 0 stays
        // unpainted, so the buttons' last row still shows through.
        const int y = height() - 2;
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, y, width() - 1, y);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, y + 1, width() - 1, y + 1);
    }
};

}  // namespace

QFont formFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);  // the original height -11: 11 pixels
    return font;
}

QIcon glyphIcon(const QString& glyph)
{
    // The static initialiser runs once, on the first call, so the glyphs are registered before the
    // icon's path is looked up.
    static const bool registered = (initFormGlyphs(), true);
    (void)registered;
    return QIcon(QStringLiteral(":/zemor/forms/glyphs/%1.xpm").arg(glyph));
}

ToolBarStrip::ToolBarStrip(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_ToolBar"));
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(kStripHeight);
    paintWhite(this);

    topBand_ = new QWidget(this);
    topBand_->setObjectName(QStringLiteral("Panel_TopToolBar"));
    topBand_->setFixedHeight(kTopBandHeight);
    paintWhite(topBand_);

    toolBar_ = new QWidget(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setFixedHeight(kToolRowHeight);
    paintWhite(toolBar_);
    toolRow_ = new QHBoxLayout(toolBar_);
    toolRow_->setContentsMargins(0, 0, 0, 0);
    toolRow_->setSpacing(0);
    toolRow_->addStretch(1);

    bevel_ = new BottomLine(this);
    bevel_->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel_->setFixedHeight(kBevelHeight);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBand_);
    column->addWidget(toolBar_);
    column->addStretch(1);
    // The bevel lies over the strip's bottom edge, as an aligned-bottom bevel
    // did, so it takes no room from the buttons.
    bevel_->raise();
}

void ToolBarStrip::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The bevel is in no layout, so without this it would keep its old width when the strip is
    // resized.
    bevel_->setGeometry(0, height() - kBevelHeight, width(), kBevelHeight);
}

// With no tools the row holds just the stretch, so count() - 1 is 0 and the first tool goes there;
// the second goes to 1, after it. The layout also makes toolBar_ the tool's parent.
void ToolBarStrip::addTool(QWidget* tool)
{
    // Keep the trailing stretch last.
    toolRow_->insertWidget(toolRow_->count() - 1, tool);
}

QWidget* ToolBarStrip::addDivider(const QString& objectName, int width)
{
    auto* divider = new QWidget(toolBar_);
    divider->setObjectName(objectName);
    divider->setFixedWidth(width);
    paintWhite(divider);
    addTool(divider);
    return divider;
}

QToolButton* makeToolButton(const QString& objectName, const QString& caption, const QString& hint,
                            const QString& glyph, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(glyphIcon(glyph));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);  // like a speed button: clicking leaves the focus where it is
    button->setFixedSize(kButtonWidth, kToolRowHeight);

    QFont font = formFont();
    font.setBold(true);
    button->setFont(font);
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    button->setPalette(p);
    return button;
}

// The form must not have a layout yet, as Qt does not install a second one on the same widget. The
// form owns both returned widgets.
ToolBarFrame buildToolBarFrame(QWidget* form)
{
    ToolBarFrame frame{new ToolBarStrip(form), new QWidget(form)};
    frame.clientArea->setObjectName(QStringLiteral("clientArea"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(frame.strip);
    column->addWidget(frame.clientArea, 1);
    return frame;
}

}  // namespace zemor::forms
