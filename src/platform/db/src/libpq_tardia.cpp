/*
 * Loads libpq at run time and hands out its functions as one table of pointers. libpq() runs
 * load() once, and load() fills the table through resolve(). The failure text is kept with the
 * result, so a failed load is not tried again: later calls throw the same message.
 */
#include "libpq_tardia.h"

#include <QString>

#include <dlfcn.h>

#include <mutex>
#include <optional>

#include "zemor/db/error.h"

namespace zemor::db {

namespace {

template <typename Function>
void resolve(void* library, const char* name, Function& function, QString& missing)
{
    // Only the first missing name is kept for the message; the lookups after it still run.
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr && missing.isEmpty()) missing = QString::fromLatin1(name);
}

std::optional<LibPq> load(QString& failure)
{
    // RTLD_NOW makes unresolved symbols fail here instead of during a later call.
    void* library = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        failure = QString::fromLocal8Bit(why != nullptr ? why : "libpq.so.5");
        return std::nullopt;
    }
    LibPq l{};
    QString missing;
    resolve(library, "PQclear", l.clear, missing);
    resolve(library, "PQerrorMessage", l.errorMessage, missing);
    resolve(library, "PQexec", l.exec, missing);
    resolve(library, "PQgetResult", l.getResult, missing);
    resolve(library, "PQputCopyData", l.putCopyData, missing);
    resolve(library, "PQputCopyEnd", l.putCopyEnd, missing);
    resolve(library, "PQresultErrorField", l.resultErrorField, missing);
    resolve(library, "PQresultStatus", l.resultStatus, missing);
    resolve(library, "PQsetNoticeProcessor", l.setNoticeProcessor, missing);
    if (!missing.isEmpty()) {
        failure = QStringLiteral("a função %1 não foi encontrada na libpq").arg(missing);
        return std::nullopt;
    }
    return l;  // stays loaded: the driver holds it for the process's life too
}

}  // namespace

const LibPq& libpq()
{
    static std::once_flag once;
    static std::optional<LibPq> loaded;
    static QString failure;
    // Threads that arrive together wait here until the one load has ended.
    std::call_once(once, [] { loaded = load(failure); });
    if (!loaded) throw DbError(QStringLiteral("Não foi possível carregar a libpq: %1").arg(failure));
    return *loaded;
}

}  // namespace zemor::db
