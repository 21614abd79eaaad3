#include "series/random.h"

#include <chrono>

namespace tellura {

ClockRandom::ClockRandom() {
    reseed();
}

void ClockRandom::reseed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

int ClockRandom::next(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

int ScriptedRandom::next(int n) {
    const std::size_t at = static_cast<std::size_t>(used_++);
    if (n <= 1) return 0;
    if (at < values_.size()) return ((values_[at] % n) + n) % n;
    return std::uniform_int_distribution<int>(0, n - 1)(after_);
}

} // namespace tellura
