#include "zemor/app/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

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
    if (QAbstractButton* button = box.button(which)) button->setText(text);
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
    if (responder()) return responder()(request);

    QMessageBox box(iconOf(request.kind), titleFor(request), request.text, QMessageBox::NoButton, parent);
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        setButtonText(box, QMessageBox::Yes, captions().yes);
        setButtonText(box, QMessageBox::No, captions().no);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        setButtonText(box, QMessageBox::Ok, captions().ok);
    }
    const int result = box.exec();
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
    return showMessage({MessageKind::Question, text, title, MessageButtons::YesNo}, parent) == MessageAnswer::Yes;
}

}  // namespace zemor::app
