#pragma once

#include <QDialog>

#include "zemor/forms/tool_bar.h"

namespace zemor::forms {

// The tool-bar frame every ordinary module window stands on.
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    ToolBarStrip* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar1;
    QWidget* Bevel_Panel;
    QWidget* Panel_Separator_1;

    // Derived forms place their controls here, under the tool bar.
    QWidget* clientArea() const { return clientArea_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* clientArea_;
    bool centred_ = false;
};

// Shows a form modally and releases it afterwards (queued destruction, so
// that handlers still on the stack finish first). Returns the dialog result.
int showModalAndRelease(QDialog* form);

// Places a window in the middle of its screen.
void centreOnScreen(QWidget* window);

}  // namespace zemor::forms
