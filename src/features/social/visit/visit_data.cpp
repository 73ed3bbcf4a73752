/*
 * Answers what a visited player still needs help with and which help has already been recorded.
 * The help flag is a quick first test, after which the visited save decides whether a seat, box or
 * voyage is really open. Recorded help is looked up in m_HelpPatchList by its type and the serials
 * or ids of its target.
 */
#include "features/social/visit/visit_data.h"

#include <algorithm>

#include "foundation/game_text.h"

namespace tamwick {
namespace {

using wire::HelpType;

// Returns the first match in list order, or null. The pointer leads into the list passed in, so it
// must not be kept once that list changes.
template <class Match>
const wire::HelpPatchUnit* FirstPatch(const std::vector<wire::HelpPatchUnit>& patches, HelpType type, Match match) {
    const auto found = std::ranges::find_if(
        patches, [&](const wire::HelpPatchUnit& patch) { return patch.m_HelpType == type && match(patch); });
    return found == patches.end() ? nullptr : &*found;
}

}  // namespace

bool VisitOtherData::IsTrainHelp() const {
    // The bit tells that a train asked, not that it still does, so an unlocked asking seat must
    // also be unfilled.
    if ((m_HelpFlag & kTrainBits) == 0 || !m_PlayerData) return false;
    return std::ranges::any_of(m_PlayerData->trainList, [](const TrainUnit& train) {
        return std::ranges::any_of(train.m_SeatList, [](const TrainSeatUnit& seat) {
            return !seat.m_IsLock && seat.m_IsSendHelp && seat.m_NeedState == 0;
        });
    });
}

bool VisitOtherData::IsBoatHelp() const {
    if ((m_HelpFlag & kBoatBits) == 0 || !m_PlayerData || !m_PlayerData->boatOrderUnit) return false;
    return std::ranges::any_of(m_PlayerData->boatOrderUnit->m_GroupData, [](const BoatGroupData& group) {
        return std::ranges::any_of(group.m_BoxUnit,
                                   [](const BoatBoxUnit& box) { return box.m_IsHelp && !box.m_IsLoaded; });
    });
}

const IslandUnit* VisitOtherData::GetHelpIsland() const {
    if ((m_HelpFlag & kExpeditionBit) == 0 || !m_PlayerData) return nullptr;
    const PlayerDataFromLocal& save = *m_PlayerData;
    // The island counts only while the boat is on its way out and no helper is recorded in the
    // save. A helper known only from the patch list is not considered here.
    if (!save.expIsSendHelp || !save.myBoat || save.myBoat->m_State != EXPEDITION_BOAT_STATE::GOING ||
        save.expHelpMePlayerId != 0) {
        return nullptr;
    }
    const auto found = std::ranges::find(save.islands, save.myBoat->m_IslandSerialId, &IslandUnit::m_SerialId);
    return found == save.islands.end() ? nullptr : &*found;
}

const wire::HelpPatchUnit* VisitOtherData::GetTrainHelpPatch(int trainSerialId, int trainIdx) const {
    return FirstPatch(m_HelpPatchList, HelpType::Train, [&](const wire::HelpPatchUnit& patch) {
        return patch.m_TrainSerialId == trainSerialId && patch.m_TrainIdx == trainIdx;
    });
}

const wire::HelpPatchUnit* VisitOtherData::GetBoatHelpPatch(int boatSerialId, int groupIdx) const {
    return FirstPatch(m_HelpPatchList, HelpType::Boat, [&](const wire::HelpPatchUnit& patch) {
        return patch.m_BoatSerialId == boatSerialId && patch.m_BoatGroup == groupIdx;
    });
}

const wire::HelpPatchUnit* VisitOtherData::GetExpeditionHelpPatch(int expBoatSerialId) const {
    return FirstPatch(m_HelpPatchList, HelpType::Expedition,
                      [&](const wire::HelpPatchUnit& patch) { return patch.m_ExpBoatSerialId == expBoatSerialId; });
}

const wire::HelpPatchUnit* VisitOtherData::GetTreeHelpPatch(uint32_t treeBuildingId) const {
    return FirstPatch(m_HelpPatchList, HelpType::Tree,
                      [&](const wire::HelpPatchUnit& patch) { return patch.m_TreeBuildingId == treeBuildingId; });
}

bool VisitOtherData::GetExpitionHelperHeadIcon(int16_t& headIcon) const {
    headIcon = 0;
    if (!m_PlayerData || !m_PlayerData->myBoat) return false;
    // Patches are found by the boat's own serial, not by the island serial that GetHelpIsland
    // uses.
    const wire::HelpPatchUnit* patch = GetExpeditionHelpPatch(m_PlayerData->myBoat->m_SerialId);
    if (!patch && m_PlayerData->expHelpMePlayerId == 0) return false;
    // A patch wins over the helper stored in the save. When neither exists the method has already
    // returned false, with the icon at 0.
    headIcon = patch ? patch->m_FromHeadResIcon : static_cast<int16_t>(m_PlayerData->expHelpMeHeadIcon);
    return true;
}

std::string VisitOtherData::GetVillageName() const {
    // The system friend's name comes from the game's texts, so it needs no player data; for
    // others, missing data gives an empty name.
    if (m_OtherPlayerId == wire::kSystemFriendId) return GameConfig::GetString(wire::kSystemFriendNameKey);
    return m_PlayerData ? m_PlayerData->villageName : "";
}

}  // namespace tamwick
