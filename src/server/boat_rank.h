#pragma once

#include <set>

#include "protocol/records/social.h"
#include "server/player_store.h"

namespace tamwick::BoatRank {

inline constexpr size_t kMostRows = 50;

// A ranking by boat points from each player's last upload: of the asking player's friends and the player, or of
// everyone. None for a kind of list that does not exist.
std::optional<wire::G2C_GetBoatPointTopList> Answer(const PlayerStore& store, uint32_t askingPlayer, uint8_t type,
                                                    const std::set<uint32_t>& friends = {});

}  // namespace tamwick::BoatRank
