// Layout files: any bytes either load or fail with a LayoutError.
#include "fuzz_input.h"
#include "zemor/report/layout_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        zemor::report::parseLayout(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                   QStringLiteral("fuzz.json"));
    } catch (const zemor::report::ReportError&) {
    }
    return 0;
}
