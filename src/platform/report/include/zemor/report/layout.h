#pragma once

#include <QColor>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "zemor/report/chart.h"
#include "zemor/report/decimal.h"
#include "zemor/report/picture.h"

namespace zemor::report {

enum class Align { Left, Right, Center };

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double points = 8.0;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class ElementKind { Label, DataField, SumField, SystemVariable, CheckBox, Shape, Line, Memo, SubReport, Chart };

enum class SystemVariable { PrintDateTime, PrintDate, PageNumber, PageCount, PageNofM };

struct Section;

// One element of a band. Positions are millimetres: x from the left margin
// (or from the sub-report's left edge), y from the top of the band.
struct Element {
    QString name;
    ElementKind kind = ElementKind::Label;
    QRectF geometry;
    // The part of the box its text may use (x, from the same origin): the box
    // less what a neighbour on the same line needs. Set when the layout loads.
    double fitLeft = 0.0;
    double fitRight = 0.0;
    FontSpec font;
    Align align = Align::Left;
    QColor color = Qt::black;  // text and line colour
    QString caption;           // label and fixed memo text
    QString field;             // data field, sum field, memo from data
    std::optional<Picture> picture;
    QString dateFormat;  // dates of data fields and the print-time variable; "shortDate": the locale's, no time
    bool blankWhenZero = false;
    bool autoSize = false;  // no width: the box follows the text
    bool numeric = false;   // a label whose caption code sets to a figure: never cut
    QString resetGroup;     // sum field: group whose break restarts it; empty = one run
    SystemVariable variable = SystemVariable::PrintDateTime;
    bool checked = false;
    QColor fill;              // shape
    double lineWidth = 0.75;  // points
    bool visible = true;
    std::unique_ptr<Section> subReport;
    ChartType chartType = ChartType::Bars;        // chart
    std::shared_ptr<const ChartData> chartData;  // chart: set by code before it prints; none draws nothing

    // Filled while the report prints.
    Decimal sum;
    int resetLevel = -1;  // index of the restart group in its section, -1 = the run

    void setVisible(bool on) { visible = on; }
    void setCaption(const QString& text) { caption = text; }
    void setChecked(bool on) { checked = on; }
    void setChart(ChartData data) { chartData = std::make_shared<const ChartData>(std::move(data)); }
};

enum class BandKind { PageHeader, PageFooter, Detail, Summary, GroupHeader, GroupFooter, NoData };

struct Band {
    QString name;
    BandKind kind = BandKind::Detail;
    bool present = false;  // declared in the layout
    double height = 0.0;
    bool grows = false;
    bool visible = true;
    std::vector<Element> elements;

    void setVisible(bool on) { visible = on; }
};

struct Group {
    QString name;
    QString field;  // breaks when this column changes between rows
    bool newPage = false;
    bool keepTogether = false;
    bool repeatHeader = true;  // on continuation pages
    Band header;
    Band footer;
};

// A report body: the main report or the child report of a sub-report.
struct Section {
    QString name;
    QString pipeline;
    QStringList columns;
    Band pageHeader;            // main report only
    Band pageFooter;            // main report only
    std::vector<Group> groups;  // outermost first
    Band detail;
    Band summary;
    Band noData;                 // main report only: printed instead of the body when its source has no rows
    std::vector<Element*> sums;  // every sum field of this body, for the fill
};

struct Paper {
    QSizeF size{210.0, 297.0};  // portrait, mm
    bool landscape = false;
    QMarginsF margins{10.0, 10.0, 10.0, 10.0};

    QSizeF orientedSize() const { return landscape ? size.transposed() : size; }
    double printableWidth() const { return orientedSize().width() - margins.left() - margins.right(); }
};

}  // namespace zemor::report
