#pragma once

namespace zemor::host {

// A command-line tool prints only what its user needs: the toolkit's notice
// that a desktop session's runtime folder is missing (every run from a
// scheduler or a plain shell) is dropped; every other message goes on as
// before.
void silenciaAvisosDoToolkit();

}  // namespace zemor::host
