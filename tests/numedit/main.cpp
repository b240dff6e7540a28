/*
 * Runs the tests under a QApplication, with Brazilian formats set before the first test so that
 * expected texts can rely on them.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include "zemor/app/format_settings.h"

int main(int argc, char** argv)
{
    // Test discovery runs the binary outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zemor::app::setFormatSettings(zemor::app::FormatSettings::brazilian());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
