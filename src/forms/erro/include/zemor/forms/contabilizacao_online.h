#pragma once

#include <QString>

namespace zemor::forms {

// True for a failure of the on-line accounting posting (a plain, case-sensitive test).
bool isContabilizacaoOnline(const QString& message);

// Has the server record the inconsistencies of the failed posting, lists them
// when there are any, and always has the server clear them afterwards. Errors
// propagate: one of the recording at once, one of the listing after the
// clean-up has run.
void processaInconsistenciaContabil();

}  // namespace zemor::forms
