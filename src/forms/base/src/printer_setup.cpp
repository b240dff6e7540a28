/*
 * Creates a printer and its print dialog on demand and returns that same dialog while dialog_ is
 * set; form and pageRange count only in the call that creates it.
 */
#include "zemor/forms/printer_setup.h"

#include <QPrintDialog>
#include <QPrinter>

namespace zemor::forms {

PrinterSetup::PrinterSetup() = default;
PrinterSetup::~PrinterSetup() = default;

QPrintDialog* PrinterSetup::dialog(QWidget* form, PageRange pageRange)
{
    if (dialog_ == nullptr) {
        printer_ = std::make_unique<QPrinter>();
        dialog_ = new QPrintDialog(printer_.get(), form);
        dialog_->setObjectName(QStringLiteral("PrintDialog1"));
        if (pageRange == PageRange::Offered) dialog_->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return dialog_;
}

}  // namespace zemor::forms
