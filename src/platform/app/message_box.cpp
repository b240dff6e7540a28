/*
 * Shows the module's message boxes, or hands each request to an installed responder instead. The
 * short functions such as warning and askYesNo build a request for showMessage, which chooses
 * title, parent window and button texts and turns the result into a MessageAnswer. Captions and
 * responder are process-wide, so a change applies to boxes opened afterwards.
 */
#include "zemor/app/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace zemor::app {

namespace {

MessageResponder& responder()
{
    static MessageResponder r;
    return r;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Question: return QMessageBox::Question;
    case MessageKind::Error: return QMessageBox::Critical;
    }
    // Reached only by a value outside the enumeration, since each kind returns above.
    return QMessageBox::NoIcon;
}

MessageCaptions& captions()
{
    static MessageCaptions c;
    return c;
}

void setButtonText(QMessageBox& box, QMessageBox::StandardButton which, const QString& text)
{
    if (text.isEmpty()) return;
    // The box returns null for a button it does not have, so the standard buttons must be set
    // before their texts.
    if (QAbstractButton* button = box.button(which)) button->setText(text);
}

// A hidden window (an export's own report form) cannot place a box: the
// nearest visible window above it does, else the window the user is in.
QWidget* windowThatAsked(QWidget* parent)
{
    // Climbs from the asking widget through its parents and returns the enclosing top-level
    // window, not the widget itself. A null parent skips the loop.
    for (QWidget* w = parent; w != nullptr; w = w->parentWidget())
        if (w->window()->isVisible()) return w->window();
    // A modal window blocks input to the others, so it comes before the active one. With neither,
    // the result is null and the box opens without a parent.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// The box sizes itself by its text; a longer title would be cut, so the box
// is kept wide enough for the title beside the title bar's icon and buttons.
void fitTitle(QMessageBox& box, const QString& title)
{
    // Relies on QMessageBox laying itself out in a grid; with another layout the width is simply
    // left alone.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    constexpr int kTitleBarExtras = 150;
    // Measured in bold, so that a title bar drawn in bold still fits: a title 200 pixels wide asks
    // for 350.
    const int width = QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarExtras;
    // A spacer of zero height in a new last row, spanning the columns, forces the width without
    // covering the existing contents.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

const MessageCaptions& messageCaptions()
{
    return captions();
}

void setMessageCaptions(const MessageCaptions& c)
{
    captions() = c;
}

QString titleFor(const MessageRequest& request)
{
    if (!request.title.isEmpty()) return request.title;
    switch (request.kind) {
    case MessageKind::Warning: return captions().warning;
    case MessageKind::Information: return captions().information;
    case MessageKind::Question: return captions().confirm;
    case MessageKind::Error: return captions().error;
    }
    return {};
}

void setMessageResponder(MessageResponder r)
{
    responder() = std::move(r);
}

MessageAnswer showMessage(const MessageRequest& request, QWidget* parent)
{
    // The responder receives the request as it was made: an empty title is not yet replaced by its
    // caption.
    if (responder()) return responder()(request);

    const QString title = titleFor(request);
    // Parented to the window that asked, the box opens centred on it.
    QMessageBox box(iconOf(request.kind), title, request.text, QMessageBox::NoButton, windowThatAsked(parent));
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Pressing Enter straight away therefore answers Yes.
        box.setDefaultButton(QMessageBox::Yes);
        setButtonText(box, QMessageBox::Yes, captions().yes);
        setButtonText(box, QMessageBox::No, captions().no);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        setButtonText(box, QMessageBox::Ok, captions().ok);
    }
    fitTitle(box, title);
    const int result = box.exec();
    // Whatever is not an explicit Yes counts as No, including closing the box; a box with only OK
    // reports Ok however it was closed.
    if (request.buttons == MessageButtons::YesNo)
        return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    return MessageAnswer::Ok;
}

MessageAnswer warning(const QString& text, const QString& title, QWidget* parent)
{
    return showMessage({MessageKind::Warning, text, title, MessageButtons::Ok}, parent);
}

MessageAnswer information(const QString& text, const QString& title, QWidget* parent)
{
    return showMessage({MessageKind::Information, text, title, MessageButtons::Ok}, parent);
}

MessageAnswer error(const QString& text, const QString& title, QWidget* parent)
{
    return showMessage({MessageKind::Error, text, title, MessageButtons::Ok}, parent);
}

bool askYesNo(const QString& text, const QString& title, QWidget* parent)
{
    // Only Yes gives true, so a responder that answers Ok to a question counts as a refusal.
    return showMessage({MessageKind::Question, text, title, MessageButtons::YesNo}, parent) == MessageAnswer::Yes;
}

}  // namespace zemor::app
