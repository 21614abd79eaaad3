#include "record/nocoredump.h"

#include <mutex>
#include <sys/prctl.h>

namespace tellura {

namespace {

std::mutex guardLock;
int guards = 0;
int before = 1;

} // namespace

NoCoreDump::NoCoreDump() {
    const std::lock_guard<std::mutex> hold(guardLock);
    if (guards++ == 0) {
        before = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
        prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    }
}

NoCoreDump::~NoCoreDump() {
    const std::lock_guard<std::mutex> hold(guardLock);
    if (--guards == 0 && before > 0) prctl(PR_SET_DUMPABLE, before, 0, 0, 0);
}

} // namespace tellura
