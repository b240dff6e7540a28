/*
 * Turns a report and its data into pages of positioned items. Generation walks a section's rows,
 * fires the events of its bands and cuts them into blocks, going down into sub-reports on the way;
 * flow then puts the blocks on pages, first holding them in a buffer while a keep-together group
 * is open. Because a buffered block may be placed long after it was made, it carries the source
 * rows of its own moment, and a page change moves the sources to those rows and back. Page numbers
 * are filled in last, when all pages exist.
 */
#include "zemor/report/fill.h"

#include <QHash>

#include <algorithm>
#include <memory>

#include "chart_layout.h"
#include "layout_state.h"
#include "text_fit.h"
#include "text_measure.h"

namespace zemor::report {

namespace {

// Slack for comparing sums of doubles, so that a block that exactly fills the page is not sent to
// the next one by rounding.
constexpr double Epsilon = 1e-6;
const QString ShortDate = QStringLiteral("shortDate");

// A group instance: from its header to its footer.
struct GroupState {
    const Section* section;
    // Index into the section's groups; 0 is the outermost.
    int level;
    // Kept so that a header repeated on a later page starts at the same offset.
    double x;
    DataPipeline* pipeline;
};

using Cursors = std::vector<std::pair<DataPipeline*, int>>;

// A band instance, evaluated once (its events have fired), waiting for a place
// on a page. Item y positions are relative to the block's top.
struct Block {
    std::vector<PageItem> items;
    double height = 0.0;
    // A block with this flag is only a marker: place() drops it after changing the page.
    bool pageBreak = false;
    GroupState* opens = nullptr;   // the header of this group instance
    GroupState* closes = nullptr;  // the end of this group instance
    Cursors cursors;               // source rows when the block was made
};

// Good for one run: run() moves the model out, and the counters, cursors and group states are not
// reset.
class Filler {
public:
    Filler(Report& report, const FillOptions& options) : report_(report), options_(options) {}

    PageModel run();

private:
    // Generation: walks sources through bands and makes blocks.
    void runSection(Section& section, double x);
    GroupState* openGroup(Section& section, int level, double x, DataPipeline& pipeline);
    void closeGroup(Section& section, int level, double x, DataPipeline& pipeline, GroupState* state);
    void emitBand(Band& band, double x, DataPipeline* pipeline, GroupState* opens, int groupLevel = -1);
    Block makeBlock(const Band& band, const std::vector<const Element*>& elements, double top, double height, double x,
                    DataPipeline* pipeline, ItemSource source = {});
    ItemSource sourceOf(const Band& band, DataPipeline* pipeline, int groupLevel) const;
    void addItems(Block& block, const Band& band, const Element& e, double top, double x, DataPipeline* pipeline);
    void addText(Block& block, const Element& e, QRectF rect, QString text, QVariant value, bool numeric);
    void addChart(Block& block, const Element& e, const QRectF& rect);
    QString formatValue(const QVariant& value, const Element& e, bool& numeric) const;
    QString formatNumber(const Decimal& value, const Element& e) const;
    quint16 fontIndex(const FontSpec& font);
    void setRow(DataPipeline& pipeline, int row);
    int rowOf(DataPipeline* pipeline) const { return currentRows_.value(pipeline, -1); }
    void applyCursors(const Cursors& cursors);
    void checkColumns(const Section& section, const DataPipeline& pipeline) const;

    // Flow: places blocks on pages.
    void pushBlock(Block&& block);
    void place(Block&& block);
    void placeAt(Block&& block, double y);
    bool atTop() const { return y_ <= bodyTop_ + Epsilon; }
    void newPage(const Cursors& cursors);
    void startPage();
    void finishPage();
    void openKeep(GroupState* state);
    void closeKeep(GroupState* state);
    void flushBuffer();
    Block simpleBlock(Band& band, double x, DataPipeline* pipeline);
    void numberPages();

    Report& report_;
    const FillOptions& options_;
    TextMeasure measure_;
    PageModel model_;
    // Keyed by address, so the elements must not move in memory while the report is filled.
    QHash<const Element*, quint16> fontOfElement_;

