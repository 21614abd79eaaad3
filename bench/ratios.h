#pragma once

// Each benchmark beside its baseline of the same run: after the run, every benchmark whose name
// starts with a registered prefix is printed as a multiple of its baseline.

#include <string>

namespace tellura::bench {

// Where several prefixes fit a name, the longest decides.
void compareWith(const std::string& prefix, const std::string& baseline);
// "Doorgaan" pressed on an X server, registered once the application has its connection.
void registerPresses();

} // namespace tellura::bench
