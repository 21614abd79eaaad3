// The main of the tests that need Qt Core alone: the arithmetic and the repository's own checks.
#include "runtests.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return tellura::testing::runTests();
}
