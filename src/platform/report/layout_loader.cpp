/*
 * Turns a JSON layout into a Report tree and checks it on the way, so that a bad property ends the
 * load with a LayoutError instead of a half-read report. The work is one recursive descent: the
 * root object is read as the main section, a section reads its bands, a band its elements, and a
 * sub-report element starts a section of its own. Fonts are handed down along that path, each
 * level overriding part of what it received. A section's columns come before the elements that
 * refer to them, and the name index is built last, over the finished tree.
 */
#include "zemor/report/layout_loader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "fit_spans.h"

namespace zemor::report {

namespace {

// Holds what the recursive steps of one load share: the source name for messages and the names
// taken so far. The names are not cleared, so a Loader serves a single load; parseLayout makes a
// new one for each call.
class Loader {
public:
    explicit Loader(QString source) : source_(std::move(source)) {}

    std::unique_ptr<Report> load(const QByteArray& json);

private:
    // The loader's checks end here. Being [[noreturn]], it lets a caller go on after a failed test
    // without a return of its own. An empty `where` stands for the document as a whole, and the
    // message then names no element.
    [[noreturn]] void fail(const QString& where, const QString& problem) const
    {
        if (where.isEmpty()) throw LayoutError(QStringLiteral("Layout \"%1\": %2").arg(source_, problem));
        // The arg() overload with several strings fills the markers in one pass, so a "%2" inside
        // a file or element name stays plain text.
        throw LayoutError(QStringLiteral("Layout \"%1\", elemento \"%2\": %3").arg(source_, where, problem));
    }

    void checkKeys(const QJsonObject& o, const QStringList& allowed, const QString& where) const;
    void claimName(const QString& name, const QString& where);
    double number(const QJsonObject& o, const QString& key, double fallback, const QString& where) const;
    bool flag(const QJsonObject& o, const QString& key, bool fallback, const QString& where) const;
    QString text(const QJsonObject& o, const QString& key, const QString& where) const;
    QJsonObject object(const QJsonValue& v, const QString& what, const QString& where) const;
    QColor colour(const QString& value, const QString& where) const;

    void readPaper(const QJsonObject& o, Paper& paper);
    FontSpec readFont(const QJsonValue& v, const FontSpec& base, const QString& where) const;
    void readSection(const QJsonObject& o, Section& section, const FontSpec& font, bool main);
    void readBand(const QJsonValue& v, Band& band, BandKind kind, const Section& section, const FontSpec& font,
                  int groupLevel, const QString& defaultName);
    void readElement(const QJsonObject& o, Element& e, const Section& section, const FontSpec& font, int groupLevel,
                     const QString& where);
    void requireColumn(const Section& section, const QString& column, const QString& where) const;

    QString source_;
    // One name space for sections, groups, bands and elements, sub-reports included: a band in a
    // sub-report cannot reuse the name of a label in the main report. Case counts.
    QSet<QString> names_;
};

// An unknown key is an error, not ignored: a misspelt "heigth" stops the load instead of quietly
// leaving a band's height at 0. Keys are compared with case.
void Loader::checkKeys(const QJsonObject& o, const QStringList& allowed, const QString& where) const
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!allowed.contains(it.key())) fail(where, QStringLiteral("propriedade desconhecida \"%1\"").arg(it.key()));
}

// Sections, groups and bands claim their name before their keys are checked, so that the messages
// that follow can carry it. A duplicate is reported under the name itself, not under the parent in
// `where`.
void Loader::claimName(const QString& name, const QString& where)
{
    if (name.isEmpty()) fail(where, QStringLiteral("nome ausente"));
    if (names_.contains(name)) fail(name, QStringLiteral("nome duplicado"));
    names_.insert(name);
}

// A missing key gives the fallback, but an explicit null does not: it is a value of the wrong type
// and fails, here as in flag() and text().
double Loader::number(const QJsonObject& o, const QString& key, double fallback, const QString& where) const
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined()) return fallback;
    if (!v.isDouble()) fail(where, QStringLiteral("\"%1\" deve ser um número").arg(key));
    return v.toDouble();
}

