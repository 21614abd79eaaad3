#pragma once

#include <cstdio>
#include <gtest/gtest.h>

namespace tellura::testing {

// Runs the tests; a program whose every test skipped (no server, no display) says so in a line
// that ctest reads as "skipped", so that it does not show as passed.
inline int runTests() {
    const int rc = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (rc == 0 && run.test_to_run_count() > 0 &&
        run.skipped_test_count() == run.test_to_run_count())
        std::printf("Every test of this program skipped.\n");
    return rc;
}

} // namespace tellura::testing
