#pragma once

#include <array>

#include "engine/canvas/recycling_list.h"
#include "features/events/event_game_building.h"
#include "ui/page/page_core.h"

namespace tamwick {

class Text;
class RecyclingList;

// The fair's points of friends, of the guild and of everyone, with the player's own line at the foot. It opens over
// the event page, which holds the town already.
class UIPActivePointRank final : public UIPageCore {
public:
    enum Tab { TAB_FRIEND = 1, TAB_COOP = 2, TAB_ALL = 3 };
    static constexpr float m_TabSelectOrDeselectPlayTime = 0.25f;
    static constexpr float NO_COOP_LIST_TIP_DROP = 30;

    // The rows that the cells show.
    static inline EventRankList m_PointTopListShowing;

    int pSelectTag() const { return m_SelectTag; }
    void OnCreateChild() override;
    // None shows no rows and no own rank.
    void OnRecvTopList(const EventRankList* list);
    void ClickTab(int tab);
    void SelectFriendTag();
    void SelectCoopTag();
    void SelectGlobalTag();
    void OnClickModalBackground() override;

private:
    void OnShow() override;
    void OnHide() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;

    Ref<Node> m_BtnClose, m_TagFriend, m_TagCoop, m_TagAll;
    std::array<Ref<Node>, 3> m_AllAdroningBtnList;
    Ref<RecyclingList> m_ScrollRect;
    Ref<Text> m_TxtMyRank, m_TxtMyLvl, m_TxtMyName, m_TxtMyPoint;
    int m_SelectTag = 0;
};

// One line of the fair's ranking.
class UIActivePointRankCell final : public ScrollCellDataUnit {
public:
    int m_Idx = 0;
    void ScrollCellIndex(int idx) override;
};

}  // namespace tamwick
