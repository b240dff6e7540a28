#pragma once

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "zemor/forms/form_keys.h"
#include "zemor/forms/global_form5.h"

class QKeyEvent;

namespace zemor::forms {

// A module window with a close button, Esc to close and Enter to move on.
// Derived forms that override a handler call the base's first.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

protected:
    virtual void B_SairClick(QObject* sender);
    // Clicks B_Sair, so Esc does whatever the button does.
    virtual void Sair1Click(QObject* sender);
    virtual void FormShow();
    // Runs once when the released form is deleted (deleteLater,
    // delete-on-close, showModalAndRelease), while it is still whole. A form
    // deleted directly with `delete` skips it: release forms instead.
    virtual void FormDestroy();
    // The form sees every key first; true consumes it.
    virtual bool FormKeyPress(QWidget* focused, QKeyEvent* event);

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FormCreate();
    bool destruido_ = false;
    KeyPreview* keyPreview_;
};

}  // namespace zemor::forms
