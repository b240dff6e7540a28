/*
 * Wraps libxlsxwriter so that a workbook is written to a temporary sibling and takes the target's
 * place at the end. XlsxWorkbook owns the library's workbook and the stream buffers; XlsxSheet and
 * XlsxNumberFormat are handles into it and must not be used once it is closed. Sheets are added,
 * filled from the top row down, then close finishes and checks the file, and save also commits it.
 * Library error codes become ErroExportacao through fail.
 */
#include "zemor/forms/exportacao/xlsx_workbook.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <optional>

#include "zemor/forms/exportacao/atomic_file.h"
#include "zemor/forms/exportacao/erro_exportacao.h"
#include "zip_check.h"

namespace zemor::forms {

namespace {

constexpr int maximoCaracteresNomeFolha = 31;

QString motivo(lxw_error erro)
{
    switch (erro) {
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("a planilha comporta no máximo 1.048.576 linhas e 16.384 colunas");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("um texto passa de 32.767 caracteres, o máximo de uma célula");
    // Other errors carry the library's own English text.
    default: return QString::fromUtf8(lxw_strerror(erro));
    }
}

// The library writes a sheet's rows through this stream: a larger buffer than
// the C library's page-sized one spares a system call every few rows.
constexpr std::size_t sheetStreamBuffer = 1 << 20;

// A day as the spreadsheet counts them, 1900-01-01 being 1. It takes 1900 for
// a leap year, so every date from March 1900 on is one day further.
std::optional<double> spreadsheetDay(QDate date)
{
    static const qint64 first = QDate(1900, 1, 1).toJulianDay();
    static const qint64 march1900 = QDate(1900, 3, 1).toJulianDay();
    static const qint64 last = QDate(9999, 12, 31).toJulianDay();
    const qint64 day = date.toJulianDay();
    if (!date.isValid() || day < first || day > last) return std::nullopt;
    // 1900-02-28 gives 59. 1900-03-01 is 59 days after the first, so it gives 59 + 1 + 1 = 61,
    // leaving 60 for the leap day that did not exist. Dates before 1900, after 9999 or invalid
    // have no serial.
    return double(day - first + 1 + (day >= march1900 ? 1 : 0));
}

}  // namespace

XlsxWorkbook::XlsxWorkbook(const QString& path) : path_(path), temporary_(std::make_unique<TemporarySibling>(path))
{
    const QByteArray temporaryName = temporary_->temporaryPath().toLocal8Bit();
    lxw_workbook_options options{};
    // The library keeps just the current row in memory and flushes it when a later one begins, so
    // a row already passed cannot be written again.
    options.constant_memory = LXW_TRUE;
    workbook_ = workbook_new_opt(temporaryName.constData(), &options);
    if (workbook_ == nullptr) fail(QStringLiteral("memória insuficiente"));
}

XlsxWorkbook::~XlsxWorkbook()
{
    // Still set when close() was not reached: the workbook is freed without being assembled.
    if (workbook_ != nullptr) lxw_workbook_free(workbook_);
}

void XlsxWorkbook::fail(const QString& reason) const
{
    // The message names the target, not the temporary file. Callers rely on this function not
    // returning.
    throw ErroExportacao(mensagemFalhaGravacao(path_, reason));
}

XlsxSheet XlsxWorkbook::addSheet(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    // With a null pointer the library chooses the name itself.
    const char* sheetName = name.isEmpty() ? nullptr : utf8.constData();
    if (sheetName != nullptr) {
        // Validated apart because workbook_add_worksheet returns null without saying why.
        const lxw_error erro = workbook_validate_sheet_name(workbook_, sheetName);
        if (erro != LXW_NO_ERROR) fail(QStringLiteral("nome de folha inválido \"%1\": %2").arg(name, motivo(erro)));
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook_, sheetName);
    if (sheet == nullptr) fail(QStringLiteral("não foi possível criar a folha \"%1\"").arg(name));
    // setvbuf must come before the first write to the stream, and the buffer must last until the
    // stream is closed. buffers_ holds it for that reason; the destructor's body frees the
    // workbook before the members go.
    if (sheet->optimize_tmpfile != nullptr) {
        buffers_.push_back(std::make_unique<char[]>(sheetStreamBuffer));
        std::setvbuf(sheet->optimize_tmpfile, buffers_.back().get(), _IOFBF, sheetStreamBuffer);
    }
    return XlsxSheet(this, sheet);
}

XlsxNumberFormat XlsxWorkbook::numberFormat(const QString& format)
{
    // One library format per distinct text, however often it is asked for. The workbook owns the
    // format, and the map keeps a plain pointer.
    auto found = formats_.find(format);
    if (found != formats_.end()) return XlsxNumberFormat(found->second);
    lxw_format* created = workbook_add_format(workbook_);
    if (created == nullptr) fail(QStringLiteral("memória insuficiente"));
    format_set_num_format(created, format.toUtf8().constData());
    formats_.emplace(format, created);
    return XlsxNumberFormat(created);
}

void XlsxWorkbook::save()
{
    // close() throws if the file is not whole, so the commit is not reached and the target stays
    // as it was.
    close();
    temporary_->commit();
}

void XlsxWorkbook::close()
{
    if (closed_) return;
    // No workbook and closed_ still false means an earlier close failed. Without this test a
    // second save() would pass a null pointer to the library.
    if (workbook_ == nullptr) fail(QStringLiteral("a gravação já tinha falhado"));
    // workbook_close frees the workbook whatever it returns.
    const lxw_error erro = workbook_close(workbook_);
    // Cleared before any throw, or the destructor would free the workbook a second time.
    workbook_ = nullptr;
    if (erro != LXW_NO_ERROR) fail(motivo(erro));
    // A success code is not enough: the file is also examined, and closed_ is set after both tests
    // pass.
    if (const QString defeito = defeitoDoZip(temporary_->temporaryPath()); !defeito.isEmpty())
        fail(QStringLiteral("o arquivo ficou incompleto (%1); o disco pode estar cheio").arg(defeito));
    closed_ = true;
}

QString XlsxWorkbook::sheetName(const QString& wanted, const QStringList& taken)
{
    QString base;
    // These characters are not allowed in a sheet name, nor is an apostrophe at either end.
    for (QChar c : wanted) base += QStringLiteral("[]:*?/\\").contains(c) ? u'_' : c;
    while (base.startsWith(u'\'')) base.remove(0, 1);
    while (base.endsWith(u'\'')) base.chop(1);
    if (base.isEmpty()) base = QStringLiteral("Folha");
    QString name = base.left(maximoCaracteresNomeFolha);
    // Case is ignored because a workbook refuses two names that differ by case alone.
    for (int n = 2; taken.contains(name, Qt::CaseInsensitive); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // The base is cut to make room for the suffix: " (2)" has 4 characters, so 27 of the base
        // remain and the total is 31.
        name = base.left(maximoCaracteresNomeFolha - suffix.size()) + suffix;
    }
    return name;
}

void XlsxSheet::writeText(int row, int column, const QString& text)
{
    const lxw_error erro = worksheet_write_string(sheet_, row, column, text.toUtf8().constData(), nullptr);
    if (erro != LXW_NO_ERROR) workbook_->fail(motivo(erro));
}

void XlsxSheet::writeNumber(int row, int column, double value)
{
    const lxw_error erro = worksheet_write_number(sheet_, row, column, value, nullptr);
    if (erro != LXW_NO_ERROR) workbook_->fail(motivo(erro));
}

void XlsxSheet::writeDate(int row, int column, QDate value, XlsxNumberFormat format)
{
    // A date without a serial is kept as ISO text instead of being lost.
    if (const auto day = spreadsheetDay(value))
        writeSerial(row, column, *day, format);
    else
        writeText(row, column, value.startOfDay().toString(Qt::ISODate));
}

void XlsxSheet::writeDateTime(int row, int column, const QDateTime& value, XlsxNumberFormat format)
{
    const auto day = spreadsheetDay(value.date());
    if (!day) {
        writeText(row, column, value.toString(Qt::ISODate));
        return;
    }
    // The fraction of the day as the library computes it for its own date cells.
    const QTime time = value.time();
    // 18:00 is 64800 seconds, or 0.75 of a day: on 1900-03-01 the cell receives 61.75.
    const double seconds = time.hour() * 60 * 60 + time.minute() * 60 + (time.second() + time.msec() / 1000.0);
    writeSerial(row, column, *day + seconds / (24 * 60 * 60.0), format);
}

void XlsxSheet::writeSerial(int row, int column, double serial, XlsxNumberFormat format)
{
    // To the file a date is a plain number; the format is what makes it show as a date.
    const lxw_error erro = worksheet_write_number(sheet_, row, column, serial, format.format_);
    if (erro != LXW_NO_ERROR) workbook_->fail(motivo(erro));
}

void XlsxSheet::setColumnWidth(int column, double width)
{
    // First and last column are the same, so one column changes. The width is counted in
    // characters.
    const lxw_error erro = worksheet_set_column(sheet_, column, column, width, nullptr);
    if (erro != LXW_NO_ERROR) workbook_->fail(motivo(erro));
}

}  // namespace zemor::forms
