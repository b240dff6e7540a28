/*
 * Builds a masked date field whose mask, parsing and display all come from one format string, so
 * typed text is read back by the pattern that shaped it. The focus and mouse handlers work in
 * sequence: gaining focus by a click raises a flag, press and move obey it, and the release clears
 * it. The calendar is created on its first opening, starts at the typed date or today, and writes
 * its choice back through setDate.
 */
#include "zemor/desossa/campo_data.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QPainter>
#include <QPixmap>

#include "zemor/app/format_settings.h"

namespace zemor::desossa {

namespace {

// The format's day, month and year digits become required digits; anything
// else is a separator, escaped so that no separator reads as a mask code.
QString mascaraDe(const QString& formato)
{
    // The format dd/MM/yyyy gives 99\/99\/9999;_ here: eight required digits, with an underscore
    // shown in each blank place.
    QString mascara;
    for (const QChar c : formato) {
        if (c == u'd' || c == u'M' || c == u'y')
            mascara += u'9';
        else
            mascara += QStringLiteral("\\") + c;
    }
    return mascara + QStringLiteral(";_");
}

// A small calendar page: a navy band over a grid of days.
QIcon iconeCalendario()
{
    QPixmap pagina(16, 16);
    pagina.fill(Qt::transparent);
    QPainter p(&pagina);
    p.setPen(QColor(0, 0, 128));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(0, 0, 128));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    for (int linha = 0; linha < 3; ++linha)
        for (int coluna = 0; coluna < 4; ++coluna) p.drawRect(3 + coluna * 3, 7 + linha * 2, 1, 1);
    return QIcon(pagina);
}

bool trocaDeJanela(Qt::FocusReason motivo)
{
    return motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
}

}  // namespace

CampoData::CampoData(QWidget* parent) : QLineEdit(parent), formato_(app::formatSettings().shortDateFormat)
{
    setInputMask(mascaraDe(formato_));
    botaoCalendario_ = addAction(iconeCalendario(), QLineEdit::TrailingPosition);
    botaoCalendario_->setObjectName(QStringLiteral("botaoCalendario"));
    botaoCalendario_->setToolTip(QStringLiteral("Calendário"));
    connect(botaoCalendario_, &QAction::triggered, this, [this] { abreCalendario(); });
}

QDate CampoData::date() const
{
    return QDate::fromString(text(), formato_);
}

void CampoData::setDate(const QDate& date)
{
    // A null date formats as an empty string, which leaves just the separators in the field.
    setText(date.toString(formato_));
    if (hasFocus()) selectAll();
}

bool CampoData::vazio() const
{
    // Under a mask text() still returns the separators when nothing is typed, so isEmpty() would
    // not do; a digit is what counts as input.
    for (const QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

void CampoData::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from another window or the calendar keeps where the user was.
    if (trocaDeJanela(event->reason())) return;
    selectAll();
    selecionandoNoClique_ = event->reason() == Qt::MouseFocusReason;
}

void CampoData::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // The click that brought the focus keeps the whole date selected.
    if (selecionandoNoClique_) selectAll();
}

void CampoData::mouseMoveEvent(QMouseEvent* event)
{
    // A small drag during the focusing click would otherwise shrink the full selection to a part
    // of the date.
    if (selecionandoNoClique_) return;
    QLineEdit::mouseMoveEvent(event);
}

void CampoData::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (selecionandoNoClique_) {
        selectAll();
        // From the next click on, the mouse places the cursor and drags as in a plain line edit.
        selecionandoNoClique_ = false;
    }
}

void CampoData::abreCalendario()
{
    if (calendario_ == nullptr) {
        calendario_ = new QCalendarWidget(this);
        calendario_->setObjectName(QStringLiteral("calendario"));
        calendario_->setWindowFlags(Qt::Popup);
        calendario_->setGridVisible(true);
        calendario_->setLocale(locale());
        connect(calendario_, &QCalendarWidget::clicked, this, [this](QDate escolhida) {
            setDate(escolhida);
            calendario_->close();
            // The popup reason makes focusInEvent return early, so the selection has to be made
            // explicitly afterwards.
            setFocus(Qt::PopupFocusReason);
            selectAll();
        });
        // Enter or a double click on a day goes through the same handler as a single click.
        connect(calendario_, &QCalendarWidget::activated, calendario_, &QCalendarWidget::clicked);
    }
    const QDate atual = date();
    calendario_->setSelectedDate(atual.isValid() ? atual : QDate::currentDate());
    calendario_->adjustSize();
    calendario_->move(mapToGlobal(QPoint(0, height())));
    calendario_->show();
    calendario_->setFocus(Qt::PopupFocusReason);
}

}  // namespace zemor::desossa
