/*
 * Copies a row from each stored upload head that the kind of list admits, then ranks the rows and
 * cuts the list.
 */
#include "server/boat_rank.h"

namespace tamwick::BoatRank {

std::optional<wire::G2C_GetBoatPointTopList> Answer(const PlayerStore& store, uint32_t askingPlayer, uint8_t type,
                                                    const std::set<uint32_t>& friends) {
    constexpr uint8_t kFriends = 0, kEveryone = 1;
    if (type != kFriends && type != kEveryone) return std::nullopt;

    wire::G2C_GetBoatPointTopList answer{.m_TopListType = type};
    for (const auto& [playerId, upload] : store.AllUploadHeads()) {
        // With the default empty set of friends, only the asking player's own row can pass.
        if (type == kFriends && playerId != askingPlayer && !friends.contains(playerId)) continue;
        answer.m_TopList.push_back({.m_PlayerId = playerId,
                                    .m_Lvl = upload.m_Lvl,
                                    .m_HeadRes = upload.m_HeadIcon,
                                    .m_VillageName = upload.m_Name,
                                    .m_Point = upload.m_BoatPoint});
    }
    // Stable, so players with equal points keep the store's order.
    std::ranges::stable_sort(answer.m_TopList, std::ranges::greater{}, &wire::BoatPointRank::m_Point);
    // Cut only after sorting, or high scores could be lost; unguarded, resize would pad 3 rows to
    // 50 with blank ones.
    if (answer.m_TopList.size() > kMostRows) answer.m_TopList.resize(kMostRows);
    return answer;
}

}  // namespace tamwick::BoatRank
