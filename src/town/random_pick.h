#pragma once

#include <vector>

#include "engine/base/random.h"

namespace tamwick {

// Any entry with equal chance; null from an empty list.
template <class Handle>
Handle RandomPick(const std::vector<Handle>& candidates) {
    if (candidates.empty()) return {};
    return candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace tamwick
