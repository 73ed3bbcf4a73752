/*
 * Checks that a boat's x runs linearly between flags as points grow, and that the lane widens flag
 * by flag.
 */
#include <gmock/gmock.h>

#include "features/guild/match/race_track.h"

namespace tamwick {
namespace {

TEST(RaceTrack, ABoatSailsEvenlyFromFlagToFlagAndWaitsOnTheLastOne) {
    RaceTrack track;
    track.need = {100, 300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700};
    track.location = {0.8f, 1.6f, 2.4f, 2.6f, 2.8f, 3.0f, 3.2f, 3.4f, 3.6f, 3.8f};
    // 200 points lie halfway between needs 100 and 300, so x is halfway between 800 and 1600. The
    // width is the next flag's x plus 1000.
    const struct {
        int points;
        float x;
        int width;
    } cases[] = {{0, 300, 1800},    {50, 550, 1800},   {100, 800, 1800},   {101, 804, 2600},
                 {200, 1200, 2600}, {300, 1600, 2600}, {2700, 3800, 4800}, {99999, 3800, 4800}};
    for (const auto& c : cases) {
        const RaceTrack::Place place = track.BoatAt(c.points);
        EXPECT_FLOAT_EQ(place.x, c.x) << c.points;
        EXPECT_EQ(place.laneWidth, c.width) << c.points;
    }
    track.need[0] = 0;  // a flag that needs nothing keeps the boat at the start
    EXPECT_FLOAT_EQ(track.BoatAt(0).x, RaceTrack::START_X);
}

}  // namespace
}  // namespace tamwick
