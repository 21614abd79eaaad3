#pragma once

// Each benchmark beside its baseline of the same run: after the run, every benchmark whose name
// starts with a registered prefix is printed as a multiple of its baseline.

#include <string>

namespace tellura::bench {

void compareWith(const std::string& prefix, const std::string& baseline);

} // namespace tellura::bench
