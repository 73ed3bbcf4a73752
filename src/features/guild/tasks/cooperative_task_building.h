#pragma once

#include <vector>

#include "engine/base/math.h"
#include "features/guild/tasks/coop_task_data.h"
#include "town/building/cant_move_building.h"

namespace tamwick {

// The guild's task board in the town. A tap only says that it is not open; the board keeps what the guild's match
// has no other home for: the tips that float over it, the doing flag, the week's race list and the season rankings.
class CooperativeTaskBuilding final : public CantMoveBuilding {
public:
    static inline Ref<CooperativeTaskBuilding> instance;
    // The colours of a task's reward numbers on the activity page, plain and as an extra.
    static constexpr Color NORMAL_REWARD_NUM_COLOR{0.415f, 0.333f, 0.219f, 1};
    static constexpr Color EX_REWARD_NUM_COLOR{0.984f, 0.89f, 0.282f, 1};
    // Guilds beyond this many leave the race list first if the server marked them so.
    static constexpr int WEEK_MATCH_RANK_MAX = 15;

    static void Create();

    Ref<Node> pTransform() const { return NodeRef(); }

    void OnSelect() override;
    void OnDeselect() override;
    void OnEnterVisitOther() override;
    void OnExitVisitOther() override;
    // Another account keeps nothing of this one's race, rankings or tips; the doing flag is the device's.
    void OnLoginClear();

    void ShowTaskTip(std::string_view taskIcon, bool success);
    void HideTaskTip();
    void ShowMatchAwardTip();
    void HideMatchAwardTip();
    bool pMatchAwardTipShowing() const { return static_cast<bool>(m_CooMatchAwardTip); }
    void ShowMatchGoingTip();
    void HideMatchGoingTip();
    bool pMatchGoingTipShowing() const { return static_cast<bool>(m_CooMatchGoingTip); }
    bool pTaskTipShowing() const { return m_CooTaskTip || m_CooMatchAwardTip || m_CooMatchGoingTip; }
    void OnClickIconTipUI();

    // While it is on, the HUD keeps showing the player's last guild task and how it went. Kept in the preferences.
    bool pDoingCooTask() const { return m_DoingCooTask; }
    void pDoingCooTask(bool doing);

    void OnRecvRefreshTaskByDiamondSuccess(const wire::G2C_CooRefreshTaskByDiamond& data);
    void OnRecvBuyTaskByDiamondSuccess(const wire::G2C_CooBuyTask& data);

    // The week's race
    void OnRecvCooWeekMatchTeams(const wire::G2C_CooWeekMatchTeams& data);
    CooperativeWeekMatchRank* GetCooInWeekMatchRank(uint32_t cooId);
    bool DelCooInWeekMatchRank(uint32_t cooId);
    // Puts the row below every row with as many points or more; gives its place from 1.
    int AddCooInWeekMatchRank(const CooperativeWeekMatchRank& rank);
    // The own guild's row follows its finished tasks at once.
    void OnMyCooWeekPointChange();
    // From 1; 0 when the own guild is not in the list.
    int GetMyCoopRankNumInWeekMatch() const;
    void OnRecvCooSeasonMatchRank(const wire::G2C_CooSeasonMatchRank& data);

    std::vector<CooperativeWeekMatchRank> m_WeekMatchRank;
    std::vector<CooperativeSeasonMatchRank> m_PrevSeasonMatchRank;
    std::vector<CooperativeSeasonMatchRank> m_SeasonMatchRank;

private:
    Ref<Node> ShowTip(std::string_view icon, int withCheck);

    bool m_DoingCooTask = true;
    Ref<Node> m_CooTaskTip, m_CooMatchAwardTip, m_CooMatchGoingTip;
    Vec3 m_CooTaskTipUIOffset{0.17f, 1.8f, 0};
};

// The guild's store in the town; the store itself opens from the guild's pages, and a tap only says it is not open.
class CooperativeStoreBuilding final : public CantMoveBuilding {
public:
    static inline Ref<CooperativeStoreBuilding> instance;

    static void Create();

    Ref<Node> pTransform() const { return NodeRef(); }

    void OnSelect() override;
    void OnDeselect() override;
    void OnEnterVisitOther() override;
    void OnExitVisitOther() override;
    void OnLoginClear() {}
};

}  // namespace tamwick
