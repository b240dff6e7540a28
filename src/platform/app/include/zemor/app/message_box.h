#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zemor::app {

enum class MessageKind { Warning, Information, Question, Error };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    QString text;
    QString title;  // empty: the platform's default title
    MessageButtons buttons = MessageButtons::Ok;
};

// Every message box of the module goes through here, so tests can read what
// was asked and answer it.
MessageAnswer showMessage(const MessageRequest& request, QWidget* parent = nullptr);
MessageAnswer warning(const QString& text, const QString& title = {}, QWidget* parent = nullptr);
MessageAnswer information(const QString& text, const QString& title = {}, QWidget* parent = nullptr);
MessageAnswer error(const QString& text, const QString& title = {}, QWidget* parent = nullptr);
bool askYesNo(const QString& text, const QString& title = {}, QWidget* parent = nullptr);

// Replaces the real dialogs (tests); an empty function restores them.
using MessageResponder = std::function<MessageAnswer(const MessageRequest&)>;
void setMessageResponder(MessageResponder responder);

}  // namespace zemor::app
