#include "record/nocoredump.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>

using namespace tellura;

namespace {

int dumpable() {
    return prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
}

} // namespace

// Inside, also inside a second one and after the inner one is gone, the program cannot be
// dumped; after the outer one the flag is as it was, whichever it was.
TEST(NoCoreDump, NotDumpableInsideAndAsBeforeAfter) {
    for (int start : {1, 0}) {
        ASSERT_EQ(prctl(PR_SET_DUMPABLE, start, 0, 0, 0), 0);
        {
            const NoCoreDump outer;
            EXPECT_EQ(dumpable(), 0) << start;
            {
                const NoCoreDump inner;
                EXPECT_EQ(dumpable(), 0) << start;
            }
            EXPECT_EQ(dumpable(), 0) << start << " after the inner one";
        }
        EXPECT_EQ(dumpable(), start);
        // And again: the first one gone leaves nothing behind for the next.
        {
            const NoCoreDump again;
            EXPECT_EQ(dumpable(), 0) << start;
        }
        EXPECT_EQ(dumpable(), start);
    }
    prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
}
