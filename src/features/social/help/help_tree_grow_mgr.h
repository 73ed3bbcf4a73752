#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "save/social_records.h"

namespace tamwick {

struct PlayerDataFromLocal;

// Help on fruit trees between players: how often the player has helped each town's trees today, and the help that the
// player's own trees have received, which the trees show and take when tapped.
class HelpTreeGrowMgr final : public Singleton<HelpTreeGrowMgr> {
public:
    // A helper's head over a helped tree, here and in a visited town.
    static inline const Vec3 HELP_FLAG_HEAD_SCALE{0.71f, 0.71f, 0.71f};

    // Kept for the order of start-up; the manager is made on first use.
    static void Init() { instance(); }

    // Restores both lists from empty; a received record whose tree is gone is dropped.
    void InitFromData(const PlayerDataFromLocal& data);
    // The day's given help starts again after midnight.
    void CheckHelpNumRunTime();
    // The day's given help was emptied while the game ran: the system friend's trees and an open visit menu follow.
    Signal<> HelpDayTurned;
    void WriteTo(PlayerDataFromLocal& data) const;
    void OnLoginClear();

    int GetToHelpTreeGrowCnt(uint32_t playerId) const;
    // Not clamped: more help than allowed gives a negative number.
    int GetToHelpTreeGrowLeftCnt(uint32_t playerId) const;
    ToHelpTreeGrow* GetToHelpTreeGrow(uint32_t playerId);
    // Counts one more help for `playerId` today.
    void AddToHelpTreeGrow(uint32_t playerId);

    std::shared_ptr<TreeHelpInfo> GetTreeHelpInfo(uint32_t treeBuildingId) const;
    std::shared_ptr<TreeHelpInfo> NewTreeHelpInfo(uint32_t treeBuildingId);
    void DeleteHelpInfo(uint32_t treeBuildingId);

    const std::vector<ToHelpTreeGrow>& pToHelpTreeGrowList() const { return m_ToHelpTreeGrowList; }
    const std::vector<std::shared_ptr<TreeHelpInfo>>& pTreeHelpInfoList() const { return m_TreeHelpInfoList; }
    uint64_t pToHelpCntRefreshLastTime() const { return m_ToHelpCntRefreshLastTime; }

private:
    uint64_t m_ToHelpCntRefreshLastTime = 0;
    std::vector<ToHelpTreeGrow> m_ToHelpTreeGrowList;
    // Shared with the trees that show them.
    std::vector<std::shared_ptr<TreeHelpInfo>> m_TreeHelpInfoList;
};

}  // namespace tamwick
