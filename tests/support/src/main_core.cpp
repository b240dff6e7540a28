/*
 * Runs tests that need Qt's core but no display; the environment is prepared before Qt reads it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "test_environment.h"

int main(int argc, char** argv)
{
    zemor::test::prepareTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
