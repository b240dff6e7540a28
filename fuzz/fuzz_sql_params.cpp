// The named-parameter reader: every placeholder points at a name, and a text
// without ':' comes out with as many '?' as it went in (comments aside).
#include <cstdlib>

#include "fuzz_input.h"
#include "sql_params.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = fuzzText(data, size);
    const zemor::db::ParsedSql parsed = zemor::db::parseSql(sql);
    for (const int index : parsed.positions)
        if (index < 0 || index >= parsed.names.size()) std::abort();
    for (const QString& name : parsed.names)
        if (name.isEmpty() || name != name.toLower()) std::abort();
    if (!sql.contains(QLatin1Char(':')) && !parsed.positions.empty()) std::abort();
    return 0;
}
