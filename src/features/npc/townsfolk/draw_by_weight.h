#pragma once

#include "foundation/weighted_draw.h"

namespace tamwick {

// One of the entries, each as likely as its weight; null when nothing has any.
const auto* DrawByWeight(const auto& entries, auto weightOf) {
    const std::optional<size_t> index = Random::WeightedBy(entries, weightOf);
    return index ? &entries[*index] : nullptr;
}

}  // namespace tamwick
