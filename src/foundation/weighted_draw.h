#pragma once

#include <numeric>
#include <optional>
#include <span>

#include "engine/base/random.h"

namespace tamwick::Random {

// An index, each as likely as its weight; none when the weights add up to nothing.
inline std::optional<size_t> Weighted(std::span<const int> weights) {
    const int sum = std::reduce(weights.begin(), weights.end());
    if (sum <= 0) return std::nullopt;
    int rest = Range(0, sum);
    size_t index = 0;
    while (rest >= weights[index]) rest -= weights[index++];
    return index;
}

}  // namespace tamwick::Random
