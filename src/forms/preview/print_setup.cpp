/*
 * Picks the printer for a job: one process-wide chooser, held in a function-local static, answers
 * when set; otherwise a QPrintDialog lets the user set up the given printer.
 */
#include "zemor/forms/print_setup.h"

#include <QPrintDialog>
#include <QPrinter>

namespace zemor::forms {

namespace {

PrinterChooser& chooser()
{
    static PrinterChooser c;
    return c;
}

}  // namespace

void setPrinterChooser(PrinterChooser c)
{
    chooser() = std::move(c);
}

bool choosePrinter(QPrinter& printer, QWidget* parent)
{
    if (chooser()) return chooser()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace zemor::forms
