#include "zemor/app/message_box.h"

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

QString defaultTitle(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QStringLiteral("Aviso");
    case MessageKind::Information: return QStringLiteral("Informação");
    case MessageKind::Question: return QStringLiteral("Confirmação");
    case MessageKind::Error: return QStringLiteral("Erro");
    }
    return {};
}

}  // namespace

void setMessageResponder(MessageResponder r)
{
    responder() = std::move(r);
}

MessageAnswer showMessage(const MessageRequest& request, QWidget* parent)
{
    if (responder()) return responder()(request);

    QMessageBox box(iconOf(request.kind),
                    request.title.isEmpty() ? defaultTitle(request.kind) : request.title,
                    request.text, QMessageBox::NoButton, parent);
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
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