bool Loader::flag(const QJsonObject& o, const QString& key, bool fallback, const QString& where) const
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined()) return fallback;
    if (!v.isBool()) fail(where, QStringLiteral("\"%1\" deve ser true ou false").arg(key));
    return v.toBool();
}

// A missing key and "" look the same to the caller, who has to ask contains() where the difference
// matters, or reject empty text where the property is required.
QString Loader::text(const QJsonObject& o, const QString& key, const QString& where) const
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined()) return {};
    if (!v.isString()) fail(where, QStringLiteral("\"%1\" deve ser um texto").arg(key));
    return v.toString();
}

QJsonObject Loader::object(const QJsonValue& v, const QString& what, const QString& where) const
{
    if (!v.isObject()) fail(where, QStringLiteral("\"%1\" deve ser um objeto").arg(what));
    return v.toObject();
}

// Takes the notations QColor::fromString knows, "#RRGGBB" and SVG colour names among them. Empty
// text gives an invalid colour and fails too.
QColor Loader::colour(const QString& value, const QString& where) const
{
    const QColor c = QColor::fromString(value);
    if (!c.isValid()) fail(where, QStringLiteral("cor inválida \"%1\"").arg(value));
    return c;
}

// The report is owned by the unique_ptr from the start, so a throw from any step below frees what
// was read so far.
std::unique_ptr<Report> Loader::load(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        fail({}, QStringLiteral("JSON inválido na posição %1: %2").arg(error.offset).arg(error.errorString()));
    if (!doc.isObject()) fail({}, QStringLiteral("o documento deve ser um objeto"));
    const QJsonObject root = doc.object();
    auto report = std::make_unique<Report>();
    report->source = source_;
    if (root.contains(QStringLiteral("paper")))
        readPaper(object(root.value(QStringLiteral("paper")), QStringLiteral("paper"), {}), report->paper);
    // The root object doubles as the main section, which is why readSection accepts "paper" there.
    // The default FontSpec, Arial at 8 points, is where font inheritance begins.
    readSection(root, report->body, FontSpec{}, true);
    // The index keeps pointers to elements, bands and groups inside the tree's vectors, so nothing
    // may be added to or removed from the tree after it is built.
    report->index();
    return report;
}

// The size names a base, A4 when missing, and "width" and "height" each replace one side of it.
// The sides are given as for portrait: landscape only sets a flag, and orientedSize() swaps them.
// A4 in landscape with margins of 10 is still stored as 210 x 297, and its printable width comes
// out as 297 - 10 - 10 = 277.
void Loader::readPaper(const QJsonObject& o, Paper& paper)
{
    const QString where = QStringLiteral("paper");
    checkKeys(o, {"size", "width", "height", "orientation", "margins"}, where);
    const QString size = text(o, QStringLiteral("size"), where);
    if (size.isEmpty() || size.compare(u"A4", Qt::CaseInsensitive) == 0)
        paper.size = {210.0, 297.0};
    else if (size.compare(u"Letter", Qt::CaseInsensitive) == 0)
        paper.size = {215.9, 279.4};
    else if (size.compare(u"Legal", Qt::CaseInsensitive) == 0)
        paper.size = {215.9, 355.6};
    else
        fail(where, QStringLiteral("tamanho de papel desconhecido \"%1\"").arg(size));
    paper.size.setWidth(number(o, QStringLiteral("width"), paper.size.width(), where));
    paper.size.setHeight(number(o, QStringLiteral("height"), paper.size.height(), where));
    const QString orientation = text(o, QStringLiteral("orientation"), where);
    if (orientation.isEmpty() || orientation == u"portrait")
        paper.landscape = false;
    else if (orientation == u"landscape")
        paper.landscape = true;
    else
        fail(where, QStringLiteral("orientação desconhecida \"%1\"").arg(orientation));
    // Without "margins" the Paper keeps its default of 10 mm a side. A number sets the four sides
    // alike; in an object a side left out becomes 0, not 10, so {"left": 20} prints to the edge on
    // the other three.
    const QJsonValue m = o.value(QStringLiteral("margins"));
    if (m.isDouble()) {
        const double v = m.toDouble();
        paper.margins = {v, v, v, v};
    } else if (m.isObject()) {
        const QJsonObject mo = m.toObject();
        checkKeys(mo, {"left", "top", "right", "bottom"}, where);
        paper.margins = {number(mo, QStringLiteral("left"), 0, where), number(mo, QStringLiteral("top"), 0, where),
                         number(mo, QStringLiteral("right"), 0, where), number(mo, QStringLiteral("bottom"), 0, where)};
    } else if (!m.isUndefined()) {
        fail(where, QStringLiteral("\"margins\" deve ser um número ou um objeto"));
    }
    // Checked last because it needs the final sides, orientation and margins together: margins of
    // 110 left and right fit A4 in landscape (297 - 220 = 77) but leave nothing in portrait (210 -
    // 220 = -10).
    const QSizeF s = paper.orientedSize();
    if (s.width() <= 0 || s.height() <= 0 || paper.printableWidth() <= 0 ||
        s.height() - paper.margins.top() - paper.margins.bottom() <= 0)
        fail(where, QStringLiteral("papel sem área de impressão"));
}

