#pragma once

#include <QDialog>

#include "zemor/forms/preview_report.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace zemor::widgets {
class TNumEdit;
}

namespace zemor::report {
class Report;
}

namespace zemor::forms {

class TReportViewer;

// The module's preview window: a maximised modal window that shows a report's
// pages with a tool bar to close, print, page through, jump to a page and zoom.
// The caller creates it, calls Execute and releases it afterwards.
class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Shows the report modally; returns when the window closes. The report
    // stays owned by the caller.
    void Execute(PreviewReport& Report);
    // The same for a report of the report engine (filled when first shown).
    void Execute(report::Report& Report);

    QToolBar* ToolBar1 = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Imprime = nullptr;
    QFrame* Panel4 = nullptr;
    QGroupBox* Panel2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;   // first page
    QToolButton* SpeedButton4 = nullptr;   // previous page
    widgets::TNumEdit* NumEdit1 = nullptr;  // page number
    QToolButton* SpeedButton5 = nullptr;   // next page
    QToolButton* SpeedButton6 = nullptr;   // last page
    QGroupBox* Panel3 = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;  // zoom
    TReportViewer* ppViewer1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* L_Status = nullptr;
    QMenu* PopupMenu1 = nullptr;

    // True once the report has been generated through to its devices since
    // the window was shown.
    bool executed() const { return Executed; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildToolBar();
    void buildPopupMenu();
    void FormShow();
    void AdrockComboBox1Change();
    void NumEdit1Enter();
    void NumEdit1Exit();
    bool NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void B_ImprimeClick();
    void B_SairClick();
    void goToTypedPage();
    void showPageNumber(int page);

    bool Executed = false;
};

}  // namespace zemor::forms
