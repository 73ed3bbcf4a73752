#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace tamwick {

// How much the running game holds, to tell a leak by.
struct Footprint {
    static Footprint Measure();

    // By more than new buildings and pages seen for the first time account for.
    bool Outgrows(const Footprint& earlier) const;
    // The figures then and now, and the paths that multiplied most.
    std::string Since(const Footprint& earlier) const;

    int nodes = 0;
    size_t heapBytes = 0;
    // How many siblings share a path, and how many components of one node a class, where there are several.
    std::map<std::string, int> census;
};

}  // namespace tamwick
