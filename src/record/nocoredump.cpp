#include "record/nocoredump.h"

#include <mutex>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace tellura {

namespace {

// The flag is the process's, so the count is too: the threads share one.
std::mutex holdersLock;
int holders = 0;
int before = 1;

} // namespace

NoCoreDump::NoCoreDump() {
    const std::lock_guard lock(holdersLock);
    if (holders++ > 0) return;
#ifdef __linux__
    before = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

NoCoreDump::~NoCoreDump() {
    const std::lock_guard lock(holdersLock);
    if (--holders > 0) return;
#ifdef __linux__
    // Only 0 and 1 can be set; a program that was dumpable only to root (2) stays undumpable.
    if (before == 1) prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
#endif
}

} // namespace tellura
