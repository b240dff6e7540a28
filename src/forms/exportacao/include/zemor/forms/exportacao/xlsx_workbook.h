#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace zemor::forms {

class TemporarySibling;

// A number format registered once with its workbook, for any number of cells
// of that workbook.
class XlsxNumberFormat {
private:
    friend class XlsxWorkbook;
    friend class XlsxSheet;
    explicit XlsxNumberFormat(lxw_format* format) : format_(format) {}
    lxw_format* format_;
};

// One worksheet of an XlsxWorkbook. Rows are written in order (the workbook
// keeps one row in memory at a time); a cell written out of order fails.
// Every failing write throws ErroExportacao.
class XlsxSheet {
public:
    void writeText(int row, int column, const QString& text);
    void writeNumber(int row, int column, double value);
    // Date cells in a date format of the workbook ("dd/mm/yyyy"); a date
    // outside the spreadsheet's calendar (years 1900 to 9999) is written as
    // ISO text.
    void writeDate(int row, int column, QDate value, XlsxNumberFormat format);
    void writeDateTime(int row, int column, const QDateTime& value, XlsxNumberFormat format);
    void setColumnWidth(int column, double width);  // in characters

    class XlsxWorkbook& workbook() const { return *workbook_; }

private:
    friend class XlsxWorkbook;
    XlsxSheet(class XlsxWorkbook* workbook, lxw_worksheet* sheet) : workbook_(workbook), sheet_(sheet) {}
    void writeSerial(int row, int column, double serial, XlsxNumberFormat format);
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

    // For a workbook that appears together with other output: close() writes
    // and checks the whole file under its temporary name, and file() then
    // commits it (see commitTogether()).
    void close();
    TemporarySibling& file() { return *temporary_; }

    // The same format text gives the same format.
    XlsxNumberFormat numberFormat(const QString& format);

    const QString& path() const { return path_; }

    // A valid sheet name close to `wanted`: forbidden characters become "_",
    // at most 31 characters, made unique among `taken` with a number.
    static QString sheetName(const QString& wanted, const QStringList& taken);

    // Default column width of a new sheet, in characters.
    static constexpr double defaultColumnWidth = 8.43;

private:
    friend class XlsxSheet;
    [[noreturn]] void fail(const QString& reason) const;

    QString path_;
    std::unique_ptr<TemporarySibling> temporary_;
    lxw_workbook* workbook_ = nullptr;
    bool closed_ = false;
    std::map<QString, lxw_format*> formats_;
    // Stream buffers of the sheets' temporary files; they outlive the files.
    std::vector<std::unique_ptr<char[]>> buffers_;
};

}  // namespace zemor::forms
