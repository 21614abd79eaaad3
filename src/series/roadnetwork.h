#pragma once

// The road network that the program state holds: drawn by the road theme, reused by the
// demonstrations and, for its Tabel, by other themes.

#include <array>

namespace tellura {

// Towns 1..TownCount; Tabel[i][j] (i < j) direct roads from town i to town j. Other themes keep
// numbers of their own in Tabel too.
struct RoadNetwork {
    int TownCount = 0;
    std::array<std::array<int, 9>, 9> Tabel{}; // index 1..8
};

} // namespace tellura
