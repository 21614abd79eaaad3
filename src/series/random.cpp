#include "series/random.h"

#include <chrono>

namespace tellura {

ClockRandom::ClockRandom() { reseed(); }

void ClockRandom::reseed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

int ClockRandom::next(int n) {
    if (n <= 1)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

int ScriptedRandom::next(int n) {
    const int v = values_.empty() ? 0 : values_[used_ % values_.size()];
    ++used_;
    return n <= 1 ? 0 : ((v % n) + n) % n;
}

} // namespace tellura
