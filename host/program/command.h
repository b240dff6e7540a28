#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zemor::host {

// One sub-command of zemor-host. run gets the arguments after the command's
// name and returns the exit code; failures are thrown as std::exception.
struct Command {
    QString name;
    QString summary;
    std::function<int(const QStringList& arguments)> run;
};

// Every sub-command; the first is the default.
const std::vector<Command>& commands();

}  // namespace zemor::host
