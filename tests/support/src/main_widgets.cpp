/*
 * Runs the widget tests under QApplication, pinning the Brazilian formats so that expected texts
 * do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "test_environment.h"

int main(int argc, char** argv)
{
    zemor::test::prepareTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    zemor::test::pinBrazilianFormats();
    return RUN_ALL_TESTS();
}
