#pragma once

#include <exception>

namespace zemor::app {

// Ends an action quietly: the application object drops it without a message.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

}  // namespace zemor::app
