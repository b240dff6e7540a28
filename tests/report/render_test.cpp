/*
 * Fills the sales sample into a page model and checks what the renderers make of it. The PDF goes
 * to a temporary folder and is read back with pdftotext, pdfinfo and pdffonts, so these tools must
 * be on the path. The image test takes positions in millimetres from the same page model and looks
 * at the pixels there. The font test depends on Liberation Sans being installed.
 */
#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "samples.h"
#include "zemor/report/fonts.h"
#include "zemor/report/renderers.h"

using namespace zemor::report;
using namespace zemor::report::test;

namespace {

// A tool that does not start, runs over 30 seconds or exits with an error yields a text naming it,
// so the caller's search for expected content fails and can show the reason.
QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(Renderers, PdfEmbedsFontsAndKeepsTextExtractable)
{
    SalesSample sample;
    const PageModel model = sample.run();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vendas.pdf"));
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    writePdf(model, arquivo, QStringLiteral("Vendas"));
    // Closing flushes the buffered bytes; the tools below open the file by its path.
    arquivo.close();

    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char* expected : {"Relatório de Vendas", "Filtro: todas as regiões", "Página 1 de 4", "Página 4 de 4",
                                 "Região:", "Resumo por categoria", "360,126", "Total Geral", "2,68%"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // pdftotext ends each page with a form feed, so this counts the pages.
    EXPECT_EQ(text.count(u'\f'), 4);

    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    // A4 landscape in points: 297 mm is 841.89 and 210 mm is 595.28.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595"))))
        << info.toStdString();
    const QString fonts = runTool(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
    // The pattern matches a row whose "emb" column is "no", followed by the "sub" and "uni"
    // columns and the object number: a font that is not embedded.
    EXPECT_FALSE(fonts.contains(QRegularExpression(QStringLiteral("\\bno\\s+(yes|no)\\s+(yes|no)\\s+\\d+"))))
        << fonts.toStdString();
}

TEST(Renderers, PageImagesFollowTheZoom)
{
    SalesSample sample;
    const PageModel model = sample.run();
    const QImage full = renderPageImage(model, 0, 1.0);
    // At zoom 1.0 a page has 96 pixels per inch, so 297 mm gives about 1122.5; the tolerance takes
    // up the rounding to whole pixels.
    EXPECT_NEAR(full.width(), 297.0 / 25.4 * 96.0, 1.0);
    EXPECT_NEAR(full.height(), 210.0 / 25.4 * 96.0, 1.0);
    const QImage half = renderPageImage(model, 0, 0.5);
    EXPECT_NEAR(half.width(), full.width() / 2.0, 1.0);

    // The client shading sits where the page model puts it.
    const PageItem* shade = model.find(0, QStringLiteral("sombraCliente")).front();
    const QPointF centre = shade->rect.center() * (96.0 / 25.4);
    // Inside the shade, away from its text.
    const QColor inside = full.pixelColor(QPoint(qRound((shade->rect.left() + 1.5) * 96.0 / 25.4), qRound(centre.y())));
    EXPECT_EQ(inside.name(), QStringLiteral("#f3f3f3"));
    // The title is drawn in ink near the top right.
    const PageItem* title = model.find(0, QStringLiteral("titulo")).front();
    // Counts pixels darker than 100 of 255. QRect's bottom() and right() are the last pixels
    // inside, hence the <= in both loops.
    int dark = 0;
    const QRect titleArea = QRectF(title->rect.topLeft() * (96.0 / 25.4), title->rect.size() * (96.0 / 25.4)).toRect();
    for (int y = titleArea.top(); y <= titleArea.bottom(); ++y)
        for (int x = titleArea.left(); x <= titleArea.right(); ++x) dark += qGray(full.pixel(x, y)) < 100;
    EXPECT_GT(dark, 100);
}

TEST(Fonts, LayoutFamiliesResolveToInstalledFonts)
{
    EXPECT_EQ(QFontInfo(makeFont(FontSpec{QStringLiteral("Arial"), 8, false, false})).family(),
              QStringLiteral("Liberation Sans"));
    // QFontInfo reports the font actually matched, not the one asked for, so a family that was not
    // replaced would show its old name here.
    const QFontInfo sans(makeFont(FontSpec{QStringLiteral("MS Sans Serif"), 8, false, false}));
    EXPECT_FALSE(sans.family().isEmpty());
    EXPECT_NE(sans.family(), QStringLiteral("MS Sans Serif"));
}

}  // namespace
