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

// Captions of the standard boxes and their buttons; the report forms switch
// them with the language. An empty button caption keeps the toolkit's own.
struct MessageCaptions {
    QString warning = QStringLiteral("Aviso");
    QString error = QStringLiteral("Erro");
    QString information = QStringLiteral("Informação");
    QString confirm = QStringLiteral("Confirmação");
    QString yes, no, ok, cancel, abort, retry, ignore, all, noToAll, yesToAll, help;
};
const MessageCaptions& messageCaptions();
void setMessageCaptions(const MessageCaptions& captions);
// The request's own title, or the caption of its kind when it has none.
QString titleFor(const MessageRequest& request);

// Replaces the real dialogs (tests); an empty function restores them.
using MessageResponder = std::function<MessageAnswer(const MessageRequest&)>;
void setMessageResponder(MessageResponder responder);

}  // namespace zemor::app