// Starts from the font handed down and replaces just the properties given. With a section at 10
// points bold and a band that sets "size": 8, an element without a font of its own gets 8 points
// bold.
FontSpec Loader::readFont(const QJsonValue& v, const FontSpec& base, const QString& where) const
{
    if (v.isUndefined()) return base;
    const QJsonObject o = object(v, QStringLiteral("font"), where);
    checkKeys(o, {"family", "size", "bold", "italic"}, where);
    FontSpec f = base;
    if (o.contains(QStringLiteral("family"))) f.family = text(o, QStringLiteral("family"), where);
    f.points = number(o, QStringLiteral("size"), f.points, where);
    if (f.points <= 0) fail(where, QStringLiteral("tamanho de fonte inválido"));
    f.bold = flag(o, QStringLiteral("bold"), f.bold, where);
    f.italic = flag(o, QStringLiteral("italic"), f.italic, where);
    return f;
}

// Reads the main report or, with `main` false, the child of a sub-report. A child may not have
// paper, page bands or a no-data band; these keys are then unknown and fail.
void Loader::readSection(const QJsonObject& o, Section& section, const FontSpec& inherited, bool main)
{
    QStringList keys{"name", "pipeline", "font", "groups", "detail", "summary"};
    if (main)
        keys << "paper"
             << "pageHeader"
             << "pageFooter"
             << "noData";
    const QString name = text(o, QStringLiteral("name"), {});
    claimName(name, QStringLiteral("(relatório)"));
    checkKeys(o, keys, name);
    section.name = name;
    const FontSpec font = readFont(o.value(QStringLiteral("font")), inherited, name);

    // The data source is required: object() fails when the key is missing. Its columns are read
    // before groups and bands because requireColumn checks each field against them.
    const QJsonObject pipe = object(o.value(QStringLiteral("pipeline")), QStringLiteral("pipeline"), name);
    checkKeys(pipe, {"name", "columns"}, name);
    section.pipeline = text(pipe, QStringLiteral("name"), name);
    if (section.pipeline.isEmpty()) fail(name, QStringLiteral("fonte de dados sem nome"));
    const QJsonValue columns = pipe.value(QStringLiteral("columns"));
    if (!columns.isArray()) fail(name, QStringLiteral("\"columns\" da fonte de dados deve ser uma lista"));
    for (const QJsonValue c : columns.toArray()) {
        if (!c.isString() || c.toString().isEmpty()) fail(name, QStringLiteral("coluna da fonte de dados inválida"));
        section.columns << c.toString();
    }

    if (main) {
        readBand(o.value(QStringLiteral("pageHeader")), section.pageHeader, BandKind::PageHeader, section, font, -1,
                 QString());
        readBand(o.value(QStringLiteral("pageFooter")), section.pageFooter, BandKind::PageFooter, section, font, -1,
                 QString());
    }
    const QJsonValue groups = o.value(QStringLiteral("groups"));
    if (!groups.isUndefined() && !groups.isArray()) fail(name, QStringLiteral("\"groups\" deve ser uma lista"));
    // Group names must be known before the bands, since sums name them.
    const QJsonArray groupArray = groups.toArray();
    // Sized once, so that the references taken in both loops stay valid. The position in the list
    // is the group's level, 0 being the outermost.
    section.groups.resize(static_cast<size_t>(groupArray.size()));
    for (qsizetype i = 0; i < groupArray.size(); ++i) {
        const QJsonObject g = object(groupArray[i], QStringLiteral("groups"), name);
        Group& group = section.groups[static_cast<size_t>(i)];
        group.name = text(g, QStringLiteral("name"), name);
        claimName(group.name, name);
        checkKeys(g, {"name", "field", "newPage", "keepTogether", "repeatHeader", "header", "footer"}, group.name);
        group.field = text(g, QStringLiteral("field"), group.name);
        if (group.field.isEmpty()) fail(group.name, QStringLiteral("grupo sem campo de quebra"));
        requireColumn(section, group.field, group.name);
        group.newPage = flag(g, QStringLiteral("newPage"), false, group.name);
        group.keepTogether = flag(g, QStringLiteral("keepTogether"), false, group.name);
        group.repeatHeader = flag(g, QStringLiteral("repeatHeader"), true, group.name);
    }
    // Second pass over the same list, now that each group's name is in place: a sum in an outer
    // group's footer may name an inner group. The first pass has already made sure that every
    // entry is an object.
    for (qsizetype i = 0; i < groupArray.size(); ++i) {
        const QJsonObject g = groupArray[i].toObject();
        Group& group = section.groups[static_cast<size_t>(i)];
        readBand(g.value(QStringLiteral("header")), group.header, BandKind::GroupHeader, section, font,
                 static_cast<int>(i), QString());
        readBand(g.value(QStringLiteral("footer")), group.footer, BandKind::GroupFooter, section, font,
                 static_cast<int>(i), QString());
    }
    readBand(o.value(QStringLiteral("detail")), section.detail, BandKind::Detail, section, font, -1, QString());
    readBand(o.value(QStringLiteral("summary")), section.summary, BandKind::Summary, section, font, -1, QString());
    if (main)
        readBand(o.value(QStringLiteral("noData")), section.noData, BandKind::NoData, section, font, -1, QString());
}

