/*
 * Measures, cuts and wraps text in millimetres, using font metrics taken on a one-pixel image set
 * to 1200 dpi. measures() keeps one cache entry per font, holding its metrics and the widths
 * already measured. The other methods reach the metrics through it, and wrap() is built on width()
 * and cut().
 */
#include "text_measure.h"

#include "zemor/report/fonts.h"

namespace zemor::report {

namespace {
constexpr double Dpi = 1200.0;
constexpr double MmPerPixel = 25.4 / Dpi;
}  // namespace

TextMeasure::TextMeasure() : device_(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = qRound(Dpi / 0.0254);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

TextMeasure::FontMeasures& TextMeasure::measures(const FontSpec& font)
{
    for (FontMeasures& m : cache_)
        if (m.font == font) return m;
    // Adding a font may move the entries, so a reference from an earlier call holds only until the
    // next new font. The metrics objects stay where they are.
    cache_.push_back({font, std::make_unique<QFontMetricsF>(makeFont(font), &device_), {}});
    return cache_.back();
}

QFontMetricsF& TextMeasure::metrics(const FontSpec& font)
{
    return *measures(font).metrics;
}

double TextMeasure::width(const FontSpec& font, const QString& text)
{
    FontMeasures& m = measures(font);
    const auto known = m.widths.constFind(text);
    if (known != m.widths.constEnd()) return *known;
    const double measured = m.metrics->horizontalAdvance(text) * MmPerPixel;
    m.widths.insert(text, measured);
    return measured;
}

double TextMeasure::lineHeight(const FontSpec& font)
{
    return metrics(font).lineSpacing() * MmPerPixel;
}

QString TextMeasure::cut(const FontSpec& font, const QString& text, double widthMm)
{
    QFontMetricsF& m = metrics(font);
    const double limit = widthMm / MmPerPixel + 0.01;
    if (m.horizontalAdvance(text) <= limit) return text;
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {  // longest fitting prefix
        // Rounding up makes the search end: with lo 3 and hi 4, mid is 4, and either branch closes
        // the gap.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (m.horizontalAdvance(text.left(mid)) <= limit)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}

QStringList TextMeasure::wrap(const FontSpec& font, const QString& text, double widthMm)
{
    QStringList lines;
    const QStringList paragraphs = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& paragraph : paragraphs) {
        QString line;
        const QStringList words = paragraph.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            // An empty paragraph still yields a line, so blank lines survive and an empty text
            // wraps to one empty line.
            lines << QString();
            continue;
        }
        for (QString word : words) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (width(font, candidate) <= widthMm + 0.01) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            // A word wider than the line is split where it must be.
            while (width(font, word) > widthMm + 0.01) {
                QString head = cut(font, word, widthMm);
                // When a positive width is too narrow for even one character, one is taken anyway,
                // so the word keeps getting shorter.
                if (head.isEmpty()) head = word.left(1);
                lines << head;
                word.remove(0, head.size());
            }
            // The rest of a split word starts the next line, where following words may join it.
            line = word;
        }
        if (!line.isEmpty()) lines << line;
    }
    return lines;
}

}  // namespace zemor::report
