/*
 * Holds the small rules of the expedition records: when an award list counts as taken, which name
 * a player is shown by, and how a boat is sent home or an island's shown awards are filled.
 */
#include "features/expedition/expedition_unit.h"

#include <algorithm>

#include "features/expedition/expedition_config.h"
#include "features/social/friends/friend_mgr.h"

namespace tamwick {

bool IsAwardListClear(const std::vector<ItemIDAndNumUnit>& list) {
    return std::ranges::none_of(list, [](const ItemIDAndNumUnit& a) { return a.m_ItemId > 0 && a.m_ItemNum > 0; });
}

bool IsAwardBigListClear(const std::vector<ItemIDAndNumUnit>& list) {
    // An empty list is clear too, but an entry with both id and count at 0 is not.
    return std::ranges::all_of(list, [](const ItemIDAndNumUnit& a) { return a.m_ItemId < 0 || a.m_ItemNum < 0; });
}

std::string FriendOrStoredName(uint32_t playerId, const std::string& stored) {
    const FriendRow row = FriendMgr::instance().GetFriendUnit(playerId);
    return row && row->m_State == FriendUnitData::Friend ? row->GetVillageName() : stored;
}

void ExpeditionBoat::GoHome() {
    State(ExpeditionState::HOME);
    m_IslandId = 0;
    m_IslandSerialId = 0;
}

void Island::FillShowingAwards() {
    // Without a row the island keeps the awards it already shows.
    if (!m_Config) return;
    m_ShowingExpAwardItemId = m_Config->ShownAwardIds();
    m_ShowingExpAwardOdds = m_Config->ShownAwardOdds();
}

}  // namespace tamwick
