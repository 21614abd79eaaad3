#pragma once

// Road networks: towns A, B, C, ... with one-way direct roads; how many routes lead from A to
// the last town?

#include "series/roadnetwork.h"
#include "series/theme.h"

namespace tellura {

class Canvas;

// Routes from town `from` to town `to`, always towards later letters.
long long CountRoutes(const RoadNetwork& road, int from, int to);

// Draws the network on the bitmap in its current font; letters stand 8 lines above the
// bottom edge, the roads `lineWidth` wide. Leaves a red pen of that width, red font and brush
// colours and a clear brush.
void DrawRoadNetwork(Canvas& bitmap, const RoadNetwork& road, int lineHeight, int lineWidth = 2);

class WegenTellen : public ThemeBase {
public:
    void generate(ThemeContext& ctx) override;
    // The routes counted town by town, from A to the last.
    bool explain(ThemeContext& ctx) override;
    // The typical wrong answers of a network, and of the question asked last.
    static Mistakes mistakes(const RoadNetwork& road);
    Mistakes mistakes(const ThemeContext&) const override { return mistakes(road_); }

    static void drawParameters(RoadNetwork& road, int nivo, RandomSource& random);
    static void writeRoadTable(ThemeContext& ctx);

private:
    RoadNetwork road_; // the network asked last: other themes use the state's table too
};

} // namespace tellura
