/*
 * Counts the tree help the player gives to others per day and keeps the records of help received
 * on the player's own trees. Given help lives in a list with one entry per player, which is
 * emptied when the server time falls on another day than the last refresh. Received help is held
 * in shared records, so the manager and a tree work on the same object. The restore looks the
 * trees up in the town, so the buildings must exist before it runs.
 */
#include "features/social/help/help_tree_grow_mgr.h"

#include <algorithm>

#include "engine/base/time.h"
#include "features/production/plants/fruit_tree.h"
#include "foundation/basic_config.h"
#include "net/net_code_mgr.h"
#include "protocol/records/social.h"
#include "save/player_data.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

uint64_t Now() { return NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup()); }

// The server bounds tree help by its own day, as it does gifts; counting the same day here keeps a help that the
// game shows as given from being turned down between the two midnights.
bool SameHelpDay(uint64_t a, uint64_t b) { return wire::GiftDayOf(a) == wire::GiftDayOf(b); }

// Null both when the building is gone and when it stands but has no FruitTree.
Ref<FruitTree> TreeOf(uint32_t buildingId) {
    const Ref<Building> building = BuildingMgr::instance().GetBuildingById(buildingId);
    return building ? building->node().Get<FruitTree>() : Ref<FruitTree>();
}

}  // namespace

void HelpTreeGrowMgr::InitFromData(const PlayerDataFromLocal& data) {
    // From empty: a second restore in one run must not add the same help again.
    OnLoginClear();
    const uint64_t now = Now();
    m_ToHelpCntRefreshLastTime = data.treeHelpCntLastRefreshTime;
    // Counts from another day are not loaded: the list stays empty as cleared above, and the
    // refresh time moves to now.
    if (SameHelpDay(m_ToHelpCntRefreshLastTime, now)) {
        m_ToHelpTreeGrowList = data.toHelpTreeGrowList;
    } else {
        m_ToHelpCntRefreshLastTime = now;
    }
    for (const TreeHelpInfo& info : data.treeHelpInfoList) {
        m_TreeHelpInfoList.push_back(std::make_shared<TreeHelpInfo>(info));
    }
    // Walks backwards so that erasing is simple. With records 0, 1, 2 and the tree of 1 gone,
    // erase returns the place where 2 now stands, and the next step back lands on 0.
    for (auto each = m_TreeHelpInfoList.end(); each != m_TreeHelpInfoList.begin();) {
        --each;
        if (const Ref<FruitTree> tree = TreeOf((*each)->m_TreeBuildingId)) {
            tree->OnFromHelp(*each);
        } else {
            each = m_TreeHelpInfoList.erase(each);
        }
    }
}

void HelpTreeGrowMgr::CheckHelpNumRunTime() {
    const uint64_t now = Now();
    if (SameHelpDay(m_ToHelpCntRefreshLastTime, now)) return;
    m_ToHelpCntRefreshLastTime = now;
    // Emptied before the signal, so that listeners who ask for a count already read 0.
    m_ToHelpTreeGrowList.clear();
    HelpDayTurned.Raise();
}

void HelpTreeGrowMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.treeHelpCntLastRefreshTime = m_ToHelpCntRefreshLastTime;
    data.toHelpTreeGrowList = m_ToHelpTreeGrowList;
    data.treeHelpInfoList.clear();
    for (const auto& info : m_TreeHelpInfoList) data.treeHelpInfoList.push_back(*info);
}

void HelpTreeGrowMgr::OnLoginClear() {
    m_ToHelpCntRefreshLastTime = 0;
    m_ToHelpTreeGrowList.clear();
    m_TreeHelpInfoList.clear();
}

// A player without an entry has not been helped today and counts as 0, which leaves the full
// MAX_HELP_NUM in GetToHelpTreeGrowLeftCnt.
int HelpTreeGrowMgr::GetToHelpTreeGrowCnt(uint32_t playerId) const {
    const auto found = std::ranges::find(m_ToHelpTreeGrowList, playerId, &ToHelpTreeGrow::m_ToPlayerId);
    return found == m_ToHelpTreeGrowList.end() ? 0 : found->m_HelpCnt;
}

int HelpTreeGrowMgr::GetToHelpTreeGrowLeftCnt(uint32_t playerId) const {
    return BasicConfigMgr::MAX_HELP_NUM - GetToHelpTreeGrowCnt(playerId);
}

// The pointer leads into the vector: adding an entry for another player or turning the day can
// invalidate it, so use it at once and do not keep it.
ToHelpTreeGrow* HelpTreeGrowMgr::GetToHelpTreeGrow(uint32_t playerId) {
    const auto found = std::ranges::find(m_ToHelpTreeGrowList, playerId, &ToHelpTreeGrow::m_ToPlayerId);
    return found == m_ToHelpTreeGrowList.end() ? nullptr : &*found;
}

// Applies no limit of its own; the count simply goes up, past MAX_HELP_NUM too.
void HelpTreeGrowMgr::AddToHelpTreeGrow(uint32_t playerId) {
    ToHelpTreeGrow* entry = GetToHelpTreeGrow(playerId);
    if (!entry) entry = &m_ToHelpTreeGrowList.emplace_back();
    entry->m_ToPlayerId = playerId;
    ++entry->m_HelpCnt;
}

std::shared_ptr<TreeHelpInfo> HelpTreeGrowMgr::GetTreeHelpInfo(uint32_t treeBuildingId) const {
    const auto found =
        std::ranges::find(m_TreeHelpInfoList, treeBuildingId, [](const auto& info) { return info->m_TreeBuildingId; });
    return found == m_TreeHelpInfoList.end() ? nullptr : *found;
}

// Does not look for an existing record. Call GetTreeHelpInfo first, since a second record for the
// same building would stay hidden behind the first.
std::shared_ptr<TreeHelpInfo> HelpTreeGrowMgr::NewTreeHelpInfo(uint32_t treeBuildingId) {
    return m_TreeHelpInfoList.emplace_back(
        std::make_shared<TreeHelpInfo>(TreeHelpInfo{.m_TreeBuildingId = treeBuildingId}));
}

// Removes the manager's hold only; a tree that still keeps the pointer keeps its record alive.
void HelpTreeGrowMgr::DeleteHelpInfo(uint32_t treeBuildingId) {
    std::erase_if(m_TreeHelpInfoList, [&](const auto& info) { return info->m_TreeBuildingId == treeBuildingId; });
}

}  // namespace tamwick
