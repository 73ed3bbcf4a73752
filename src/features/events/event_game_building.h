#pragma once

#include <optional>
#include <vector>

#include "engine/scene/sequence.h"
#include "foundation/item_unit.h"
#include "protocol/records/pastimes.h"
#include "town/building/cant_move_building.h"

namespace tamwick {

class UIPActiveGame;
class UIPActivePointRank;

using EventRankList = std::vector<wire::EventGamePointsRankPlayerInfo>;
using EventPKList = std::vector<wire::EventGamePointsPKPlayerInfo>;

// The fair ground: the place of a timed event that the server runs. During the event the player spends tickets on a
// short game for points, which unlock personal stage awards and rank the player among friends, the guild and everyone.
// Everything here lives in memory only; the server sends it again after each login. Without event data a tap only
// says that nothing is on.
class EventGameBuilding final : public CantMoveBuilding {
public:
    enum RankType : uint8_t { GLOBAL_RANK = 0, FRIEND_RANK = 1, COOP_RANK = 2 };
    // Real seconds before the same rank list may be asked for again.
    static constexpr float RANK_ASK_INTERVAL = 300;
    static constexpr float PK_ASK_DELAY_AFTER_FIRST_STAGE = 1;
    static constexpr float COUNTDOWN_STEP = 0.2f;

    static inline Ref<EventGameBuilding> instance;
    // Whether the ticket make being started was partly bought with diamonds; goes with the make request.
    static inline bool m_IfOperateUseDiamond = false;
    static bool pIfOperateUseDiamond() { return m_IfOperateUseDiamond; }
    static void pIfOperateUseDiamond(bool used) { m_IfOperateUseDiamond = used; }
    // The event page while it is shown; the page sets and clears it.
    static inline Ref<UIPActiveGame> m_PageActiveGame;
    // Guild membership, for the guild's rank list.
    static bool IsInCooperative();

    static Ref<EventGameBuilding> Create();

    Ref<Node> pTransform() const { return m_Transform; }
    const wire::G2C_NotifyEventInfo* pEventGameInfo() const { return m_EventGameInfo ? &*m_EventGameInfo : nullptr; }
    // Event data with a state other than "none": the pages may open.
    bool HasOpenEvent() const;
    bool pCountdownStarted() const { return m_UpdatingCooTask; }
    const EventRankList& pGlobalRankList() const { return m_GlobalRankList; }
    const EventRankList& pFriendRankList() const { return m_FriendRankList; }
    const EventRankList& pCoopRankList() const { return m_CoopRankList; }
    const EventRankList& pRankList(RankType type) const;
    const EventPKList& pPKList() const { return m_PKList; }
    const std::vector<wire::EventGamePointsPKAward>& pPKAwardList() const { return m_PKAwardList; }
    Ref<Node> pNoEventTip() const { return m_NoEventTip; }
    // The guild code empties the guild's list when the player leaves; the time of the last ask stays.
    void ClearCoopRankList() { m_CoopRankList.clear(); }

    void OnSelect() override;

    // From the server
    void OnRecvNotifyEventInfo(const wire::G2C_NotifyEventInfo& info);
    void OnRecvNotifyUpdateEventEndlessStageAward(const wire::G2C_NotifyUpdateEventEndlessStageAward& stage);
    void OnRecvNotifyEventGamePointsRankList(const wire::G2C_NotifyEventGamePointsRankList& list);
    void OnRecvNotifyEventGamePointsPKMatchInfo(const wire::G2C_NotifyEventGamePointsPKMatchInfo& group);

    // A game: the event page's play button, and the play page's close.
    bool BeginPlayEventGame();
    void FinishGame(int score);
    bool BeginFinishEventGame(int points);
    // The next stage whose award may be collected: at most the one after the last collected, if the points reach it.
    const wire::EventStageAward* GetStageAwardCanCollect() const;
    bool BeginCollectEventGameStageAward(const wire::EventStageAward& stage);

    // Each asks only when it has not within the last RANK_ASK_INTERVAL real seconds.
    void BeginGetGlobalRankList();
    void BeginGetFriendRankList();
    // Only in a guild; true when it asked.
    bool BeginGetCoopRankList();

    // Stable, by points from most to fewest; then each row's rank is its place from 1.
    static void SortRankListByPoints(EventRankList& list) { SortByPoints(list); }
    void SortPKListByPoints() { SortByPoints(m_PKList); }
    const wire::EventGamePointsPKPlayerInfo* GetPKPlayerInfo(uint32_t playerId) const;
    bool RemovePKPlayerInfo(uint32_t playerId);

    // A login as someone else keeps nothing of the last one's event.
    void ForgetLogin();

private:
    // Neighbours swap only when the first has strictly fewer points, so equal points keep the order they came in.
    template <class Row>
    static void SortByPoints(std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size());
        for (int i = 0; i < n - 1; ++i) {
            for (int j = 0; j < n - i - 1; ++j) {
                if (rows[j].m_Points < rows[j + 1].m_Points) std::swap(rows[j], rows[j + 1]);
            }
        }
        for (int k = 0; k < n; ++k) rows[k].m_Rank = k + 1;
    }
    Sequence CorCountdown();
    static bool AskRankList(float& lastTime);
    void RequestPKMatchInfo();

    Ref<Node> m_Transform;
    Ref<Node> m_NoEventTip;
    int m_PKAskDelayId = 0;
    bool m_UpdatingCooTask = false;
    std::optional<wire::G2C_NotifyEventInfo> m_EventGameInfo;
    float m_GetGlobalRankListLastTime = 0, m_GetFriendRankListLastTime = 0, m_GetCoopRankListLastTime = 0;
    EventRankList m_GlobalRankList, m_FriendRankList, m_CoopRankList;
    EventPKList m_PKList;
    std::vector<wire::EventGamePointsPKAward> m_PKAwardList;
};

// Copies of the server's item stacks, as the pages and rewards take them.
std::vector<ItemIDAndNumUnit> ToItemList(const std::vector<wire::ItemStack>& stacks);
// A stack from the server names goods of the item table, and a count of at least nothing.
bool IsSoundStack(const wire::ItemStack& stack);

}  // namespace tamwick