// The kind is set even for a band the layout leaves out, which otherwise keeps its defaults with
// `present` false. Null counts as left out here, unlike for single properties. `groupLevel` is the
// group's index for its header and footer and -1 for other bands; it is passed on for the sums.
void Loader::readBand(const QJsonValue& v, Band& band, BandKind kind, const Section& section, const FontSpec& inherited,
                      int groupLevel, const QString&)
{
    band.kind = kind;
    if (v.isUndefined() || v.isNull()) return;
    const QJsonObject o = object(v, QStringLiteral("band"), section.name);
    band.name = text(o, QStringLiteral("name"), section.name);
    claimName(band.name, section.name);
    checkKeys(o, {"name", "height", "grows", "visible", "font", "elements"}, band.name);
    band.present = true;
    band.height = number(o, QStringLiteral("height"), 0.0, band.name);
    if (band.height < 0) fail(band.name, QStringLiteral("altura negativa"));
    band.grows = flag(o, QStringLiteral("grows"), false, band.name);
    band.visible = flag(o, QStringLiteral("visible"), true, band.name);
    const FontSpec font = readFont(o.value(QStringLiteral("font")), inherited, band.name);
    const QJsonValue elements = o.value(QStringLiteral("elements"));
    if (!elements.isUndefined() && !elements.isArray())
        fail(band.name, QStringLiteral("\"elements\" deve ser uma lista"));
    const QJsonArray array = elements.toArray();
    // Sized before the loop because readElement works on a reference into the vector, even while
    // it recurses into a sub-report; growing the vector meanwhile would leave that reference
    // dangling.
    band.elements.resize(static_cast<size_t>(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        // Counted from 1: the third element of a band "Detalhe" is "Detalhe[3]". The made-up name
        // is claimed like a given one, so it cannot clash with another.
        const QString where = QStringLiteral("%1[%2]").arg(band.name).arg(i + 1);
        const QJsonObject eo = object(array[i], QStringLiteral("elements"), where);
        Element& e = band.elements[static_cast<size_t>(i)];
        e.name = text(eo, QStringLiteral("name"), where);
        if (e.name.isEmpty()) e.name = where;  // unnamed elements are still addressable in messages and dumps
        claimName(e.name, where);
        readElement(eo, e, section, font, groupLevel, e.name);
    }
    // Has to wait for the whole band, since an element's span depends on the boxes of its
    // neighbours.
    assignFitSpans(band);
}

// Ignores case, as the data sources do with field names. It looks at the columns the layout
// declares, not at a live source, so a layout can be checked before any pipeline is bound.
void Loader::requireColumn(const Section& section, const QString& column, const QString& where) const
{
    if (!section.columns.contains(column, Qt::CaseInsensitive))
        fail(where, QStringLiteral("coluna \"%1\" não existe na fonte de dados \"%2\"").arg(column, section.pipeline));
}

// Reads the properties common to all kinds first, then those a single kind needs. The list of keys
// is shared by the kinds, so a "fill" on a label is accepted and has no effect.
void Loader::readElement(const QJsonObject& o, Element& e, const Section& section, const FontSpec& inherited,
                         int groupLevel, const QString& where)
{
    static const QHash<QString, ElementKind> kinds{
        {"label", ElementKind::Label},         {"field", ElementKind::DataField},
        {"sum", ElementKind::SumField},        {"system", ElementKind::SystemVariable},
        {"checkbox", ElementKind::CheckBox},   {"shape", ElementKind::Shape},
        {"line", ElementKind::Line},           {"memo", ElementKind::Memo},
        {"subreport", ElementKind::SubReport}, {"chart", ElementKind::Chart},
    };
    checkKeys(o, {"name",       "kind",          "x",        "y",          "w",        "h",
                  "font",       "align",         "color",    "caption",    "field",    "picture",
                  "dateFormat", "blankWhenZero", "autoSize", "resetGroup", "variable", "checked",
                  "fill",       "lineWidth",     "visible",  "report",     "numeric",  "chart"},
              where);
    // Required: a missing kind arrives as empty text, which is not in the table and fails. The
    // same holds for "variable" and "chart" further down.
    const QString kind = text(o, QStringLiteral("kind"), where);
    const auto k = kinds.constFind(kind);
    if (k == kinds.cend()) fail(where, QStringLiteral("tipo desconhecido \"%1\"").arg(kind));
    e.kind = *k;
    e.geometry = QRectF(number(o, QStringLiteral("x"), 0, where), number(o, QStringLiteral("y"), 0, where),
                        number(o, QStringLiteral("w"), 0, where), number(o, QStringLiteral("h"), 0, where));
    // A line is exempt because its box gives two end points, and a negative width or height only
    // turns its direction.
    if (e.kind != ElementKind::Line && (e.geometry.width() < 0 || e.geometry.height() < 0))
        fail(where, QStringLiteral("largura ou altura negativa"));
    e.font = readFont(o.value(QStringLiteral("font")), inherited, where);
    const QString align = text(o, QStringLiteral("align"), where);
    if (align.isEmpty() || align == u"left")
        e.align = Align::Left;
    else if (align == u"right")
        e.align = Align::Right;
    else if (align == u"center")
        e.align = Align::Center;
    else
        fail(where, QStringLiteral("alinhamento desconhecido \"%1\"").arg(align));
    if (o.contains(QStringLiteral("color"))) e.color = colour(text(o, QStringLiteral("color"), where), where);
    e.caption = text(o, QStringLiteral("caption"), where);
    e.field = text(o, QStringLiteral("field"), where);
    e.dateFormat = text(o, QStringLiteral("dateFormat"), where);
    const QString picture = text(o, QStringLiteral("picture"), where);
    if (!picture.isEmpty()) {
        // Parsed while loading, so that a bad picture shows up before anything prints.
        // PictureError knows neither file nor element; fail() rethrows its text with both.
        try {
            e.picture = Picture::parse(picture);
        } catch (const PictureError& error) {
            fail(where, QString::fromStdString(error.what()));
        }
    }
    e.blankWhenZero = flag(o, QStringLiteral("blankWhenZero"), false, where);
    e.autoSize = flag(o, QStringLiteral("autoSize"), false, where);
    e.numeric = flag(o, QStringLiteral("numeric"), false, where);
    e.checked = flag(o, QStringLiteral("checked"), false, where);
    e.visible = flag(o, QStringLiteral("visible"), true, where);
    e.lineWidth = number(o, QStringLiteral("lineWidth"), 0.75, where);

    const bool needsField = e.kind == ElementKind::DataField || e.kind == ElementKind::SumField;
    if (needsField && e.field.isEmpty()) fail(where, QStringLiteral("campo ausente"));
    // Applies to any kind that names a field, so a memo or label with a misspelt column fails as
    // well, though the field is optional there.
    if (!e.field.isEmpty()) requireColumn(section, e.field, where);

    if (e.kind == ElementKind::SumField) {
        e.resetGroup = text(o, QStringLiteral("resetGroup"), where);
        // Without "resetGroup" a sum restarts with the group whose header or footer holds it, and
        // in other bands runs through the whole section (-1). With groups [Region, City], a sum in
        // City's footer gets level 1, or 0 if it names Region.
        e.resetLevel = groupLevel;
        if (!e.resetGroup.isEmpty()) {
            // -2 marks "not found", as -1 already means the whole run. Names are compared with
            // case and only within this section, so a sub-report's sum cannot restart on a group
            // of its parent.
            e.resetLevel = -2;
            for (size_t g = 0; g < section.groups.size(); ++g)
                if (section.groups[g].name == e.resetGroup) e.resetLevel = static_cast<int>(g);
            if (e.resetLevel == -2)
                fail(where,
                     QStringLiteral("grupo de reinício \"%1\" não existe em \"%2\"").arg(e.resetGroup, section.name));
        }
    }
    if (e.kind == ElementKind::SystemVariable) {
        static const QHash<QString, SystemVariable> variables{
            {"printDateTime", SystemVariable::PrintDateTime}, {"printDate", SystemVariable::PrintDate},
            {"pageNumber", SystemVariable::PageNumber},       {"pageCount", SystemVariable::PageCount},
            {"pageNofM", SystemVariable::PageNofM},
        };
        const QString variable = text(o, QStringLiteral("variable"), where);
        const auto v = variables.constFind(variable);
        if (v == variables.cend()) fail(where, QStringLiteral("variável de sistema desconhecida \"%1\"").arg(variable));
        e.variable = *v;
    }
    if (e.kind == ElementKind::Shape) {
        const QString fill = text(o, QStringLiteral("fill"), where);
        if (fill.isEmpty()) fail(where, QStringLiteral("forma sem cor de preenchimento"));
        e.fill = colour(fill, where);
    }
    // The layout settles only the box and the type; the figures are set by code through
    // setChart().
    if (e.kind == ElementKind::Chart) {
        const QString type = text(o, QStringLiteral("chart"), where);
        if (type == u"bars")
            e.chartType = ChartType::Bars;
        else if (type == u"lines")
            e.chartType = ChartType::Lines;
        else
            fail(where, QStringLiteral("gráfico desconhecido \"%1\" (bars, lines)").arg(type));
    }
    if (e.kind == ElementKind::SubReport) {
        if (!o.contains(QStringLiteral("report"))) fail(where, QStringLiteral("sub-relatório sem relatório"));
        e.subReport = std::make_unique<Section>();
        // The child gets the font of the band around it, not one set on the sub-report element. It
        // brings its own columns and groups, with levels from 0 again, but shares the set of names
        // with the rest of the layout.
        readSection(object(o.value(QStringLiteral("report")), QStringLiteral("report"), where), *e.subReport, inherited,
                    false);
    }
}

}  // namespace

// `sourceName` is used for messages and Report::source; nothing is opened under it, so a layout
// held in memory can have any label.
std::unique_ptr<Report> parseLayout(const QByteArray& json, const QString& sourceName)
{
    return Loader(sourceName).load(json);
}

// A file that cannot be opened gives the same LayoutError as bad content, so callers have one type
// to catch.
std::unique_ptr<Report> loadLayout(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("Layout \"%1\": não foi possível abrir: %2").arg(path, file.errorString()));
    return parseLayout(file.readAll(), path);
}

}  // namespace zemor::report
