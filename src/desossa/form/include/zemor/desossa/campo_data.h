#pragma once

#include <QDate>
#include <QLineEdit>

class QAction;
class QCalendarWidget;

namespace zemor::desossa {

// A date typed straight in, digits only, over the module's short date format
// (dd/mm/aaaa): one field, one Tab stop, the separators already in place.
// Entering it selects the whole date, so typing replaces it. The calendar
// opens from the button at its right edge. An incomplete or impossible date
// reads as a null date; `vazio()` tells an empty field from a wrong one.
class CampoData : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoData(QWidget* parent = nullptr);

    QDate date() const;
    void setDate(const QDate& date);
    bool vazio() const;

    QAction* botaoCalendario() const { return botaoCalendario_; }
    // The calendar, made on its first opening (tests); null before.
    QCalendarWidget* calendario() const { return calendario_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void abreCalendario();

    QString formato_;
    QAction* botaoCalendario_;
    QCalendarWidget* calendario_ = nullptr;
    bool selecionandoNoClique_ = false;
};

}  // namespace zemor::desossa
