/*
 * Shows errors to the user in a frameless modal window and can copy their technical text to the
 * clipboard. installErrorWindow registers a handler that passes exceptions to Translate, which
 * either starts the inconsistency processing or asks the database for a readable text and displays
 * it. One window, F_Erro, is reused from error to error, so Memo1 and sMensagemTecnica keep their
 * content until a later error replaces it.
 */
#include "zemor/forms/erro.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

#include "zemor/app/application.h"
#include "zemor/app/message_box.h"
#include "zemor/db/error.h"
#include "zemor/db/query.h"
#include "zemor/forms/contabilizacao_online.h"

namespace zemor::forms {

TF_Erro* F_Erro = nullptr;

namespace {

const QColor kNavy(0, 0, 128);

// The window's background picture: a light band on the left, a thin frame.
QPixmap backgroundPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, QColor(214, 226, 247));
    band.setColorAt(1, QColor(160, 185, 230));
    p.fillRect(QRect(0, 0, 100, size.height()), band);
    p.setPen(QPen(kNavy, 1));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the size is
    // reduced by 1 to keep the right and bottom edges inside the picture.
    p.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    // For the 479 x 208 window this line runs at y = 163 from x = 100 to 467, just above the OK
    // button, which starts at y = 172.
    p.drawLine(QPoint(100, size.height() - 45), QPoint(size.width() - 12, size.height() - 45));
    return picture;
}

}  // namespace

QString exceptionMessage(const std::exception& e)
{
    // A database error supplies its message as a QString directly; the text of other exceptions is
    // decoded as UTF-8.
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&e)) return dbError->message();
    return QString::fromUtf8(e.what());
}

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setFixedSize(479, 208);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture covers the whole window. It is created first, so the widgets made after it are
    // stacked above it.
    Image1->setGeometry(rect());
    Image1->setPixmap(backgroundPicture(size()));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(112, 24, 53, 57);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(170, 24, 290, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Replaces the editor's standard context menu with PopupMenu1, which is opened by the
    // connection below.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Text, kNavy);
    memo.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memo);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setGeometry(360, 172, 100, 25);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette navy = SpeedButton1->palette();
    navy.setColor(QPalette::ButtonText, kNavy);
    SpeedButton1->setPalette(navy);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Return on the main keyboard and Enter on the keypad are separate keys in Qt, so both are
    // listed.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Fechar1);  // Enter closes without opening the menu

    using app::connectGuarded;
    connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(); });
    connectGuarded(Fechar1, &QAction::triggered, this, [this](bool) { SpeedButton1Click(); });
    connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
                   [this](bool) { Copiarinformaestcnicas1Click(); });
    connectGuarded(Memo1, &QPlainTextEdit::customContextMenuRequested, this,
                   [this](const QPoint& at) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });
}

TF_Erro::~TF_Erro()
{
    // The handler tests F_Erro for null, so the pointer must not outlive the window, whichever way
    // it is deleted.
    if (F_Erro == this) F_Erro = nullptr;
}

// An accounting error returns before sMensagemTecnica is touched, so the technical text of the
// previous error stays. For other errors the call returns once the user has closed the window.
void TF_Erro::Translate(QObject* /*Sender*/, const std::exception& E)
{
    const QString mensagem = exceptionMessage(E);
    if (isContabilizacaoOnline(mensagem)) {
        processaInconsistenciaContabil();
        return;
    }
    // Stored before the query runs, so the raw text is kept even when the translation fails and
    // its error leaves this method.
    sMensagemTecnica = mensagem;

    db::Query traducao;
    traducao.setSql(QStringLiteral("select zemor_mensagem_erro(:1) mensagem from dual"));
    // Bound as a parameter, so quotes in the error text cannot break the statement.
    traducao.bindText(QStringLiteral("1"), mensagem);
    traducao.open();
    const QVariant texto = traducao.value(QStringLiteral("mensagem"));
    // A null translation opens the window with an empty text; the raw message can still be copied
    // from the menu.
    mostraMensagem(texto.isNull() ? QString() : texto.toString());
}

void TF_Erro::mostraMensagem(const QString& mensagem)
{
    Memo1->setPlainText(mensagem);
    // Puts the cursor at the start, so a text longer than the box is shown from its first line.
    Memo1->moveCursor(QTextCursor::Start);
    exec();
}

void TF_Erro::SpeedButton1Click()
{
    // Ends the exec() in mostraMensagem and hides the window without deleting it, ready for the
    // next error.
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // The empty string becomes a blank line between the two sections, since each entry gets its
    // own CR LF below.
    const QStringList linhas = {
        QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
        QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica,
    };
    QString texto;
    for (const QString& linha : linhas) texto += linha + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(texto);
}

void createErrorWindow()
{
    // The window has no parent to delete it, so it lives until destroyErrorWindow. A repeated call
    // keeps the existing one.
    if (F_Erro == nullptr) F_Erro = new TF_Erro();
}

void destroyErrorWindow()
{
    delete F_Erro;
    F_Erro = nullptr;
}

void installErrorWindow()
{
    createErrorWindow();
    // The handler captures nothing and reads F_Erro on each call, so it can stay registered after
    // the window has been destroyed.
    app::Application::instance().setExceptionHandler([](const std::exception& e) {
        if (F_Erro == nullptr) {
            app::error(exceptionMessage(e));  // unloaded: the raw message in a plain box
            return;
        }
        F_Erro->Translate(nullptr, e);
    });
}

}  // namespace zemor::forms
