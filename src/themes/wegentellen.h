#pragma once

// Road networks: towns A, B, C, ... with one-way direct roads; how many routes lead from A to
// the last town?

#include "series/roadnetwork.h"
#include "series/theme.h"

namespace tellura {

class Canvas;
struct Surfaces;

// Routes from town `from` to town `to`, always towards later letters.
long long CountRoutes(const RoadNetwork& road, int from, int to);

// Draws the network on the bitmap in its current font; letters stand 8 lines above the
// bottom edge, the roads `lineWidth` wide. Leaves a red pen of that width, red font and brush
// colours and a clear brush.
void DrawRoadNetwork(Canvas& bitmap, const RoadNetwork& road, int lineHeight, int lineWidth = 2);

class WegenTellen : public ThemeBase {
public:
    Question generate(ThemeContext& ctx) override;
    // The routes counted town by town, from A to the last.
    bool explain(ExplainContext& ctx) override;
    // The typical wrong answers of a network, and of the question asked last.
    static Mistakes mistakes(const RoadNetwork& road);
    Mistakes mistakes() const override { return mistakes(road_); }

    static void drawParameters(RoadNetwork& road, int nivo, RandomSource& random);
    // The table of direct roads on the picture.
    static void writeRoadTable(Surfaces& s, const RoadNetwork& road);

private:
    RoadNetwork road_; // the network asked last: the shared one may change under it
    std::int32_t answer_ = 0;
};

} // namespace tellura
