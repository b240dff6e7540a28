/*
 * Builds the modal preview window and turns its buttons, page field, zoom list and short-cuts into
 * calls on one TReportViewer, which holds the current page and the scale. News comes back through
 * the viewer's PageChange and StatusChange signals, which refresh the page field and the status
 * line. Execute lends a report to the viewer only while exec() runs. The Executed flag, cleared
 * when the window is shown, lets the first entry into the page field generate the whole report and
 * later entries skip that.
 */
#include "zemor/forms/preview.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "zemor/app/application.h"
#include "zemor/forms/report_document.h"
#include "zemor/forms/report_viewer.h"
#include "zemor/widgets/numedit.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Stays outside every namespace, because Q_INIT_RESOURCE declares a function that has to be found
// at global scope.
static void initPreviewGlyphs()
{
    // The glyph lives in a static library: register it explicitly.
    Q_INIT_RESOURCE(preview_glyphs);
}

namespace zemor::forms {

namespace {

// The report forms' own print glyph, so both Imprime buttons look alike.
QIcon imprimeIcon()
{
    // The comma expression registers the resource once, on the first call, before the path below
    // is looked up.
    static const bool registered = (initPreviewGlyphs(), true);
    (void)registered;
    return QIcon(QStringLiteral(":/zemor/forms/preview/imprime.xpm"));
}

// The order matters: AdrockComboBox1Change compares with items 0 to 2 by index and FormShow
// selects item 0. The other items are read as a number once the "%" is removed, so a further
// percentage needs only an entry here.
const QStringList kZoomItems = {
    QStringLiteral("Largura da Página"),
    QStringLiteral("Página Inteira"),
    QStringLiteral("Tamanho Normal"),
    QStringLiteral("10%"),
    QStringLiteral("25%"),
    QStringLiteral("50%"),
    QStringLiteral("75%"),
    QStringLiteral("100%"),
    QStringLiteral("150%"),
};

QFont boldFont(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    return f;
}

void paintNavy(QWidget* w)
{
    QPalette p = w->palette();
    // Both roles are set because the helper serves tool buttons as well as group box titles.
    p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    w->setPalette(p);
}

QToolButton* toolBarButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint,
                           const QIcon& glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(glyph);
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // A click must not take the focus from the page field, since leaving that field jumps to the
    // number typed in it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedHeight(50);
    b->setMinimumWidth(60);
    b->setFont(boldFont(b));
    paintNavy(b);
    return b;
}

QToolButton* pageButton(QWidget* parent, const QString& name, const QString& hint, QStyle::StandardPixmap glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(glyph));
    b->setAutoRaise(true);
    // With focus on click, NumEdit1Exit would first jump to the typed page and the button would
    // then move on from there.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(25, 25);
    return b;
}

QGroupBox* titledBox(QWidget* parent, const QString& name, const QString& title, QSize size)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setFixedSize(size);
    paintNavy(box);
    return box;
}

// The width at which an edit shows `text` whole.
int widthForText(QLineEdit* edit, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // What the style keeps for the frame at the edit's present width. With a frame of 4 and a text
    // 40 pixels wide, the result is 40 + 4 + 6 = 50.
    const int frame = edit->width() - contents.width();
    constexpr int kTextMargins = 2 * 2 + 2;  // the edit's own margins, and the caret
    return edit->fontMetrics().horizontalAdvance(text) + frame + kTextMargins;
}

