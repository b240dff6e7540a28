#pragma once

#include <QString>

namespace zemor::forms {

// Opens a file in the desktop's program for it (xdg-open), or failing that in
// the office suite's spreadsheet (soffice --calc). Returns false when neither
// started; never throws. Waits at most about two seconds for xdg-open to say
// whether it found a program, so a desktop that opens the file in the
// foreground costs that wait and no more.
bool abreNoProgramaDePlanilhas(const QString& caminho);

}  // namespace zemor::forms
