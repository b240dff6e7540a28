#pragma once

namespace zemor::test {

// Defaults that every test binary needs before Qt starts: a non-UTC local zone
// (dates must survive a real offset) and the offscreen platform. Values already
// in the environment win.
void prepareTestEnvironment();

}  // namespace zemor::test
