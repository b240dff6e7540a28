#pragma once

#include <QString>

#include <stdexcept>

namespace zemor::host {

// A failed step of the host: what it was doing and why it failed.
class HostError : public std::runtime_error {
public:
    // One line, whatever the reason's own shape.
    HostError(const QString& step, const QString& reason)
        : std::runtime_error((step + QStringLiteral(": ") + reason).simplified().toStdString())
    {
    }
};

// Runs one step; any exception comes back as a HostError naming the step.
template <typename Action>
auto step(const QString& what, Action&& action) -> decltype(action())
{
    try {
        return action();
    } catch (const HostError&) {
        throw;
    } catch (const std::exception& e) {
        throw HostError(what, QString::fromUtf8(e.what()));
    }
}

}  // namespace zemor::host
