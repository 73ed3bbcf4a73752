/*
 * Decides which head icons the player has earned, by level, by buildings or by collected
 * achievement stages. InitHeadIconMgr builds the list from the table and unlocks in silence what
 * is already earned; later checks unlock more and raise a signal for each. An unlocked icon counts
 * as new until its mark is in the player's list of seen ones. The checks read the player, the town
 * and the achievements, so those have to be loaded first.
 */
#include "features/progression/profile/head_icon_mgr.h"

#include "features/progression/achievements/achievement_mgr.h"
#include "foundation/table.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"

namespace tamwick {
namespace {

Table<HeadIconConfigUnit> g_Icons;

bool HasBuildings(const HeadIconConfigUnit& row) {
    // A requirement of 0 is taken as not filled in. Without this test a needed number of 0 would
    // be met by any town.
    if (row.m_BuildingNeedId == 0 || row.m_BuildingNeedLevel == 0 || row.m_BuildingNeedNum == 0) return false;
    const BuildingList counted = BuildingMgr::instance().FindBuildings([&row](const Building& building) {
        return building.pConfig().m_Id == row.m_BuildingNeedId && building.pIsBuildCompleteCheck &&
               building.pLevel >= row.m_BuildingNeedLevel;
    });
    // With two buildings of level 3 needed, levels 2, 3 and 5 give a count of 2, which is enough.
    return std::ssize(counted) >= row.m_BuildingNeedNum;
}

// CurrStage is the first stage not collected, so the ones passed are one fewer. With two of four
// collected it is 3, and 2 are passed. Once all are collected it stays at 4, which is itself
// collected, so all 4 are passed.
bool HasAchievementStage(const HeadIconConfigUnit& row) {
    const AchievementBase* achievement = AchievementMgr::instance().GetAchievement(row.m_AchievementNeedId);
    if (!achievement || row.m_AchievementNeedStage == 0) return false;
    const int stage = achievement->CurrStage();
    const int stagesPassed = achievement->IsCollected(stage) ? stage : stage - 1;
    return stagesPassed >= row.m_AchievementNeedStage;
}

bool IsEarned(const HeadIconConfigUnit& row) {
    switch (row.m_GetWayType) {
        case HeadIconConfigUnit::ByLevel:
            return row.m_PlayerLvNeed != 0 && static_cast<int>(PlayerMgr::instance().pLvl()) >= row.m_PlayerLvNeed;
        case HeadIconConfigUnit::ByBuildings: return HasBuildings(row);
        case HeadIconConfigUnit::ByAchievement: return HasAchievementStage(row);
        // Rows with another way to get them are never unlocked here.
        default: return false;
    }
}

// The stored marks count from 1.
int SeenMark(int iconId) { return iconId + 1; }

}  // namespace

void HeadIconConfigMgr::DoInit() {
    g_Icons = {};
    g_Icons.Load(CONFIG_PATH, "picture_id", [](HeadIconConfigUnit& icon, const TableRow& row) {
        icon.m_IconId = row.Int("picture_id");
        icon.m_ResourceName = row.String("resource_id");
        icon.m_GetWayType = row.Int("get_way_type");
        icon.m_PlayerLvNeed = row.Int("player_level_need");
        icon.m_BuildingNeedId = row.Int("building_need_id");
        icon.m_BuildingNeedLevel = row.Int("building_need_level");
        icon.m_BuildingNeedNum = row.Int("building_need_num");
        icon.m_AchievementNeedId = row.Int("achievement_need_id");
        icon.m_AchievementNeedStage = row.Int("achievement_need_stage");
        icon.m_QuestNeedId = row.Int("quest_need_id");
    });
}

const HeadIconConfigUnit* HeadIconConfigMgr::GetHeadIconConfigUnit(int id) { return g_Icons.Find(id); }

HeadIconConfigUnit* HeadIconConfigMgr::NewHeadIconConfigUnit(int id) {
    if (g_Icons.Find(id)) return nullptr;
    HeadIconConfigUnit& icon = g_Icons.Reset(id);
    icon.m_IconId = id;
    return &icon;
}

int HeadIconConfigMgr::GetAllIconCount() { return static_cast<int>(g_Icons.All().size()); }

std::vector<const HeadIconConfigUnit*> HeadIconConfigMgr::GetAllHeadIconConfigUnit() {
    std::vector<const HeadIconConfigUnit*> rows;
    for (const HeadIconConfigUnit& icon : g_Icons.All()) rows.push_back(&icon);
    return rows;
}

// Once unlocked, an icon stays so until the list is rebuilt, even if the building that earned it
// is gone. The signal therefore comes at most once for each entry, and after the flag is set, so a
// listener finds the icon unlocked.
bool HeadIconBase::isCheckCanUnlock(bool login) {
    if (m_UnLock) return true;
    m_UnLock = IsEarned(*m_HeadIconConfig);
    if (m_UnLock && !login) HeadIconMgr::instance().Unlocked.Raise(*m_HeadIconConfig);
    return m_UnLock;
}

// Icon 0 is never new. Icon 3 is looked up under mark 4, the same shift that MarkSeen stores.
bool HeadIconBase::IsNew() const {
    return m_Id != 0 && m_UnLock &&
           std::ranges::count(PlayerMgr::instance().GetNewHeadIconIdList(), SeenMark(m_Id)) == 0;
}

void HeadIconBase::MarkSeen() const { PlayerMgr::instance().SaveNewHeadIconIdList(true, SeenMark(m_Id)); }

void HeadIconMgr::InitHeadIconMgr() {
    // Pointers from an earlier GetHeadIcon end here, as the entries are made anew.
    m_HeadIconList.clear();
    for (const HeadIconConfigUnit* row : HeadIconConfigMgr::GetAllHeadIconConfigUnit()) {
        // The login flag keeps icons earned in earlier sessions from being announced again.
        m_HeadIconList.emplace_back(row->m_IconId, false, row).isCheckCanUnlock(true);
    }
}

HeadIconBase* HeadIconMgr::GetHeadIcon(int id) {
    const auto found = std::ranges::find(m_HeadIconList, id, &HeadIconBase::m_Id);
    return found != m_HeadIconList.end() ? &*found : nullptr;
}

void HeadIconMgr::CheckAllHeadIconUnlock() {
    for (HeadIconBase& icon : m_HeadIconList) icon.isCheckCanUnlock(false);
}

bool HeadIconMgr::HasNewIcon() const { return std::ranges::any_of(m_HeadIconList, &HeadIconBase::IsNew); }

}  // namespace tamwick
