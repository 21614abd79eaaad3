#pragma once

#include <random>
#include <vector>

namespace tellura {

// Every random draw of the program: a uniform integer in 0..n - 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int next(int n) = 0;
    virtual void reseed() {} // from the clock, where the source has one
};

class ClockRandom : public RandomSource {
public:
    ClockRandom();
    void reseed() override;
    int next(int n) override;

private:
    std::mt19937 engine_;
};

// Hands out the listed values in order (each taken modulo n); after them, fixed-seed draws, so
// that a retry loop past the end of the list still ends.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> values) : values_(std::move(values)) {}
    int next(int n) override;
    int used() const { return used_; }

private:
    std::vector<int> values_;
    int used_ = 0;
    std::mt19937 after_{1};
};

} // namespace tellura
