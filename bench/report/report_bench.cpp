// Fill + PDF of a ~200-page report and one page image at 100 %.
// Targets: fill plus PDF under 1.5 s, page model under 100 MB, a page image
// under 100 ms. Run: report_bench [rows]
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <malloc.h>

#include <cstdio>
#include <ctime>

#include "zemor/report/fill.h"
#include "zemor/report/layout_loader.h"
#include "zemor/report/pipeline.h"
#include "zemor/report/renderers.h"

using namespace zemor::report;

namespace {

// Lays out generated rows with the JSON layout below, then writes the pages to a PDF and draws
// some as images, timing each phase by wall clock and CPU. The phases depend on each other in
// order: fill produces the page model, and both renderers read that same model. Heap use is
// sampled around the fill alone, so the memory figure is the model's growth. A small fill and
// image come first, so that loading fonts falls outside the measurements. Targets only change the
// printed words, not the exit status.
const char* kLayout = R"({
  "name": "bench",
  "paper": {"size": "A4", "orientation": "portrait", "margins": 10},
  "font": {"family": "Arial", "size": 7},
  "pipeline": {"name": "P", "columns": ["FAMILIA", "GRUPO", "CODIGO", "PRODUTO", "CAIXAS", "PECAS", "PESO", "RENDIMENTO"]},
  "pageHeader": {"name": "cab", "height": 12, "elements": [
    {"name": "titulo", "kind": "label", "caption": "Rendimento", "x": 100, "y": 0, "w": 90, "h": 6, "align": "right", "font": {"size": 14, "bold": true}},
    {"name": "emissao", "kind": "system", "variable": "printDateTime", "x": 0, "y": 6, "w": 40, "h": 4},
    {"name": "l1", "kind": "line", "x": 0, "y": 11, "w": 190, "h": 0}]},
  "pageFooter": {"name": "rod", "height": 5, "elements": [
    {"name": "l2", "kind": "line", "x": 0, "y": 0, "w": 190, "h": 0},
    {"name": "pagina", "kind": "system", "variable": "pageNofM", "x": 150, "y": 1, "w": 40, "h": 4, "align": "right"}]},
  "groups": [
    {"name": "gFamilia", "field": "FAMILIA", "header": {"name": "cabFamilia", "height": 5, "elements": [
      {"name": "familia", "kind": "field", "field": "FAMILIA", "x": 0, "y": 0, "w": 80, "h": 4, "font": {"bold": true}}]},
     "footer": {"name": "rodFamilia", "height": 5, "elements": [
      {"name": "sFamPeso", "kind": "sum", "field": "PESO", "picture": "#,0.000;-#,0.000", "x": 120, "y": 0, "w": 25, "h": 4, "align": "right"}]}},
    {"name": "gGrupo", "field": "GRUPO", "footer": {"name": "rodGrupo", "height": 4, "elements": [
      {"name": "fundo", "kind": "shape", "fill": "#F3F3F3", "x": 0, "y": 0, "w": 190, "h": 3.5},
      {"name": "sCaixas", "kind": "sum", "field": "CAIXAS", "picture": "#.###.###,#;-#.###.###,#", "x": 80, "y": 0, "w": 15, "h": 3.5, "align": "right"},
      {"name": "sPecas", "kind": "sum", "field": "PECAS", "picture": "0,;-0,", "x": 97, "y": 0, "w": 15, "h": 3.5, "align": "right"},
      {"name": "sPeso", "kind": "sum", "field": "PESO", "picture": "#,0.000;-#,0.000", "x": 120, "y": 0, "w": 25, "h": 3.5, "align": "right"}]}}
  ],
  "detail": {"name": "det", "height": 3.5, "elements": [
    {"name": "codigo", "kind": "field", "field": "CODIGO", "x": 0, "y": 0, "w": 12, "h": 3.5, "align": "right"},
    {"name": "produto", "kind": "field", "field": "PRODUTO", "x": 14, "y": 0, "w": 60, "h": 3.5},
    {"name": "caixas", "kind": "field", "field": "CAIXAS", "picture": "#.###.###,#;-#.###.###,#", "x": 80, "y": 0, "w": 15, "h": 3.5, "align": "right"},
    {"name": "pecas", "kind": "field", "field": "PECAS", "picture": "0,;-0,", "x": 97, "y": 0, "w": 15, "h": 3.5, "align": "right"},
    {"name": "peso", "kind": "field", "field": "PESO", "picture": "#,0.000;-#,0.000", "x": 120, "y": 0, "w": 25, "h": 3.5, "align": "right"},
    {"name": "rend", "kind": "field", "field": "RENDIMENTO", "picture": "0.000 %", "x": 150, "y": 0, "w": 20, "h": 3.5, "align": "right"},
    {"name": "grupo", "kind": "field", "field": "GRUPO", "x": 172, "y": 0, "w": 18, "h": 3.5}]},
  "summary": {"name": "res", "height": 6, "elements": [
    {"name": "sTotal", "kind": "sum", "field": "PESO", "picture": "###,###,###,##0.000", "x": 120, "y": 0, "w": 25, "h": 4, "align": "right"}]}
})";

size_t heapInUse()
{
    // glibc's count of bytes handed out and not yet freed. One reading means little by itself;
    // main uses the difference of two.
    return mallinfo2().uordblks;
}

