#include "postgres_quiet.h"

#include <QSqlDriver>
#include <QVariant>

#include <mutex>

#include "libpq_tardia.h"
#include "zemor/db/connection.h"

namespace zemor::db {

namespace {

void ignoreNotice(void*, const char*) {}

QtMessageHandler previousHandler = nullptr;

// Freeing a prepared statement is the driver's housekeeping: on a lost
// connection the statement is gone with it, and the loss itself is reported
// by the statement that met it.
void withoutFreeStatementWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Unable to free statement:"))) return;
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
    else
        qt_message_output(type, context, message);
}

}  // namespace

void quietPostgresConnection(Connection& connection)
{
    static std::once_flag once;
    std::call_once(once, [] { previousHandler = qInstallMessageHandler(withoutFreeStatementWarnings); });
    const QVariant handle = connection.qt().driver()->handle();
    if (!handle.isValid()) return;
    if (PGconn* conn = *static_cast<PGconn* const*>(handle.constData()))
        libpq().setNoticeProcessor(conn, ignoreNotice, nullptr);
}

}  // namespace zemor::db
