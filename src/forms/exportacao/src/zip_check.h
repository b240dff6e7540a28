#pragma once

#include <QString>

namespace zemor::forms {

// Reads an xlsx (zip) file back and returns what is wrong with it, or an
// empty text when it is whole: the directory at the end points back at
// itself, every part inflates to the size the directory gives, and every XML
// part ends with the closing tag of its root element. The spreadsheet library
// does not see every failed write of its temporary files (a full disk cuts a
// sheet short and the close still succeeds), so a written workbook is checked
// before it takes its name.
QString defeitoDoZip(const QString& caminho);

}  // namespace zemor::forms