// CPU time of this process: on a machine shared with other builds the wall
// clock measures the neighbours as much as the engine.
double cpuMs()
{
    // This clock adds up the CPU time of all threads in the process. 3 s and 250,000,000 ns give
    // 3250 ms.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The default makes 34 families and 680 groups. Details take 13600 x 3.5 = 47600 mm, group
    // footers 2720 and family bands 340. An A4 page keeps 297 - 20 - 12 - 5 = 260 mm for them,
    // which comes to about 195 pages.
    const int rows = argc > 1 ? atoi(argv[1]) : 13600;

    MemoryPipeline source({"FAMILIA", "GRUPO", "CODIGO", "PRODUTO", "CAIXAS", "PECAS", "PESO", "RENDIMENTO"});
    // Values follow the order of the field names above. Family and group only grow with i, so
    // equal keys stay together and the group bands break once per key; 400 is a multiple of 20, so
    // no group spans two families. The weight runs from 1.000 to 250.999: i = 1 gives (1000 +
    // 7919) / 1000 = 8.919.
    for (int i = 0; i < rows; ++i)
        source.addRow({QStringLiteral("Família %1").arg(i / 400), i / 20, 1000 + i,
                       QStringLiteral("Produto de teste %1").arg(i), i % 17, i % 113,
                       (1000 + (i * 7919) % 250000) / 1000.0, (i % 1000) / 10.0});
    auto report = parseLayout(kLayout, QStringLiteral("bench"));
    // The name must match the pipeline named in the layout. The report is given a pointer, so
    // source has to outlive the fills.
    report->setPipeline(QStringLiteral("P"), &source);
    FillOptions options;
    options.formats = zemor::numbers::FormatSettings::brazilian();

    // Warm the font cache once, as a running program would have it.
    {
        // Takes its columns from source, so the layout finds the same fields in the one-row
        // pipeline.
        MemoryPipeline small(source.fieldNames());
        small.addRow({QStringLiteral("x"), 0, 1, QStringLiteral("x"), 1, 1, 1.0, 1.0});
        report->setPipeline(QStringLiteral("P"), &small);
        renderPageImage(fill(*report, options), 0, 1.0);
        // Must happen before small goes out of scope, or the report would be left pointing at a
        // destroyed pipeline.
        report->setPipeline(QStringLiteral("P"), &source);
    }

    // Sampled after the warm-up, so what that run left cached is not charged to the page model.
    const size_t heapBefore = heapInUse();
    QElapsedTimer timer;
    timer.start();
    double cpu = cpuMs();
    const PageModel model = fill(*report, options);
    const qint64 fillMs = timer.elapsed();
    const double fillCpu = cpuMs() - cpu;
    // Read while the model is alive and after both clocks, so taking the sample adds nothing to
    // the fill time. A growth of 52,428,800 bytes prints as 50.0 MB.
    const double modelMb = static_cast<double>(heapInUse() - heapBefore) / (1024.0 * 1024.0);

    const QString pdf = QDir::temp().filePath(QStringLiteral("zemor_report_bench.pdf"));
    timer.restart();
    cpu = cpuMs();
    QFile arquivo(pdf);
    if (!arquivo.open(QIODevice::WriteOnly)) return 1;
    writePdf(model, arquivo);
    // Closing flushes what QFile still buffers, so the time includes the last write and the size
    // printed later is complete.
    arquivo.close();
    const qint64 pdfMs = timer.elapsed();
    const double pdfCpu = cpuMs() - cpu;

    const int imageRuns = 10;
    timer.restart();
    cpu = cpuMs();
    // Goes round the pages when there are fewer than ten: three pages give 0, 1, 2, 0 and so on.
    // The remainder needs at least one page.
    for (int i = 0; i < imageRuns; ++i) renderPageImage(model, i % model.pageCount(), 1.0);
    // The timer counts whole milliseconds; dividing the total of ten runs gives tenths, so 253 ms
    // become 25.3.
    const double imageMs = static_cast<double>(timer.elapsed()) / imageRuns;
    const double imageCpu = (cpuMs() - cpu) / imageRuns;

    std::printf("rows %d, pages %d, items %zu\n", rows, model.pageCount(), [&] {
        size_t n = 0;
        for (const auto& p : model.pages) n += p.items.size();
        return n;
    }());
    std::printf("               wall      cpu\n");
    std::printf("fill         %6lld ms %6.0f ms\n", static_cast<long long>(fillMs), fillCpu);
    std::printf("pdf          %6lld ms %6.0f ms  (%lld KB)\n", static_cast<long long>(pdfMs), pdfCpu,
                static_cast<long long>(QFileInfo(pdf).size() / 1024));
    // Wall time decides first and CPU time is the fallback: 1800 ms wall with 1400 ms CPU prints
    // "ok on cpu time", and OVER appears only when both miss the target.
    std::printf("fill + pdf   %6lld ms %6.0f ms  target < 1500 ms: %s\n", static_cast<long long>(fillMs + pdfMs),
                fillCpu + pdfCpu, fillMs + pdfMs < 1500 ? "ok" : (fillCpu + pdfCpu < 1500 ? "ok on cpu time" : "OVER"));
    std::printf("page image   %6.1f ms %6.1f ms  target < 100 ms: %s (100 %%, mean of %d)\n", imageMs, imageCpu,
                imageMs < 100 ? "ok" : "OVER", imageRuns);
    std::printf("page model   %6.1f MB            target < 100 MB: %s\n", modelMb, modelMb < 100 ? "ok" : "OVER");
    // Removed last, because the pdf line above still reads the file's size.
    QFile::remove(pdf);
    return 0;
}
