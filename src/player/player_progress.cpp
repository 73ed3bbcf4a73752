/*
 * Holds the player's wonder slots and technology records. Technology rules come in through the
 * TechLookups callbacks; while these are unset, a lookup of an unknown technology gives a blank
 * record and the shelf count is 0. Records enter the list from the save or on first request in
 * GetTechUnit, and WriteTechTo copies them back in list order.
 */
#include <algorithm>
#include <set>

#include "engine/base/log.h"
#include "player/player_mgr.h"
#include "save/player_data.h"

namespace tamwick {

std::array<MiracleSlotUnit, PlayerMgr::MIRACLE_SLOT_COUNT> PlayerMgr::LockedMiracleSlots() {
    std::array<MiracleSlotUnit, MIRACLE_SLOT_COUNT> slots{};
    for (MiracleSlotUnit& slot : slots) slot.m_EffectId = ItemId::NoneSpace;
    return slots;
}

int PlayerMgr::ReturnMiracleEmptyCount() const {
    // An effect id of 0 means empty; locked slots carry NoneSpace instead.
    return static_cast<int>(std::ranges::count(m_MiracleArry, 0, &MiracleSlotUnit::m_EffectId));
}

TechUnit& PlayerMgr::GetTechUnit(int techId) {
    for (TechUnit& tech : m_TechList) {
        if (tech.m_Id == techId) return tech;
    }
    std::optional<TechUnit> made = TechLookups.newTechUnit ? TechLookups.newTechUnit(techId) : std::nullopt;
    // Appending to a deque leaves references to its other records valid, so callers may keep
    // theirs until the list is cleared.
    if (made) return m_TechList.emplace_back(*made);

    static std::set<int> reported;
    if (reported.insert(techId).second) Log::Warning("technology {} has no first level; it is left out", techId);
    static TechUnit blank;
    // One blank is shared by all misses, so the next miss overwrites what an earlier caller still
    // refers to.
    blank = TechUnit{.m_Id = techId};
    return blank;
}

int PlayerMgr::GetTechAddStorageEffectLvlNumByBuildingId(int buildingConfigId) const {
    if (!TechLookups.storageShelves) return 0;
    for (const TechUnit& tech : m_TechList) {
        // The test is for presence, so a matching technology with 0 shelves also ends the search.
        if (const std::optional<int> shelves = TechLookups.storageShelves(tech, buildingConfigId)) return *shelves;
    }
    return 0;
}

void PlayerMgr::OnRecvNotifyTechListNew(const PlayerDataFromLocal& data) {
    ClearTechList();
    for (const TechUnit& tech : data.techList) {
        // One record per technology: a repeated one would split its steps.
        if (std::ranges::any_of(m_TechList, [&](const TechUnit& kept) { return kept.m_Id == tech.m_Id; })) {
            Log::Warning("the save lists technology {} twice; the later record is skipped", tech.m_Id);
            continue;
        }
        m_TechList.push_back(tech);
    }
}

void PlayerMgr::WriteTechTo(PlayerDataFromLocal& data) const {
    data.techList.assign(m_TechList.begin(), m_TechList.end());
}

}  // namespace tamwick
