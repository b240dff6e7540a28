/*
 * Runs tests that need QGuiApplication but no widgets; the environment is prepared before Qt picks
 * its platform.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "test_environment.h"

int main(int argc, char** argv)
{
    zemor::test::prepareTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
