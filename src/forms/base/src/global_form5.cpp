/*
 * Builds the common window frame and handles how such windows are placed and released. The
 * constructor creates the tool strip and client area first and then publishes their parts through
 * the public pointers, so derived constructors can use them at once.
 */
#include "zemor/forms/global_form5.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace zemor::forms {

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(formFont());
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    const ToolBarFrame frame = buildToolBarFrame(this);
    Panel_ToolBar = frame.strip;
    clientArea_ = frame.clientArea;
    Panel_TopToolBar = Panel_ToolBar->topBand();
    ToolBar1 = Panel_ToolBar->toolBar();
    Bevel_Panel = Panel_ToolBar->bevel();
    Panel_Separator_1 = Panel_ToolBar->addDivider(QStringLiteral("Panel_Separator_1"), 1);
    resize(398, 210);
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    if (!centred_) {
        // Centring happens on the first show only, so a window hidden and shown again stays where
        // the user left it.
        centred_ = true;
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void centreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame = window->frameGeometry();
    // Works on the frame rectangle, so the title bar counts towards the centring.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

int showModalAndRelease(QDialog* form)
{
    // The form may be destroyed while its event loop runs; the guard then turns null and no second
    // deletion is queued.
    QPointer<QDialog> guard(form);
    int result = QDialog::Rejected;
    try {
        result = form->exec();
    } catch (...) {
        if (guard) guard->deleteLater();
        throw;
    }
    if (guard) guard->deleteLater();
    return result;
}

}  // namespace zemor::forms
