/*
 * Shows the fair's ranking for friends, the guild or everyone, one list at a time. A tab click
 * takes the building's stored list if it has rows, and otherwise asks the building to fetch it.
 * Either way the rows arrive through OnRecvTopList, which copies them into a static list, works
 * out the player's own rank and refills the scroll view. The cells then read their line from that
 * static list by index.
 */
#include "features/events/pages/event_rank_page.h"

#include "engine/scene/settings.h"
#include "features/events/pages/event_page.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/boat/boat_point_rank_page.h"
#include "foundation/game_config.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {

TAMWICK_COMPONENT(UIActivePointRankCell);

void UIPActivePointRank::OnCreateChild() {
    m_BtnClose = Clickable("ImgClose");
    m_TagFriend = Clickable("Arry/Tag1");
    m_TagCoop = Clickable("Arry/Tag2");
    m_TagAll = Clickable("Arry/Tag3");
    // The order follows the Tab values less one, as ClickTab passes tab - 1 on to ShowEventTabs.
    m_AllAdroningBtnList = {m_TagFriend, m_TagCoop, m_TagAll};
    m_ScrollRect = Child<RecyclingList>("ScrollBg/ScrollRect");
    m_TxtMyRank = Child<Text>("ImgMyPoint/TxtNum");
    m_TxtMyLvl = Child<Text>("ImgMyPoint/ImgLvl/Text");
    m_TxtMyName = Child<Text>("ImgMyPoint/TxtName");
    m_TxtMyPoint = Child<Text>("ImgMyPoint/ImgBoatPoint/Text");
}

// Opened only from the event page, so there is event data; without it the own points read 0.
void UIPActivePointRank::OnShow() {
    // The rows are static and outlive the page, so those of an earlier opening are dropped first.
    // This has to come before ClickTab, which may fill them at once from a stored list.
    m_PointTopListShowing.clear();
    ClickTab(TAB_FRIEND);
    const PlayerMgr& player = PlayerMgr::instance();
    m_TxtMyLvl->SetText(std::to_string(player.pLvl()));
    m_TxtMyName->SetText(player.pVillageName());
    const Ref<EventGameBuilding> fair = EventGameBuilding::instance;
    const wire::G2C_NotifyEventInfo* info = fair ? fair->pEventGameInfo() : nullptr;
    m_TxtMyPoint->SetText(std::to_string(info ? info->m_CurrPoints : 0));
    GameConfig::PlayGameSound(GameConfig::GetModalPageShowSound());
    // Outside a cooperative the guild tab is only hidden. It keeps its place in the array, so the
    // index of the third tab does not shift.
    m_TagCoop->SetActive(EventGameBuilding::IsInCooperative());
}

// The page is deleted on hiding, so its tab choice does not carry over to the next opening.
void UIPActivePointRank::OnHide() { UISystem::DeleteUIPage(this); }

void UIPActivePointRank::OnClickModalBackground() {
    if (pVisible()) AnimationHide();
}

void UIPActivePointRank::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnClose) {
        AnimationHide();
    } else if (go == m_TagFriend) {
        ClickTab(TAB_FRIEND);
    } else if (go == m_TagCoop) {
        ClickTab(TAB_COOP);
    } else if (go == m_TagAll) {
        ClickTab(TAB_ALL);
    }
}

// A value other than TAB_ALL or TAB_COOP selects the friends.
void UIPActivePointRank::ClickTab(int tab) {
    m_SelectTag = tab;
    if (tab == TAB_ALL) {
        SelectGlobalTag();
    } else if (tab == TAB_COOP) {
        SelectCoopTag();
    } else {
        SelectFriendTag();
    }
    ShowEventTabs(m_AllAdroningBtnList, tab - 1);
}

void UIPActivePointRank::SelectFriendTag() {
    const Ref<EventGameBuilding> fair = EventGameBuilding::instance;
    if (!fair) return;
    // An empty list counts as not fetched yet. The request goes out and the rows on show stay as
    // they are until OnRecvTopList is called. A list with rows is shown straight away, with no new
    // request.
    if (fair->pFriendRankList().empty()) {
        fair->BeginGetFriendRankList();
        return;
    }
    OnRecvTopList(&fair->pFriendRankList());
}

void UIPActivePointRank::SelectGlobalTag() {
    const Ref<EventGameBuilding> fair = EventGameBuilding::instance;
    if (!fair) return;
    // Works as for friends: show what is stored, or ask and wait.
    if (fair->pGlobalRankList().empty()) {
        fair->BeginGetGlobalRankList();
        return;
    }
    OnRecvTopList(&fair->pGlobalRankList());
}

void UIPActivePointRank::SelectCoopTag() {
    const Ref<EventGameBuilding> fair = EventGameBuilding::instance;
    if (!fair) return;
    if (!fair->pCoopRankList().empty()) {
        OnRecvTopList(&fair->pCoopRankList());
        return;
    }
    // The result tells whether a request is under way. If not, no answer will follow, so the rows
    // are cleared here, which also sets the own rank to "--", and a tip appears at the tab.
    if (fair->BeginGetCoopRankList()) return;
    OnRecvTopList(nullptr);
    Hud().CreateTipsTextUI(m_TagCoop->Position(), GameConfig::GetString("EventGame.NoGuildRanks"), 0,
                           -NO_COOP_LIST_TIP_DROP);
}

void UIPActivePointRank::OnRecvTopList(const EventRankList* list) {
    // A copy is kept because the cells look the rows up again while the player scrolls. A later
    // change to the building's list shows only after another call.
    m_PointTopListShowing = list ? *list : EventRankList{};
    const uint32_t me = PlayerMgr::instance().pPlayerId;
    // The rank is the place in the list, so the list must already be in ranking order: a match at
    // index 4 reads 5. A player who is not in it gets "--".
    const auto mine = std::ranges::find(m_PointTopListShowing, me, &wire::EventGamePointsRankPlayerInfo::m_PlayerId);
    m_TxtMyRank->SetText(mine != m_PointTopListShowing.end() ? std::to_string(mine - m_PointTopListShowing.begin() + 1)
                                                             : std::string("--"));
    // The count must be set before the refill, which builds the cells from it.
    m_ScrollRect->SetTotalCount(static_cast<int>(m_PointTopListShowing.size()));
    m_ScrollRect->RefillCells();
    // A list that comes while the page pops in finds the view not laid out yet; the next frame has it.
    GameConfig::DelayFramesDo(1, {this, [this] { m_ScrollRect->RefillCells(); }});
}

void UIActivePointRankCell::ScrollCellIndex(int idx) {
    m_Idx = idx;
    const EventRankList& rows = UIPActivePointRank::m_PointTopListShowing;
    // An index outside the present rows leaves the line as it was. Otherwise the shown place is
    // the index plus one, so row 0 reads 1.
    if (idx < 0 || idx >= std::ssize(rows)) return;
    const wire::EventGamePointsRankPlayerInfo& row = rows[idx];
    ShowPointRankLine(NodeRef(), {idx + 1, row.m_PlayerId, row.m_Lvl, row.m_VillageName, row.m_Points});
}

}  // namespace tamwick