    DataPipeline* main_ = nullptr;
    // A stack of the walks in progress, innermost last, with the row each has reached. Blocks copy
    // it as their cursors.
    Cursors live_;
    // Keeps a source's last row after its walk has ended, when the source is no longer in live_.
    QHash<DataPipeline*, int> currentRows_;
    QHash<DataPipeline*, qint32> currentDataSet_;  // the walk each source is in
    QHash<QString, int> runsOfPipeline_;
    // Owns the states until the fill ends, because blocks and continuing_ hold plain pointers to
    // them.
    std::vector<std::unique_ptr<GroupState>> states_;

    // Where the next block goes, measured from the top of the paper.
    double y_ = 0.0;
    // Below the page header and the repeated group headers, so a page holding only those still
    // counts as empty.
    double bodyTop_ = 0.0;
    double bodyBottom_ = 0.0;
    std::vector<GroupState*> continuing_;  // placed headers whose group has not ended
    // The rows of the last placed block that had cursors; the footer of the page being finished
    // prints with them.
    Cursors lastPlaced_;

    // Stays set until its group ends, even when the buffer overflowed before that, so that no
    // inner group starts a buffer of its own.
    GroupState* keepOwner_ = nullptr;
    bool buffering_ = false;
    std::vector<Block> buffer_;
    double bufferHeight_ = 0.0;
};

// The first page must exist before a block is placed, since placeAt() writes to the last page, and
// the last footer must be in before the pages are numbered.
PageModel Filler::run()
{
    model_.paperSize = report_.paper.orientedSize();
    model_.landscape = report_.paper.landscape;
    report_.fireBeforeGenerate();
    main_ = &report_.pipeline(report_.body.pipeline);
    checkColumns(report_.body, *main_);
    // The first page header sees the first row.
    if (main_->rowCount() > 0) setRow(*main_, 0);
    // Gives the footer a row to go by on a page that ends before a block with cursors was placed;
    // with no rows it is -1.
    lastPlaced_ = {{main_, rowOf(main_)}};
    startPage();
    runSection(report_.body, report_.paper.margins.left());
    flushBuffer();
    finishPage();
    numberPages();
    // A member is not moved implicitly on return, so without std::move the whole model would be
    // copied.
    return std::move(model_);
}

// Throws at the first missing column, before the section prints anything; case is ignored.
void Filler::checkColumns(const Section& section, const DataPipeline& pipeline) const
{
    const QStringList available = pipeline.fieldNames();
    for (const QString& c : section.columns)
        if (!available.contains(c, Qt::CaseInsensitive))
            throw ReportError(QStringLiteral("Relatório \"%1\": a fonte de dados \"%2\" não tem a coluna \"%3\"")
                                  .arg(report_.source, section.pipeline, c));
}

// Keeps the source, currentRows_ and the entries in live_ on the same row. Blocks already made
// hold copies of live_ and are not affected.
void Filler::setRow(DataPipeline& pipeline, int row)
{
    pipeline.setCurrentRow(row);
    currentRows_.insert(&pipeline, row);
    for (auto& [p, r] : live_)
        if (p == &pipeline) r = row;
}

// Leaves live_ alone, unlike setRow(), so that newPage() can visit other rows and then return to
// where generation stands.
void Filler::applyCursors(const Cursors& cursors)
{
    for (const auto& [p, r] : cursors) {
        p->setCurrentRow(r);
        currentRows_.insert(p, r);
    }
}

// Walks the source once, closing and opening groups where their keys change. It calls itself
// through emitBand() for sub-reports, whose walks are stacked on live_.
void Filler::runSection(Section& section, double x)
{
    DataPipeline& pipeline = report_.pipeline(section.pipeline);
    checkColumns(section, pipeline);
    // Each run starts from zero; a sum whose resetLevel matches no group then adds up over the
    // whole run.
    for (Element* e : section.sums) e->sum = {};
    const int rows = pipeline.rowCount();  // asked each run: the source may have been re-opened
    // An empty walk counts too, so that a source's k-th walk is its k-th opening.
    model_.dataSets.push_back({section.pipeline, runsOfPipeline_[section.pipeline]++});
    currentDataSet_.insert(&pipeline, static_cast<qint32>(model_.dataSets.size() - 1));
    if (rows <= 0) {
        // An empty sub-report prints nothing. The walk is not on live_ yet, so this return needs
        // no pop.
        if (&section == &report_.body) emitBand(section.noData, x, &pipeline, nullptr);
        return;
    }
    live_.push_back({&pipeline, 0});
    setRow(pipeline, 0);
    const int groups = static_cast<int>(section.groups.size());
    std::vector<QVariant> keys(static_cast<size_t>(groups));
    std::vector<GroupState*> states(static_cast<size_t>(groups), nullptr);
    for (int row = 0; row < rows; ++row) {
        // The outermost level whose key changed; the value `groups` means that none did. With two
        // groups, a new value in field 0 gives 0, and both groups close and reopen even if field 1
        // kept its value.
        int brk = groups;
        if (row == 0) {
            brk = 0;
        } else {
            for (int g = 0; g < groups; ++g) {
                if (pipeline.value(row, section.groups[static_cast<size_t>(g)].field) != keys[static_cast<size_t>(g)]) {
                    brk = g;
                    break;
                }
            }
        }
        if (row > 0 && brk < groups) {
            setRow(pipeline, row - 1);  // footers see the last row of their group
            // Innermost first, so that footers nest inside those of the outer groups.
            for (int g = groups - 1; g >= brk; --g) closeGroup(section, g, x, pipeline, states[static_cast<size_t>(g)]);
        }
        // Must follow the footers, which moved the source back a row, and come before the headers,
        // which print the new one.
        setRow(pipeline, row);
        if (brk < groups) {
            // A group that starts a page takes the headers of the groups that
            // start with it along.
            for (int g = brk; g < groups; ++g) {
                // One break is enough for all the groups that open on this row, hence the exit
                // from the loop. It goes ahead of the first header, and place() ignores it at the
                // top of a page.
                if (section.groups[static_cast<size_t>(g)].newPage) {
                    Block pageBreak;
                    pageBreak.pageBreak = true;
                    pageBreak.cursors = live_;
                    pushBlock(std::move(pageBreak));
                    break;
                }
            }
            for (int g = brk; g < groups; ++g) {
                keys[static_cast<size_t>(g)] = pipeline.value(row, section.groups[static_cast<size_t>(g)].field);
                states[static_cast<size_t>(g)] = openGroup(section, g, x, pipeline);
            }
        }
        // Added after the headers and before the detail band: a sum in a header does not yet count
        // this row, while one in the detail band is a running total that includes it.
        for (Element* e : section.sums) {
            const QVariant value = pipeline.value(row, e->field);
            try {
                e->sum += Decimal::fromVariant(value);
            } catch (const std::exception&) {
                throw ReportError(
                    QStringLiteral("Relatório \"%1\", elemento \"%2\": valor não numérico \"%3\" em \"%4\"")
                        .arg(report_.source, e->name, value.toString(), e->field));
            }
        }
        emitBand(section.detail, x, &pipeline, nullptr);
    }
    // The remaining footers and the summary see the last row.
    setRow(pipeline, rows - 1);
    for (int g = groups - 1; g >= 0; --g) closeGroup(section, g, x, pipeline, states[static_cast<size_t>(g)]);
    emitBand(section.summary, x, &pipeline, nullptr);
    // Blocks made from here on no longer carry this source; the enclosing walk is the top of the
    // stack again.
    live_.pop_back();
}

GroupState* Filler::openGroup(Section& section, int level, double x, DataPipeline& pipeline)
{
    // Only sums that reset at this level are cleared, and before the header prints; sums of outer
    // levels go on.
    for (Element* e : section.sums)
        if (e->resetLevel == level) e->sum = {};
    states_.push_back(std::make_unique<GroupState>(GroupState{&section, level, x, &pipeline}));
    GroupState* state = states_.back().get();
    Group& group = section.groups[static_cast<size_t>(level)];
    // Before the header is emitted, or the header would be placed at once and could be left alone
    // at the foot of a page.
    if (group.keepTogether) openKeep(state);
    // Only a repeating header hands over its state; place() then lists the group in continuing_.
    emitBand(group.header, x, &pipeline, group.repeatHeader ? state : nullptr, level);
    return state;
}

void Filler::closeGroup(Section& section, int level, double x, DataPipeline& pipeline, GroupState* state)
{
    emitBand(section.groups[static_cast<size_t>(level)].footer, x, &pipeline, nullptr, level);
    // An empty block that travels the same way as the others, so the group leaves continuing_ only
    // once its footer is placed. If the footer starts a new page, the header is still repeated
    // there.
    Block end;
    end.closes = state;
    pushBlock(std::move(end));
    // After the end marker is pushed, so that the marker is in the buffer that is now emptied.
    closeKeep(state);
}

// Fires the band's event, then pushes its parts with the sub-reports between them. A band 50 high
// with a sub-report from 20 to 30 gives a part for 0 to 20, the sub-report's own blocks, and a
// part for 30 to 50.
void Filler::emitBand(Band& band, double x, DataPipeline* pipeline, GroupState* opens, int groupLevel)
{
    if (!band.present) return;
    report_.fireBeforePrint(band);
    // Tested after the event, because a handler may change it.
    if (!band.visible) return;
    std::vector<const Element*> subs;
    for (const Element& e : band.elements)
        if (e.kind == ElementKind::SubReport && e.visible && e.subReport) subs.push_back(&e);
    std::stable_sort(subs.begin(), subs.end(),
                     [](const Element* a, const Element* b) { return a->geometry.y() < b->geometry.y(); });
    // The band is cut at its sub-reports: each part prints, then the sub-report
    // that follows it flows on from there.
    const size_t parts = subs.size() + 1;
    std::vector<std::vector<const Element*>> members(parts);
    for (const Element& e : band.elements) {
        if (e.kind == ElementKind::SubReport) continue;
        // An element belongs after every sub-report that starts at or above it: with sub-reports
        // at 20 and 60, an element at 20 goes to part 1 and one at 70 to part 2.
        size_t k = 0;
        while (k < subs.size() && subs[k]->geometry.y() <= e.geometry.y()) ++k;
        members[k].push_back(&e);
    }
    for (size_t k = 0; k < parts; ++k) {
        const double top = k == 0 ? 0.0 : subs[k - 1]->geometry.bottom();
        const double end = k < subs.size() ? subs[k]->geometry.y() : band.height;
        // Asked again after each sub-report: it moved its own source, not this one.
        Block block = makeBlock(band, members[k], top, std::max(0.0, end - top), x, pipeline,
                                sourceOf(band, pipeline, groupLevel));
        // Only the first part opens the group, so that it is listed in continuing_ once.
        if (k == 0) block.opens = opens;
        pushBlock(std::move(block));
        if (k < subs.size()) {
            report_.firePrint(*subs[k]);
            // The handler may just have hidden it. Its offset adds to the band's, so nested
            // sub-reports move further right.
            if (subs[k]->visible) runSection(*subs[k]->subReport, x + subs[k]->geometry.x());
        }
    }
}

// Makes the whole band one block without its sub-reports. Callers put it on the page with
// placeAt(), past the buffer and the page-break test, since they are themselves in the middle of a
// page change.
Block Filler::simpleBlock(Band& band, double x, DataPipeline* pipeline)
{
    std::vector<const Element*> elements;
    for (const Element& e : band.elements)
        if (e.kind != ElementKind::SubReport) elements.push_back(&e);
    // Page bands and repeated headers are no row's: they keep only their band.
    return makeBlock(band, elements, 0.0, band.height, x, pipeline, sourceOf(band, nullptr, -1));
}

// Without a source, or before its first walk, data set and row keep their defaults; a groupLevel
// of -1 means the band is not a group's.
ItemSource Filler::sourceOf(const Band& band, DataPipeline* pipeline, int groupLevel) const
{
    ItemSource source;
    source.band = band.kind;
    source.groupLevel = static_cast<qint8>(groupLevel);
    if (pipeline && currentDataSet_.contains(pipeline)) {
        source.dataSet = currentDataSet_.value(pipeline);
        source.row = rowOf(pipeline);
    }
    return source;
}

Block Filler::makeBlock(const Band& band, const std::vector<const Element*>& elements, double top, double height,
                        double x, DataPipeline* pipeline, ItemSource source)
{
    Block block;
    block.height = height;
    // A copy, because live_ will have moved on when a buffered block is placed.
    block.cursors = live_;
    for (const Element* e : elements) {
        if (!e->visible) continue;
        report_.firePrint(*e);
        // Tested a second time because the print event may hide the element; one hidden beforehand
        // fires no event.
        if (!e->visible) continue;
        addItems(block, band, *e, top, x, pipeline);
    }
    // Done at the end because one element may have made several items, such as the lines of a
    // memo.
    for (PageItem& item : block.items) item.source = source;
    return block;
}

// Equal fonts share one entry, so items refer to a font by its index in the model.
quint16 Filler::fontIndex(const FontSpec& font)
{
    for (size_t i = 0; i < model_.fonts.size(); ++i)
        if (model_.fonts[i] == font) return static_cast<quint16>(i);
    model_.fonts.push_back(font);
    return static_cast<quint16>(model_.fonts.size() - 1);
}

QString Filler::formatNumber(const Decimal& value, const Element& e) const
{
    // Comes before the picture, so a blank zero prints nothing whatever the picture says.
    if (e.blankWhenZero && value.isZero()) return {};
    return e.picture ? e.picture->format(value, options_.formats) : formatPlain(value, options_.formats);
}

// Reports through `numeric` whether the text is a number, which addText() passes on to the
// fitting. A null value gives empty text and is not numeric.
QString Filler::formatValue(const QVariant& value, const Element& e, bool& numeric) const
{
    numeric = false;
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        numeric = true;
        const double d = value.toDouble();
        if (e.blankWhenZero && d == 0.0) return {};
        return e.picture ? e.picture->format(d, options_.formats) : formatPlain(d, options_.formats);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: numeric = true; return formatNumber(Decimal::fromVariant(value), e);
    case QMetaType::QDate:
        return value.toDate().toString(
            e.dateFormat.isEmpty() || e.dateFormat == ShortDate ? options_.formats.shortDateFormat : e.dateFormat);
    case QMetaType::QDateTime:
        // Date columns often arrive as date-times: "shortDate" drops the time.
        if (e.dateFormat == ShortDate) return value.toDateTime().date().toString(options_.formats.shortDateFormat);
        return value.toDateTime().toString(
            e.dateFormat.isEmpty() ? options_.formats.shortDateFormat + QStringLiteral(" hh:mm") : e.dateFormat);
    case QMetaType::QString:
        // Text is read as a number only when the element has a picture; if it cannot be parsed,
        // the exception is dropped and the text prints as it came.
        if (e.picture) {
            // Numeric columns may arrive as text from some drivers.
            try {
                const Decimal d = Decimal::fromString(value.toString());
                numeric = true;
                return formatNumber(d, e);
            } catch (const std::exception&) {
            }
        }
        return value.toString();
    default: return value.toString();
    }
}

// A box as wide as its text, placed in `rect` by the alignment.
QRectF boxOfText(QRectF rect, Align align, double width)
{
    // For a box from 10 to 50 and a text 10 wide: right gives 40 to 50, center 25 to 35, left 10
    // to 20. setLeft() keeps the right edge in place.
    if (align == Align::Right)
        rect.setLeft(rect.right() - width);
    else if (align == Align::Center)
        rect = QRectF(rect.center().x() - width / 2, rect.y(), width, rect.height());
    else
        rect.setWidth(width);
    return rect;
}

// Adds exactly one item, which callers rely on when they complete it through items.back(). Settles
// the box first, then fits the text to the room in it, then picks the font.
void Filler::addText(Block& block, const Element& e, QRectF rect, QString text, QVariant value, bool numeric)
{
    if (rect.height() <= 0) rect.setHeight(measure_.lineHeight(e.font));
    FontSpec font = e.font;
    bool fitted = false;
    if (rect.width() <= 0) {
        rect = boxOfText(rect, e.align, measure_.width(e.font, text));  // no box: it follows the text
    } else {
        double room = rect.width();
        // An empty span is ignored and the whole box is used.
        if (e.fitRight > e.fitLeft) {
            // The text starts where its alignment puts it, inside the part of
            // the box its neighbours leave it.
            const double left = rect.left() + e.fitLeft - e.geometry.left();
            const double right = rect.right() + e.fitRight - e.geometry.right();
            switch (e.align) {
            case Align::Left:
                rect.setLeft(left);
                room = right - left;
                break;
            case Align::Right:
                rect.setRight(right);
                room = right - left;
                break;
            // The text stays centered on its full box, so the narrower side counts twice: a box
            // from 0 to 100 with a span from 0 to 70 leaves 2 * min(50, 20) = 40.
            case Align::Center: room = 2.0 * std::min(rect.center().x() - left, right - rect.center().x()); break;
            }
        }
        if (!text.isEmpty()) {
            FittedText f = fitText(measure_, e.font, text, room, numeric || e.numeric, options_.minimumFontPoints);
            fitted = f.shrunk;
            font = f.font;
            text = std::move(f.text);
            // Measured again with the fitted font and text, which may be narrower than the
            // original.
            if (e.autoSize) rect = boxOfText(rect, e.align, measure_.width(font, text));
        }
    }
    PageItem item;
    item.kind = ItemKind::Text;
    item.align = e.align;
    // A shrunk font belongs to this text alone and must not enter the element's cache, or later
    // rows would print small too.
    if (fitted) {
        item.font = fontIndex(font);
        item.fitted = true;
    } else {
        item.font = fontOfElement_.contains(&e) ? fontOfElement_.value(&e) : fontIndex(e.font);
        fontOfElement_.insert(&e, item.font);
    }
    item.color = e.color.rgba();
    item.rect = rect;
    item.name = e.name;
    item.text = std::move(text);
    item.value = std::move(value);
    block.items.push_back(std::move(item));
}

void Filler::addItems(Block& block, const Band& band, const Element& e, double top, double x, DataPipeline* pipeline)
{
    // `top` is where this part of the band starts; an element that begins above it is moved to the
    // part's top edge.
    const QRectF rect(x + e.geometry.x(), std::max(0.0, e.geometry.y() - top), e.geometry.width(), e.geometry.height());
    switch (e.kind) {
    case ElementKind::Label: addText(block, e, rect, e.caption, {}, e.numeric); break;
    case ElementKind::DataField: {
        const int row = rowOf(pipeline);
        // Row -1 means the source has no current row, and the field prints empty.
        const QVariant value = row >= 0 ? pipeline->value(row, e.field) : QVariant();
        bool numeric = false;
        const QString text = formatValue(value, e, numeric);
        addText(block, e, rect, text, value, numeric);
        block.items.back().field = e.field;
        break;
    }
    case ElementKind::SumField:
        // The text is formatted from the exact decimal; the stored value is a double.
        addText(block, e, rect, formatNumber(e.sum, e), e.sum.toDouble(), true);
        block.items.back().field = e.field;
        break;
    case ElementKind::SystemVariable: {
        QString text;
        quint8 variable = NoVariable;
        switch (e.variable) {
        case SystemVariable::PrintDateTime:
            text = options_.printTime.toString(e.dateFormat.isEmpty() ? options_.printDateTimeFormat : e.dateFormat);
            break;
        case SystemVariable::PrintDate:
            text = options_.printTime.date().toString(e.dateFormat.isEmpty() ? options_.formats.shortDateFormat
                                                                             : e.dateFormat);
            break;
        // Page variables leave the text empty and mark the item, because the page count is not
        // known until the last page is done.
        case SystemVariable::PageNumber: variable = PageNumberVariable; break;
        case SystemVariable::PageCount: variable = PageCountVariable; break;
        case SystemVariable::PageNofM: variable = PageNofMVariable; break;
        }
        addText(block, e, rect, text, {}, variable != NoVariable);
        block.items.back().pageVariable = variable;
        break;
    }
    case ElementKind::CheckBox: {
        PageItem item;
        item.kind = ItemKind::CheckBox;
        item.checked = e.checked;
        item.color = e.color.rgba();
        item.rect = rect;
        item.name = e.name;
        item.value = e.checked;
        block.items.push_back(std::move(item));
        break;
    }
    case ElementKind::Shape: {
        PageItem item;
        item.kind = ItemKind::Rect;
        item.color = e.fill.rgba();
        item.rect = rect;
        item.name = e.name;
        block.items.push_back(std::move(item));
        break;
    }
    case ElementKind::Line: {
        PageItem item;
        item.kind = ItemKind::Line;
        item.color = e.color.rgba();
        item.lineWidth = static_cast<float>(e.lineWidth);
        item.rect = rect;
        item.name = e.name;
        block.items.push_back(std::move(item));
        break;
    }
    case ElementKind::Memo: {
        QString text = e.caption;
        if (!e.field.isEmpty()) {
            const int row = rowOf(pipeline);
            text = row >= 0 ? pipeline->value(row, e.field).toString() : QString();
        }
        const double lineHeight = measure_.lineHeight(e.font);
        QStringList lines = measure_.wrap(e.font, text, rect.width());
        if (!band.grows) {
            // At least one line prints, however low the box. A height of 10 with lines of 4 keeps
            // 2; the slack saves a last line that fits exactly.
            const auto fit = std::max<qsizetype>(1, static_cast<qsizetype>((rect.height() + Epsilon) / lineHeight));
            if (lines.size() > fit) lines = lines.mid(0, fit);
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QRectF line(rect.x(), rect.y() + static_cast<double>(i) * lineHeight, rect.width(), lineHeight);
            // The whole text is the value of the first line only, so that it is not repeated for
            // each line.
            addText(block, e, line, lines[i], i == 0 ? QVariant(text) : QVariant(), false);
        }
        if (band.grows) {
            // Keeps the space that was under the memo: in a block 20 high, a memo from 5 to 10
            // with four lines of 5 needs 25, plus the 10 below it, so the block becomes 35 high.
            const double needed = rect.y() + static_cast<double>(lines.size()) * lineHeight;
            const double below = std::max(0.0, block.height - rect.bottom());
            block.height = std::max(block.height, needed + below);
        }
        break;
    }
    // Both callers of makeBlock() leave sub-reports out; emitBand() runs them between the parts.
    case ElementKind::SubReport: break;
    case ElementKind::Chart: addChart(block, e, rect); break;
    }
}

void Filler::addChart(Block& block, const Element& e, const QRectF& rect)
{
    if (!e.chartData) return;
    // Lets the layout measure in the element's font at sizes and weights of its own choice.
    const auto width = [&](const QString& text, double points, bool bold) {
        FontSpec font = e.font;
        font.points = points;
        font.bold = bold;
        return measure_.width(font, text);
    };
    for (ChartMark& m : layoutChart(*e.chartData, e.chartType, rect.size(), options_.formats, width)) {
        PageItem item;
        item.kind = m.kind;
        item.align = m.align;
        item.color = m.color;
        item.lineWidth = m.lineWidth;
        // Marks are laid out from the chart's own corner.
        item.rect = m.rect.translated(rect.topLeft());
        item.name = e.name + u'.' + m.role;
        item.text = std::move(m.text);
        item.value = std::move(m.value);
        if (m.kind == ItemKind::Text) {
            FontSpec font = e.font;
            font.points = m.points;
            font.bold = m.bold;
            // As every text of the report: too wide for its box, smaller, then
            // cut -- a chart of many categories must not run their names together.
            FittedText f = fitText(measure_, font, item.text, item.rect.width(), m.role == u"eixo",
                                   options_.minimumFontPoints);
            item.text = std::move(f.text);
            item.font = fontIndex(f.font);
            item.fitted = f.shrunk;
        }
        block.items.push_back(std::move(item));
    }
}

// --- flow -----------------------------------------------------------------

void Filler::pushBlock(Block&& block)
{
    if (!buffering_) {
        place(std::move(block));
        return;
    }
    // Read before the block is moved into the buffer.
    const bool pageBreak = block.pageBreak;
    bufferHeight_ += block.height;
    buffer_.push_back(std::move(block));
    // A group that cannot stay on one page flows like any other.
    if (pageBreak || bufferHeight_ > bodyBottom_ - bodyTop_ + Epsilon) {
        // Off before the flush, while keepOwner_ stays set: the rest of the group then goes
        // straight to place(). With a body 200 high, 150 buffered plus a block of 60 ends the
        // buffering.
        buffering_ = false;
        flushBuffer();
    }
}

void Filler::openKeep(GroupState* state)
{
    if (keepOwner_) return;  // an enclosing group already holds its bands together
    keepOwner_ = state;
    buffering_ = true;
    bufferHeight_ = 0.0;
}

void Filler::closeKeep(GroupState* state)
{
    // An inner group that did not get the buffer must not empty it.
    if (keepOwner_ != state) return;
    keepOwner_ = nullptr;
    if (!buffering_) return;
    buffering_ = false;
    // With the body ending at 280 and y_ at 250, a group 40 high moves to a new page. The page
    // header sees the rows of the group's first block.
    if (!buffer_.empty() && !atTop() && y_ + bufferHeight_ > bodyBottom_ + Epsilon) newPage(buffer_.front().cursors);
    flushBuffer();
}

void Filler::flushBuffer()
{
    std::vector<Block> blocks = std::move(buffer_);
    buffer_.clear();
    bufferHeight_ = 0.0;
    for (Block& b : blocks) place(std::move(b));
}

void Filler::place(Block&& block)
{
    if (block.pageBreak) {
        // No new page at the top of one, which would leave an empty page behind.
        if (!atTop()) newPage(block.cursors);
        return;
    }
    // A block taller than the body is placed at the top of a page as it is, since another page
    // would give it no more room. Blocks without height never change the page.
    if (block.height > 0 && y_ + block.height > bodyBottom_ + Epsilon && !atTop()) newPage(block.cursors);
    GroupState* opens = block.opens;
    GroupState* closes = block.closes;
    // Must follow newPage(), which still needs the previous block's rows for the old page's
    // footer.
    if (!block.cursors.empty()) lastPlaced_ = block.cursors;
    placeAt(std::move(block), y_);
    // After placing, so that a header that itself starts a page is not also repeated above itself.
    if (opens) continuing_.push_back(opens);
    if (closes) std::erase(continuing_, closes);
}

void Filler::placeAt(Block&& block, double y)
{
    auto& items = model_.pages.back().items;
    for (PageItem& item : block.items) {
        item.rect.translate(0.0, y);
        items.push_back(std::move(item));
    }
    y_ = y + block.height;
}

// The old footer prints with the rows of the last block placed and the new headers with those of
// the block to come: if rows 9 and 10 fall on either side, the footer sees 9 and the header 10.
// Then the sources return to where generation stands, which may be further on when a buffer is
// being emptied.
void Filler::newPage(const Cursors& cursors)
{
    applyCursors(lastPlaced_);
    finishPage();
    applyCursors(cursors);
    startPage();
    applyCursors(live_);
}

void Filler::startPage()
{
    model_.pages.emplace_back();
    const Paper& paper = report_.paper;
    Section& body = report_.body;
    y_ = paper.margins.top();
    bodyBottom_ = paper.orientedSize().height() - paper.margins.bottom();
    // The footer's room is set aside now, although it prints only in finishPage().
    if (body.pageFooter.present && body.pageFooter.visible) bodyBottom_ -= body.pageFooter.height;
    if (body.pageHeader.present) {
        report_.fireBeforePrint(body.pageHeader);
        if (body.pageHeader.visible) placeAt(simpleBlock(body.pageHeader, paper.margins.left(), main_), y_);
    }
    // Headers of groups that go on from the last page, outermost first.
    for (GroupState* state : continuing_) {
        // The event needs a band it can change; openGroup() was given the section as non-const, so
        // the cast is valid.
        Band& header = const_cast<Section*>(state->section)->groups[static_cast<size_t>(state->level)].header;
        report_.fireBeforePrint(header);
        if (header.visible) placeAt(simpleBlock(header, state->x, state->pipeline), y_);
    }
    // Taken last, so that atTop() holds just below the headers.
    bodyTop_ = y_;
}

void Filler::finishPage()
{
    Band& footer = report_.body.pageFooter;
    if (!footer.present) return;
    report_.fireBeforePrint(footer);
    if (!footer.visible) return;
    Block block = simpleBlock(footer, report_.paper.margins.left(), main_);
    // Placed from the bottom margin upwards, using the block's height in case a memo made it grow.
    const double y = report_.paper.orientedSize().height() - report_.paper.margins.bottom() - block.height;
    const double saved = y_;
    placeAt(std::move(block), y);
    // placeAt() moved y_ to the end of the footer; the body's position is put back.
    y_ = saved;
}

void Filler::numberPages()
{
    // Qualified because the member of the same name hides the free function.
    report::numberPages(model_, options_.pageNofMFormat);
}

}  // namespace

// Throws ReportError when a section's column is missing or a summed value is not a number.
PageModel fill(Report& report, const FillOptions& options)
{
    const LayoutState clean(report.body);  // put back also when a handler throws
    return Filler(report, options).run();
}

}  // namespace zemor::report
