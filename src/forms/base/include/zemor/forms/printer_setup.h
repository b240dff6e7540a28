#pragma once

#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace zemor::forms {

// A form's printer set-up: one printer and its print dialog, made on first use
// and kept for the form's life.
class PrinterSetup {
public:
    enum class PageRange { Offered, ToolkitDefault };

    PrinterSetup();
    ~PrinterSetup();

    // The dialog ("PrintDialog1"), a child of `form`.
    QPrintDialog* dialog(QWidget* form, PageRange pageRange);

private:
    std::unique_ptr<QPrinter> printer_;
    QPrintDialog* dialog_ = nullptr;
};

}  // namespace zemor::forms
