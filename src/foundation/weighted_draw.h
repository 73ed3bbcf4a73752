#pragma once

#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/random.h"

namespace tamwick::Random {

// An index, each as likely as its weight: the first whose running sum passes a draw below the total. None when the
// weights add up to nothing. A table may hold weights whose sum no int can hold, so the sums are wide.
inline std::optional<size_t> Weighted(std::span<const int> weights) {
    const int64_t sum = std::accumulate(weights.begin(), weights.end(), int64_t{0});
    if (sum <= 0) return std::nullopt;
    int64_t rest = Range64(0, sum);
    size_t index = 0;
    while (rest >= weights[index]) rest -= weights[index++];
    return index;
}

// The same over entries weighed by weightOf; an entry weighed 0 is never drawn, so a filter can weigh it so.
template <class Entries, class WeightOf>
std::optional<size_t> WeightedBy(const Entries& entries, WeightOf weightOf) {
    std::vector<int> weights;
    for (const auto& entry : entries) weights.push_back(weightOf(entry));
    return Weighted(weights);
}

}  // namespace tamwick::Random
