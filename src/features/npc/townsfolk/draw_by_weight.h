#pragma once

#include <vector>

#include "foundation/weighted_draw.h"

namespace tamwick {

// One of the entries, each as likely as its weight; null when nothing has any.
const auto* DrawByWeight(const auto& entries, auto weightOf) {
    std::vector<int> weights;
    for (const auto& entry : entries) weights.push_back(weightOf(entry));
    const std::optional<size_t> index = Random::Weighted(weights);
    return index ? &entries[*index] : nullptr;
}

}  // namespace tamwick