// Other modifiers, such as the keypad's, are ignored: Ctrl+Home on the keypad passes,
// Ctrl+Shift+Home does not.
bool exactlyCtrl(Qt::KeyboardModifiers m)
{
    return (m & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
}

}  // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    resize(979, 692);

    // Comes before the layout and the connections, which use the widgets made here. Filling the
    // zoom list selects its first item; were the list already connected, that would call ppViewer1
    // while it is still null.
    buildToolBar();

    ppViewer1 = new TReportViewer(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFont(boldFont(L_Status));
    auto* statusLayout = new QHBoxLayout(Panel1);
    statusLayout->setContentsMargins(4, 0, 4, 0);
    statusLayout->addWidget(L_Status);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    // The stretch gives the viewer all the spare height, as the tool bar and the status panel have
    // fixed heights.
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(Panel1);

    buildPopupMenu();

    using app::connectGuarded;
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this](bool) { B_ImprimeClick(); });
    connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this](bool) { ppViewer1->FirstPage(); });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this](bool) { ppViewer1->PriorPage(); });
    connectGuarded(SpeedButton5, &QToolButton::clicked, this, [this](bool) { ppViewer1->NextPage(); });
    connectGuarded(SpeedButton6, &QToolButton::clicked, this, [this](bool) { ppViewer1->LastPage(); });
    connectGuarded(AdrockComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { AdrockComboBox1Change(); });
    connectGuarded(ppViewer1, &TReportViewer::PageChange, this, [this] { ppViewer1PageChange(); });
    connectGuarded(ppViewer1, &TReportViewer::StatusChange, this, [this] { ppViewer1StatusChange(); });
    connectGuarded(NumEdit1, &widgets::TNumEdit::OnEnter, this, [this] { NumEdit1Enter(); });
    connectGuarded(NumEdit1, &widgets::TNumEdit::OnExit, this, [this] { NumEdit1Exit(); });
    // Lets eventFilter see the field's keys before the field does, so that they can scroll and
    // turn pages.
    NumEdit1->installEventFilter(this);
}

// The children are deleted only in the QWidget base destructor, when the TF_Preview part that the
// connected lambdas use is already gone. That is why they are silenced here.
TF_Preview::~TF_Preview()
{
    // Destroying the page field moves the focus: its exit must not reach a window half torn down.
    for (QObject* filho : findChildren<QObject*>()) filho->blockSignals(true);
}

void TF_Preview::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    ToolBar1->setMovable(false);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar#ToolBar1 { border-bottom: 1px solid palette(mid); }"));

    B_Sair = toolBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"), style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Imprime = toolBarButton(
        ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"),
        imprimeIcon());
    ToolBar1->addWidget(B_Sair);
    ToolBar1->addWidget(B_Imprime);
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton7"));

    Panel4 = new QFrame(ToolBar1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* boxes = new QHBoxLayout(Panel4);
    boxes->setContentsMargins(2, 0, 2, 0);
    boxes->setSpacing(4);

    Panel2 = titledBox(Panel4, QStringLiteral("Panel2"), QStringLiteral("Paginação"), QSize(155, 49));
    SpeedButton3 = pageButton(Panel2, QStringLiteral("SpeedButton3"), QStringLiteral("Primeira página"),
                              QStyle::SP_MediaSkipBackward);
    SpeedButton4 = pageButton(Panel2, QStringLiteral("SpeedButton4"), QStringLiteral("Página anterior"),
                              QStyle::SP_MediaSeekBackward);
    NumEdit1 = new widgets::TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(Qt::AlignHCenter);
    // Set before the width is measured below, because widthForText uses the field's current font.
    NumEdit1->setFont(boldFont(NumEdit1));
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    // The field takes no text wider than itself: room for page 9.999.
    NumEdit1->setFixedWidth(std::max(34, widthForText(NumEdit1, QStringLiteral("9.999"))));
    SpeedButton5 = pageButton(Panel2, QStringLiteral("SpeedButton5"), QStringLiteral("Próxima página"),
                              QStyle::SP_MediaSeekForward);
    SpeedButton6 = pageButton(Panel2, QStringLiteral("SpeedButton6"), QStringLiteral("Última página"),
                              QStyle::SP_MediaSkipForward);
    auto* paging = new QHBoxLayout(Panel2);
    paging->setContentsMargins(4, 0, 4, 2);
    paging->setSpacing(1);
    paging->addWidget(SpeedButton3);
    paging->addWidget(SpeedButton4);
    paging->addWidget(NumEdit1);
    paging->addWidget(SpeedButton5);
    paging->addWidget(SpeedButton6);
    // Read after the layout is filled, since the size hint comes from it. A hint of 170 widens the
    // box to 170; one of 140 leaves it at 155.
    Panel2->setFixedWidth(std::max(155, Panel2->sizeHint().width()));
    showPageNumber(1);

    Panel3 = titledBox(Panel4, QStringLiteral("Panel3"), QStringLiteral("Zoom"), QSize(138, 49));
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->addItems(kZoomItems);
    // Wide enough for "Largura da Página" in the font of the day.
    AdrockComboBox1->setFixedWidth(std::max(124, AdrockComboBox1->sizeHint().width()));
    auto* zoom = new QHBoxLayout(Panel3);
    zoom->setContentsMargins(6, 0, 6, 2);
    zoom->addWidget(AdrockComboBox1);
    Panel3->setFixedWidth(std::max(138, Panel3->sizeHint().width()));

    boxes->addWidget(Panel2);
    boxes->addWidget(Panel3);
    boxes->addStretch(1);
    ToolBar1->addWidget(Panel4);
}

