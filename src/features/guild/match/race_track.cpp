/*
 * Turns a guild's points into a boat position and a lane width, by finding the first site that
 * needs at least that many points and interpolating from the one before.
 */
#include "features/guild/match/race_track.h"

namespace tamwick {

RaceTrack::Place RaceTrack::BoatAt(int points) const {
    const auto p = static_cast<float>(points);
    int site = 0;  // counted from 1
    for (int s = 1; s <= SITES; ++s) {
        if (need[s - 1] >= points) {
            site = s;
            break;
        }
    }
    if (site == 0) return {FlagX(SITES), static_cast<int>(location[SITES - 1] * UNITS + UNITS)};
    Place place{.laneWidth = static_cast<int>(location[site - 1] * UNITS + UNITS)};
    const auto needAt = [this](int s) { return static_cast<float>(need[s - 1]); };
    if (need[site - 1] < 1) {
        place.x = START_X;
    } else if (site == 1) {
        place.x = (FlagX(1) - START_X) * p / needAt(1) + START_X;
    } else {
        const float from = location[site - 2], to = location[site - 1];
        // With needs of 100 and 200 and flags at 0.5 and 0.75, 150 points give x 625 and a lane
        // width of 1750. The divisor is above 0, because the site before needs fewer points than
        // the boat has.
        place.x = UNITS * (from + (to - from) * (p - needAt(site - 1)) / (needAt(site) - needAt(site - 1)));
    }
    return place;
}

}  // namespace tamwick
