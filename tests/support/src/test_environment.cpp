/*
 * Supplies TZ and QT_QPA_PLATFORM when they are unset or empty; tzset makes the C library take up
 * the new zone.
 */
#include "test_environment.h"

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace zemor::test {

void prepareTestEnvironment()
{
    if (qEnvironmentVariableIsEmpty("TZ")) {
        qputenv("TZ", QByteArrayLiteral("America/Sao_Paulo"));
        tzset();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

}  // namespace zemor::test