void TF_Preview::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Gives a menu entry its short-cut and its action. The action is a child of the menu and is
    // also listed on the window, so one object serves both ways of calling it.
    auto add = [this](const QString& caption, const QKeySequence& shortcut, std::function<void()> action) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);  // the short-cuts work without opening the menu
        app::connectGuarded(a, &QAction::triggered, this, [action = std::move(action)](bool) { action(); });
        return a;
    };
    // Goes through the button, so that the menu, Ctrl+P and a mouse click share one path; click()
    // does nothing while the button is disabled.
    add(QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { B_Imprime->click(); });
    PopupMenu1->addSeparator();
    // Moving the focus into the field also runs NumEdit1Enter, which generates the whole report on
    // the first entry.
    add(QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        NumEdit1->setFocus(Qt::ShortcutFocusReason);
        // Already in the field: what is typed next still replaces the number.
        NumEdit1->selectAll();
    });
    add(QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { AdrockComboBox1->setFocus(); });
    PopupMenu1->addSeparator();
    add(QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), [this] { B_Sair->click(); });
}

// The viewer only borrows the report. It is taken back as soon as exec() returns, so the viewer
// holds no pointer to a report its caller may then destroy.
void TF_Preview::Execute(PreviewReport& Report)
{
    ppViewer1->setReport(&Report);
    // Adds the flag to the present state before exec() shows the window, so it opens maximised.
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    ppViewer1->setReport(nullptr);
}

void TF_Preview::Execute(report::Report& Report)
{
    // Lives on the stack for the whole modal run; the inner Execute clears the viewer's pointer
    // before this object is destroyed.
    ReportDocument document(Report);
    Execute(document);
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Coming back from minimised is no new show.
    if (event->spontaneous()) return;
    app::Application::instance().runGuarded([this] { FormShow(); });
}

