#pragma once

namespace zemor::test {

// Defaults that every test binary needs before Qt starts: a non-UTC local zone
// (dates must survive a real offset) and the offscreen platform. Values already
// in the environment win.
void prepareTestEnvironment();

// The module's number and date formats as a Brazilian workstation has them
// (comma decimal, dot thousands, dd/mm/yyyy), whatever the machine's locale.
void pinBrazilianFormats();

}  // namespace zemor::test
