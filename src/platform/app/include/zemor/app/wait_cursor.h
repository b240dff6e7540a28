#pragma once

namespace zemor::app {

// Shows the hour-glass while it lives; the previous cursor comes back when it
// goes out of scope, also when an exception leaves the scope.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // True while any WaitCursor is alive (tests read it).
    static bool active();

private:
    bool applied_ = false;
};

}  // namespace zemor::app
