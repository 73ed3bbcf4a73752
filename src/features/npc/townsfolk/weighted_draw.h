#pragma once

#include "engine/base/random.h"

namespace tamwick {

// One of the entries, each as likely as its weight; null when nothing has any.
auto* DrawByWeight(auto& entries, auto weightOf) {
    int total = 0;
    for (const auto& entry : entries) total += weightOf(entry);
    int left = Random::Range(0, total);
    for (auto& entry : entries) {
        left -= weightOf(entry);
        if (left < 0) return &entry;
    }
    return decltype(&*entries.begin())();
}

}  // namespace tamwick
