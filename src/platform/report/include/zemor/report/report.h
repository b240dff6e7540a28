#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "zemor/report/layout.h"
#include "zemor/report/pipeline.h"

namespace zemor::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A loaded layout with what code does to it while it prints: find bands,
// groups, elements and sub-reports by name, switch them, replace captions, read
// sums, bind pipelines and hang handlers on events. Lookups of unknown names
// throw ReportError.
class Report {
public:
    using Handler = std::function<void()>;

    Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString source;  // file the layout came from, for messages
    Paper paper;
    Section body;

    Element& element(const QString& name);
    Band& band(const QString& name);
    Group& group(const QString& name);
    Element& subReport(const QString& name);
    bool hasName(const QString& name) const;

    Decimal sumValue(const QString& name) const;

    void setPipeline(const QString& name, DataPipeline* pipeline);
    DataPipeline& pipeline(const QString& name) const;

    void onBeforeGenerate(Handler handler);
    void onBeforePrint(const QString& bandName, Handler handler);
    void onPrint(const QString& elementName, Handler handler);
    void clearHandlers();

    // For the fill.
    void fireBeforeGenerate() const;
    void fireBeforePrint(const Band& band) const;
    void firePrint(const Element& element) const;
    // Rebuilds the name index; the loader calls it once the tree is complete.
    void index();

private:
    void indexSection(Section& section);
    void indexBand(Band& band, Section& section);

    QHash<QString, Element*> elements_;
    QHash<QString, Band*> bands_;
    QHash<QString, Group*> groups_;
    QHash<QString, Section*> sections_;
    QHash<QString, DataPipeline*> pipelines_;
    std::vector<Handler> beforeGenerate_;
    QHash<const Band*, std::vector<Handler>> beforePrint_;
    QHash<const Element*, std::vector<Handler>> onPrint_;
};

}  // namespace zemor::report
