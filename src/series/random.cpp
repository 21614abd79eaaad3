#include "series/random.h"

#include <chrono>

namespace tellura {

ClockRandom::ClockRandom() {
    reseed();
}

ClockRandom::ClockRandom(std::uint32_t seed) : fixed_(true), seed_(seed) {
    reseed();
}

void ClockRandom::reseed() {
    if (fixed_) {
        engine_.seed(seed_);
        return;
    }
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

int ClockRandom::next(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

} // namespace tellura
