#pragma once

#include <array>
#include <optional>

namespace tamwick {

// Where a guild's boat sails on its lane of the week's race, from the points that the chests need at the guild's
// rank and where their flags stand (a fraction of a thousand units each).
struct RaceTrack {
    static constexpr int SITES = 10;
    static constexpr float START_X = 300;
    static constexpr float UNITS = 1000;
    static constexpr int DEFAULT_WIDTH = 1500;

    std::array<int, SITES> need{};
    std::array<float, SITES> location{};

    struct Place {
        float x = START_X;
        int laneWidth = DEFAULT_WIDTH;  // the leader's lane reaches a thousand units past the flag it sails to
    };

    // A boat stands on flag s when it has exactly the points of site s, and moves evenly between two flags. One with
    // more points than the last flag needs waits on that flag.
    Place BoatAt(int points) const;
    float FlagX(int site) const { return location[site - 1] * UNITS; }
};

}  // namespace tamwick
