#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace zemor::forms {

class TemporarySibling;

// One worksheet of an XlsxWorkbook. Rows are written in order (the workbook
// keeps one row in memory at a time); a cell written out of order fails.
// Every failing write throws ErroExportacao.
class XlsxSheet {
public:
    void writeText(int row, int column, const QString& text);
    void writeNumber(int row, int column, double value);
    // A date cell in the given number format ("dd/mm/yyyy"); a date outside
    // the spreadsheet's calendar (before 1900) is written as text.
    void writeDateTime(int row, int column, const QDateTime& value, const QString& numberFormat);
    void setColumnWidth(int column, double width);  // in characters

private:
    friend class XlsxWorkbook;
    XlsxSheet(class XlsxWorkbook* workbook, lxw_worksheet* sheet) : workbook_(workbook), sheet_(sheet) {}
    class XlsxWorkbook* workbook_;
    lxw_worksheet* sheet_;
};

// An xlsx file written in constant memory. Nothing appears at the path until
// save() has written the whole file under a temporary name beside it and
// renamed it into place; a workbook dropped before that leaves nothing.
class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString& path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // An empty name takes the library's default ("Sheet2" for a second sheet).
    // Names must be valid and unique (see sheetName()).
    XlsxSheet addSheet(const QString& name = {});
    void save();

    const QString& path() const { return path_; }

    // A valid sheet name close to `wanted`: forbidden characters become "_",
    // at most 31 characters, made unique among `taken` with a number.
    static QString sheetName(const QString& wanted, const QStringList& taken);

    // Default column width of a new sheet, in characters.
    static constexpr double defaultColumnWidth = 8.43;

private:
    friend class XlsxSheet;
    lxw_format* numberFormat(const QString& format);
    [[noreturn]] void fail(const QString& reason) const;

    QString path_;
    std::unique_ptr<TemporarySibling> temporary_;
    lxw_workbook* workbook_ = nullptr;
    std::map<QString, lxw_format*> formats_;
};

}  // namespace zemor::forms
