#include "features/social/visit/sys_friend_help.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "features/social/help/help_tree_grow_mgr.h"
#include "features/social/visit/visit_data.h"
#include "foundation/basic_config.h"
#include "foundation/time_helper.h"
#include "net/net_code_mgr.h"
#include "save/player_data.h"
#include "town/building/building_config.h"

namespace tamwick {
namespace {

uint64_t Now() { return NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup()); }

bool IsTreeRow(const BuildingUnitData& building) {
    const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(building.m_Type, building.m_Level);
    return row && row->IsTreeGrowTypeBuilding();
}

}  // namespace

void SysFriendHelpMgr::OnLoginClear() {
    m_HelpFlag = 0;
    m_TreeHelpRefreshTime = 0;
    m_Trees.clear();
}

void SysFriendHelpMgr::InitSysFriendHelpFromData(const PlayerDataFromLocal& data) {
    // TODO(social): the system friend's train, boat and voyage requests of the day, with their help bits
    m_TreeHelpRefreshTime = data.sysFriendTreeHelpRefreshTime;
    if (TimeHelper::IsSameDay(m_TreeHelpRefreshTime, Now())) m_Trees = data.sysFriendTreeHelpList;
}

void SysFriendHelpMgr::WriteTo(PlayerDataFromLocal& data) const {
    data.sysFriendTreeHelpRefreshTime = m_TreeHelpRefreshTime;
    data.sysFriendTreeHelpList = m_Trees;
}

void SysFriendHelpMgr::ResetSysFriendHelp(VisitOtherData& visit) {
    if (!visit.m_PlayerData) return;
    const uint64_t now = Now();
    std::vector<BuildingUnitData>& buildings = visit.m_PlayerData->buildingList;
    const int left =
        BasicConfigMgr::MAX_HELP_NUM - HelpTreeGrowMgr::instance().GetToHelpTreeGrowCnt(visit.m_OtherPlayerId);
    if (m_Trees.empty() && left >= 1) m_TreeHelpRefreshTime = 0;

    if (!TimeHelper::IsSameDay(m_TreeHelpRefreshTime, now)) {
        m_Trees.clear();
        std::vector<BuildingUnitData*> candidates;
        for (BuildingUnitData& building : buildings) {
            if (IsTreeRow(building)) candidates.push_back(&building);
        }
        const int count = static_cast<int>(candidates.size());
        if (count > 0) {
            // One or two trees ask in a small orchard, three to six in a large one.
            const int low = count > 2 ? 3 : 1;
            const int high = count > 5 ? 7 : count + 1;
            const int asking = Random::Range(low, high);
            m_TreeHelpRefreshTime = now;
            for (int i = 0; i < asking; ++i) {
                const int pick = Random::Range(0, static_cast<int>(candidates.size()));
                BuildingUnitData* tree = candidates[pick];
                candidates.erase(candidates.begin() + pick);
                tree->m_BeginProduceTime = now;
                tree->m_Harvestable = false;
                m_Trees.push_back({.m_TreeHelpId = tree->m_Id, .m_TreeGrowBeginTime = now});
            }
        }
    } else {
        // The same trees as earlier today, grown as far as they had.
        for (BuildingUnitData& building : buildings) {
            const auto asked = std::ranges::find(m_Trees, building.m_Id, &SysFriendTreeHelp::m_TreeHelpId);
            if (asked == m_Trees.end() || !IsTreeRow(building)) continue;
            building.m_Harvestable = false;
            building.m_BeginProduceTime = asked->m_TreeGrowBeginTime;
        }
    }
    visit.m_HelpFlag = m_HelpFlag;
}

bool SysFriendHelpMgr::IsSysFriendTreeHelpByMe(uint32_t treeBuildingId) const {
    const auto found = std::ranges::find(m_Trees, treeBuildingId, &SysFriendTreeHelp::m_TreeHelpId);
    return found != m_Trees.end() && found->m_TreeHelpByMe;
}

void SysFriendHelpMgr::OnSysFriendTreeHelp(uint32_t treeBuildingId) {
    const auto found = std::ranges::find(m_Trees, treeBuildingId, &SysFriendTreeHelp::m_TreeHelpId);
    if (found != m_Trees.end()) found->m_TreeHelpByMe = true;
}

}  // namespace tamwick