void TF_Preview::FormShow()
{
    // Each show may bring a different report, so its pages count as not yet generated.
    Executed = false;
    // The viewer keeps its own page-width start: select the item only.
    const QSignalBlocker quiet(AdrockComboBox1);
    // If the list was left at another item, a live signal here would run AdrockComboBox1Change,
    // which moves the focus to the page field and so generates every page at once.
    AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::AdrockComboBox1Change()
{
    const QString zoom = AdrockComboBox1->currentText();
    if (zoom == kZoomItems[0]) {
        ppViewer1->setZoomSetting(TReportViewer::ZoomSetting::PageWidth);
    } else if (zoom == kZoomItems[1]) {
        ppViewer1->setZoomSetting(TReportViewer::ZoomSetting::WholePage);
    } else if (zoom == kZoomItems[2]) {
        // The same scale as the "100%" item.
        ppViewer1->setZoomPercentage(100);
    } else {
        bool ok = false;
        // "75%" loses its sign and gives 75. A text that is no whole number leaves the zoom as it
        // was.
        const int percentage = QString(zoom).remove(u'%').toInt(&ok);
        if (ok) ppViewer1->setZoomPercentage(percentage);
    }
    // Hands the keyboard back to the page field, whose keys scroll and turn pages. When this is
    // the first entry since the show, it also generates the whole report.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::NumEdit1Enter()
{
    // One generation per show is enough; entering the field again costs nothing.
    if (Executed) return;
    // Every page must exist before the user jumps to one.
    ppViewer1->PrintToDevices();
    // Set only after PrintToDevices has returned: if it throws, the flag stays false and the next
    // entry tries again.
    Executed = true;
}

// Leaving the field counts as pressing Enter in it, so a typed number is either followed or
// replaced by the real page.
void TF_Preview::NumEdit1Exit()
{
    goToTypedPage();
}

void TF_Preview::goToTypedPage()
{
    // Rounds to the nearest page, so 2.6 gives 3. The clamp comes before the cast because
    // converting a double beyond the range of int is undefined: 5000000000 becomes 2147483647,
    // which GotoPage then limits to the last page.
    const double page = std::clamp(std::round(NumEdit1->Value()), double(INT_MIN), double(INT_MAX));
    ppViewer1->GotoPage(static_cast<int>(page));
    // Out of range: show where the viewer really is.
    showPageNumber(ppViewer1->AbsolutePageNo());
}

// Returns true for a key used up here, even when nothing could move, so the field does not act on
// it as well. False lets the field have the key, as it must for digits.
bool TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: goToTypedPage(); return true;
    case Qt::Key_PageUp:
        // Scrolls ten steps at a time and turns the page only from the very top, landing at the
        // bottom of the previous one. With a step of 20 and a position of 150, the first press
        // asks for -50, which the scroll bar limits to its minimum; the next press turns the page.
        if (v->value() > v->minimum()) {
            v->setValue(v->value() - 10 * v->singleStep());
        } else if (ppViewer1->AbsolutePageNo() > 1) {
            ppViewer1->PriorPage();
            v->setValue(v->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        // The mirror of Page Up: the page turns only from the very bottom, and the next one starts
        // at its top. On the last page the key does nothing.
        if (v->value() < v->maximum()) {
            v->setValue(v->value() + 10 * v->singleStep());
        } else if (ppViewer1->AbsolutePageNo() < ppViewer1->PageCount()) {
            ppViewer1->NextPage();
            v->setValue(v->minimum());
        }
        return true;
    case Qt::Key_Home:
        // Ctrl+Home goes to the first page, while Home with no or other modifiers only scrolls to
        // the top of this one.
        if (exactlyCtrl(modifiers))
            ppViewer1->FirstPage();
        else
            v->setValue(v->minimum());
        return true;
    case Qt::Key_End:
        if (exactlyCtrl(modifiers))
            ppViewer1->LastPage();
        else
            v->setValue(v->maximum());
        return true;
    case Qt::Key_Up: v->setValue(v->value() - v->singleStep()); return true;
    case Qt::Key_Down: v->setValue(v->value() + v->singleStep()); return true;
    // Left and Right scroll the page sideways, so they do not move the cursor within the typed
    // number.
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); return true;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); return true;
    default: return false;
    }
}

// Watches the page field only. Returning true stops an event before the field sees it; the rest
// goes to QDialog and then on to its target.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != NumEdit1) return QDialog::eventFilter(watched, event);
    bool consumed = false;
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The window's short-cuts win over the field's own (Ctrl+Z is Zoom, not undo).
        auto* key = static_cast<QKeyEvent*>(event);
        const auto chord = key->keyCombination();
        // A field that accepts this event receives the chord as an ordinary key press and the
        // short-cut does not run. Stopping the event here prevents that. The match is exact, so
        // Ctrl+Shift+Z still reaches the field.
        if (chord == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) ||
            chord == QKeyCombination(Qt::ControlModifier, Qt::Key_P) ||
            chord == QKeyCombination(Qt::ControlModifier, Qt::Key_G))
            consumed = true;
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The handler's answer comes back through the captured reference; a key it declines goes
        // on to the field.
        app::Application::instance().runGuarded([&] { consumed = NumEdit1KeyDown(key->key(), key->modifiers()); });
        break;
    }
    default: break;
    }
    return consumed || QDialog::eventFilter(watched, event);
}

void TF_Preview::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once, unlike exec(); the menu belongs to the window and so outlives this
    // call.
    PopupMenu1->popup(event->globalPos());
}

// Keeps the field in step when the page changes by a route other than typing, such as the page
// buttons or Ctrl+End.
void TF_Preview::ppViewer1PageChange()
{
    showPageNumber(ppViewer1->AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange()
{
    L_Status->setText(ppViewer1->Status());
}

void TF_Preview::showPageNumber(int page)
{
    NumEdit1->setValue(page);
}

void TF_Preview::B_ImprimeClick()
{
    ppViewer1->Print();
}

void TF_Preview::B_SairClick()
{
    // Closing ends the exec() loop inside Execute, which then takes the report back from the
    // viewer.
    close();
}

}  // namespace zemor::forms
