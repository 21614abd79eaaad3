#pragma once

#include <cstdint>
#include <random>

namespace tellura {

// Every random draw of the program: a uniform integer in 0..n - 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int next(int n) = 0;
    virtual void reseed() {} // at each opening of the practice window
};

// The program's own draws. Seeded from the clock; given a seed instead, every reseed starts
// the same sequence again, so that a test or a benchmark can replay what the program draws.
class ClockRandom : public RandomSource {
public:
    ClockRandom();
    explicit ClockRandom(std::uint32_t seed);
    void reseed() override;
    int next(int n) override;

private:
    std::mt19937 engine_;
    bool fixed_ = false;
    std::uint32_t seed_ = 0;
};

} // namespace tellura
