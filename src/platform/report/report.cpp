/*
 * Finds a report's parts by name and runs the handlers bound to them. index() walks the section
 * tree from body and fills name tables with pointers into that tree, so it has to run before the
 * lookups and again after the tree changes. Handlers are keyed by the address of a band or
 * element, so registering one needs an indexed name, while firing needs only the object. The
 * lookups that return a reference throw ReportError for a missing name.
 */
#include "zemor/report/report.h"

namespace zemor::report {

namespace {
template <typename T>
T& find(const QHash<QString, T*>& map, const QString& name, const char* what)
{
    // value() gives null for an unknown name, so one test covers a missing entry and a null one.
    T* p = map.value(name);
    if (!p) throw ReportError(QStringLiteral("Relatório: %1 \"%2\" não existe").arg(QLatin1String(what), name));
    return *p;
}
}  // namespace

Element& Report::element(const QString& name)
{
    return find(elements_, name, "elemento");
}

Band& Report::band(const QString& name)
{
    return find(bands_, name, "banda");
}

Group& Report::group(const QString& name)
{
    return find(groups_, name, "grupo");
}

Element& Report::subReport(const QString& name)
{
    // element() has already thrown for an unknown name, which leaves only the kind to check.
    Element& e = element(name);
    if (e.kind != ElementKind::SubReport)
        throw ReportError(QStringLiteral("Relatório: \"%1\" não é um sub-relatório").arg(name));
    return e;
}

bool Report::hasName(const QString& name) const
{
    return elements_.contains(name) || bands_.contains(name) || groups_.contains(name) || sections_.contains(name);
}

Decimal Report::sumValue(const QString& name) const
{
    const Element& e = find(elements_, name, "elemento");
    if (e.kind != ElementKind::SumField)
        throw ReportError(QStringLiteral("Relatório: \"%1\" não é um campo de soma").arg(name));
    return e.sum;
}

void Report::setPipeline(const QString& name, DataPipeline* pipeline)
{
    pipelines_.insert(name, pipeline);
}

DataPipeline& Report::pipeline(const QString& name) const
{
    DataPipeline* p = pipelines_.value(name);
    if (!p)
        throw ReportError(QStringLiteral("Relatório \"%1\": fonte de dados \"%2\" não associada").arg(source, name));
    return *p;
}

void Report::onBeforeGenerate(Handler handler)
{
    beforeGenerate_.push_back(std::move(handler));
}

void Report::onBeforePrint(const QString& bandName, Handler handler)
{
    // band() throws before operator[] runs, so an unknown name leaves no empty entry behind.
    beforePrint_[&band(bandName)].push_back(std::move(handler));
}

void Report::onPrint(const QString& elementName, Handler handler)
{
    onPrint_[&element(elementName)].push_back(std::move(handler));
}

void Report::clearHandlers()
{
    beforeGenerate_.clear();
    beforePrint_.clear();
    onPrint_.clear();
}

void Report::fireBeforeGenerate() const
{
    for (const auto& h : beforeGenerate_) h();
}

void Report::fireBeforePrint(const Band& band) const
{
    const auto it = beforePrint_.constFind(&band);
    if (it != beforePrint_.cend())
        for (const auto& h : *it) h();
}

void Report::firePrint(const Element& element) const
{
    const auto it = onPrint_.constFind(&element);
    if (it != onPrint_.cend())
        for (const auto& h : *it) h();
}

void Report::index()
{
    // indexSection() only adds entries, so names that have left the tree would otherwise keep
    // stale pointers.
    elements_.clear();
    bands_.clear();
    groups_.clear();
    sections_.clear();
    indexSection(body);
}

void Report::indexSection(Section& section)
{
    sections_.insert(section.name, &section);
    // The list lives in the section itself, so a second index() would list each sum field twice
    // without this.
    section.sums.clear();
    indexBand(section.pageHeader, section);
    indexBand(section.pageFooter, section);
    for (auto& g : section.groups) {
        groups_.insert(g.name, &g);
        indexBand(g.header, section);
        indexBand(g.footer, section);
    }
    indexBand(section.detail, section);
    indexBand(section.summary, section);
    indexBand(section.noData, section);
}

void Report::indexBand(Band& band, Section& section)
{
    // An absent band is skipped whole, including the sub-reports among its elements.
    if (!band.present) return;
    bands_.insert(band.name, &band);
    for (auto& e : band.elements) {
        elements_.insert(e.name, &e);
        // A sum belongs to the section whose band holds it; fields inside a sub-report go to that
        // sub-report's own list.
        if (e.kind == ElementKind::SumField) section.sums.push_back(&e);
        if (e.subReport) indexSection(*e.subReport);
    }
}

}  // namespace zemor::report
