#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace zemor::forms {

// Every print of the module asks here for its printer: the print dialogue
// (page range enabled) by default, an answer of the tests' own when set.
// Returns false when the user cancelled.
bool choosePrinter(QPrinter& printer, QWidget* parent = nullptr);

// Replaces the print dialogue (tests); an empty function restores it.
using PrinterChooser = std::function<bool(QPrinter&, QWidget*)>;
void setPrinterChooser(PrinterChooser chooser);

}  // namespace zemor::forms
