/*
 * Builds a form with an exit button, a context menu and key handling on top of TF_Global_Form5.
 * The button closes the window; the menu entry and its Escape short-cut click the button, so all
 * three share one path. FormCreate runs at the end of construction, FormShow after a show the
 * program asked for, and FormDestroy when a deferred deletion arrives.
 */
#include "zemor/forms/single_form5.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "zemor/app/application.h"

namespace zemor::forms {

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    // These hints leave out the maximise button; the size grip below still lets the user resize
    // the window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    B_Sair = makeToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"),
                            QStringLiteral("sair"), ToolBar1);
    Panel_ToolBar->addTool(B_Sair);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1);  // the short-cut works without the menu open
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu3->popup(mapToGlobal(pos)); });

    app::connectGuarded(B_Sair, &QToolButton::clicked, this, [this](auto&&...) { B_SairClick(B_Sair); });
    app::connectGuarded(Sair1, &QAction::triggered, this, [this](auto&&...) { Sair1Click(Sair1); });
    keyPreview_ = new KeyPreview(this, [this](QWidget* focused, QKeyEvent* e) { return FormKeyPress(focused, e); });

    // A call made during construction runs this class's FormCreate even if a derived form has its
    // own. It comes last because it processes events, which may reach the widgets made above.
    FormCreate();
}

TF_Single_Form5::~TF_Single_Form5() = default;

void TF_Single_Form5::FormCreate()
{
    // Let the screen repaint before the form goes on building itself.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    // A disabled button ignores click(), so disabling B_Sair also stops Escape and the menu entry.
    B_Sair->click();
}

void TF_Single_Form5::FormShow() {}

void TF_Single_Form5::FormDestroy() {}

bool TF_Single_Form5::FormKeyPress(QWidget* focused, QKeyEvent* event)
{
    if (!enterMovesOn(focused, event, /*otherViewsTakeEnter=*/true)) return false;
    focusNextChild();
    return true;
}

bool TF_Single_Form5::event(QEvent* event)
{
    // A released form is deleted from the event loop: the last moment at which
    // a derived form's override still runs.
    if (event->type() == QEvent::DeferredDelete && !destruido_) {
        // Set before the call, so a second deferred-delete event does not run FormDestroy again.
        destruido_ = true;
        app::Application::instance().runGuarded([this] { FormDestroy(); });
    }
    return TF_Global_Form5::event(event);
}

void TF_Single_Form5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they do not run FormShow again.
    if (!event->spontaneous()) app::Application::instance().runGuarded([this] { FormShow(); });
}

}  // namespace zemor::forms
