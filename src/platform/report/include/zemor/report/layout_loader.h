#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "zemor/report/report.h"

namespace zemor::report {

// A layout that cannot be used; the message names the file and the element.
class LayoutError : public ReportError {
public:
    using ReportError::ReportError;
};

// Reads a layout file (a path or a ":/resource"); see README.md for the format.
std::unique_ptr<Report> loadLayout(const QString& path);
std::unique_ptr<Report> parseLayout(const QByteArray& json, const QString& sourceName);

}  // namespace zemor::report
