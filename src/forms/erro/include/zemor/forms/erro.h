#pragma once

#include <QDialog>
#include <QString>

#include <exception>

class QLabel;
class QMenu;
class QAction;
class QPlainTextEdit;
class QToolButton;

namespace zemor::forms {

// The module's error window and, from the first DBSync on, the handler of
// every exception that escapes an event handler. It shows the server's
// translation of the message and keeps the raw text for the clipboard. Errors
// of the on-line accounting posting open the inconsistency list instead.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    // The exception handler. Errors of the translation query and of the
    // inconsistency processing propagate to the caller.
    void Translate(QObject* Sender, const std::exception& E);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    const QString& mensagemTecnica() const { return sMensagemTecnica; }

    QLabel* Image1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;

private:
    void mostraMensagem(const QString& mensagem);

    QString sMensagemTecnica;
};

// The module-wide instance: created hidden at load, freed at unload.
extern TF_Erro* F_Erro;
void createErrorWindow();
void destroyErrorWindow();
// Makes F_Erro's Translate the application's exception handler (creates the
// window first when load did not).
void installErrorWindow();

// The raw text of an exception as the module shows it.
QString exceptionMessage(const std::exception& e);

}  // namespace zemor::forms
