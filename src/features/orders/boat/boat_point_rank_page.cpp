/*
 * Shows the boat-point rankings on two tabs, friends and everyone. Choosing a tab shows the list
 * already kept or asks the server for it; the answer comes back through TopListArrived to the
 * matching receive method, which keeps it and redraws if its tab is the open one. ShowList copies
 * the rows into the static m_PointTopListShowing, and each UIBoatPointRankCell reads its row from
 * there by index. The lists and request flags are static, so they outlive a single page.
 */
#include "features/orders/boat/boat_point_rank_page.h"

#include "engine/base/time.h"
#include "engine/scene/settings.h"
#include "features/orders/boat/boat_order_mgr.h"
#include "features/social/friends/friend_mgr.h"
#include "foundation/game_config.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

uint32_t OwnPoints() {
    const BoatOrderUnit* boat = BoatOrderMgr::instance().pData();
    // Before the boat data exists the page shows 0 points.
    return boat ? boat->m_Point : 0;
}

}  // namespace

TAMWICK_COMPONENT(UIBoatPointRankCell);

void UIPBoatPointRank::ClearCache() {
    m_PointTopListFriend.reset();
    m_PointTopListGlobal.reset();
    m_GettingFriendTopListData = m_GettingGlobalTopListData = false;
    // 0 means never asked, so the next friend request need not wait out the interval.
    m_GetFriendTopListLastTime = 0;
    m_PointTopListShowing.clear();
}

void UIPBoatPointRank::OnCreateChild() {
    m_ImgClose = Clickable("ImgClose");
    m_Tag1 = Clickable("Tag1");
    m_Tag2 = Clickable("Tag2");
    m_ScrollRect = Child<RecyclingList>("ScrollBg/ScrollRect");
    m_TxtMyRank = Child<Text>("ImgMyPoint/TxtNum");
    m_TxtMyLvl = Child<Text>("ImgMyPoint/ImgLvl/Text");
    m_TxtMyName = Child<Text>("ImgMyPoint/TxtName");
    m_TxtMyPoint = Child<Text>("ImgMyPoint/ImgBoatPoint/Text");
    BoatOrderMgr::instance().TopListArrived.Connect(this, [this](int type, const List& list) {
        if (!pVisible()) return;
        // Type 0 is the friends' list; any other value is taken as the global one.
        type == 0 ? OnRecvTopListFriend(list) : OnRecvTopListGlobal(list);
    });
}

void UIPBoatPointRank::OnShow() {
    UIModalPage::OnShow();
    const PlayerMgr& player = PlayerMgr::instance();
    // The player's own line is filled from local data, so it can be read before any ranking
    // arrives. Only the rank waits for ShowList.
    m_TxtMyLvl->SetText(std::to_string(player.pLvl()));
    m_TxtMyName->SetText(player.pVillageName());
    m_TxtMyPoint->SetText(std::to_string(OwnPoints()));
    SelectFriendTag();
}

void UIPBoatPointRank::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_ImgClose) {
        ClosePage();
    } else if (go == m_Tag1) {
        SelectFriendTag();
    } else if (go == m_Tag2) {
        SelectGlobalTag();
    }
}

void UIPBoatPointRank::PlayTagSelect(const Ref<Node>& tag) { PlayTween::Play(tag, "Select", true); }

void UIPBoatPointRank::PlayTagDeselect(const Ref<Node>& tag) { PlayTween::Play(tag, "Select", false); }

void UIPBoatPointRank::SelectFriendTag() {
    // m_SelectTag starts at 0, which is neither tab, so the first choice goes through. Tapping the
    // open tab again neither replays the tween nor sends a request.
    if (m_SelectTag == 1) return;
    m_SelectTag = 1;
    PlayTagSelect(m_Tag1);
    PlayTagDeselect(m_Tag2);
    if (m_PointTopListFriend || m_GettingFriendTopListData) {
        // A kept list is redrawn at once. With a request still out the optional is empty, which
        // clears the rows so that the other tab's do not stay under this heading.
        OnRecvTopListFriend(m_PointTopListFriend);
        return;
    }
    const float now = Time::SinceStartup();
    // At most one request per FRIEND_ASK_INTERVAL: after asking at second 100, a try at 106 or 110
    // shows what is there, and one at 111 asks again.
    if (m_GetFriendTopListLastTime > 0 && now - m_GetFriendTopListLastTime <= FRIEND_ASK_INTERVAL) {
        OnRecvTopListFriend(m_PointTopListFriend);
        return;
    }
    m_GetFriendTopListLastTime = now;
    m_GettingFriendTopListData = true;
    NetCodeMgr::instance().BeginUploadGetBoatPointFriendTopList();
}

void UIPBoatPointRank::SelectGlobalTag() {
    if (m_SelectTag == 2) return;
    m_SelectTag = 2;
    PlayTagSelect(m_Tag2);
    PlayTagDeselect(m_Tag1);
    if (m_PointTopListGlobal || m_GettingGlobalTopListData) {
        OnRecvTopListGlobal(m_PointTopListGlobal);
        return;
    }
    // The global list has no interval; the kept list and this flag decide whether to ask.
    m_GettingGlobalTopListData = true;
    NetCodeMgr::instance().BeginUploadGetBoatPointGlobalTopList();
}

void UIPBoatPointRank::OnRecvTopListFriend(const std::optional<List>& list) {
    // The argument may be the kept optional itself, as when a tab is chosen again, and the
    // assignment then changes nothing. The list is kept even if the other tab is open.
    m_PointTopListFriend = list;
    m_GettingFriendTopListData = false;
    if (m_SelectTag == 1) ShowList(list, false);
}

void UIPBoatPointRank::OnRecvTopListGlobal(const std::optional<List>& list) {
    m_PointTopListGlobal = list;
    m_GettingGlobalTopListData = false;
    if (m_SelectTag == 2) ShowList(list, true);
}

void UIPBoatPointRank::ShowList(const std::optional<List>& list, bool global) {
    // Must be filled before the list view is told its count, because cells read their rows from
    // here. No list at all becomes an empty one.
    m_PointTopListShowing = list.value_or(List{});
    const uint32_t me = PlayerMgr::instance().pPlayerId;
    const auto mine = std::ranges::find(m_PointTopListShowing, me, &wire::BoatPointRank::m_PlayerId);
    if (mine != m_PointTopListShowing.end()) {
        // The place is the position in the list counted from 1, so the player's id at index 4
        // shows 5. The rows are therefore expected in ranking order.
        m_TxtMyRank->SetText(std::to_string(mine - m_PointTopListShowing.begin() + 1));
    } else if (global) {
        m_TxtMyRank->SetText("--");
    }
    m_ScrollRect->SetTotalCount(static_cast<int>(m_PointTopListShowing.size()));
    m_ScrollRect->RefillCells();
    // A list that comes while the page pops in finds the view not laid out yet; the next frame has it.
    GameConfig::DelayFramesDo(1, {this, [this] { m_ScrollRect->RefillCells(); }});
}

void ShowPointRankLine(const Ref<Node>& cell, const PointRankLine& line) {
    // The cell must hold a Text at each path used below, since the result is used without a check.
    const auto text = [&cell](std::string_view path) { return cell->Child(path)->Get<Text>(); };
    text("TxtNum")->SetText(std::to_string(line.place));
    text("ImgBoatPoint/Text")->SetText(std::to_string(line.points));
    const PlayerMgr& player = PlayerMgr::instance();
    const bool mine = line.playerId == player.pPlayerId;
    cell->Get<Image>()->SetSprite(GameConfig::GetSprite(mine ? "icon_huoyun_02" : "icon_huoyun_01"));
    // Left null for the player's own line, so the values below are chosen in order: own data, the
    // friend's record, then the ranking row. A friend ranked at level 11 but known here at 12
    // shows 12.
    const FriendRow known = mine ? nullptr : FriendMgr::instance().GetFriendUnit(line.playerId);
    text("ImgLvl/Text")->SetText(std::to_string(mine ? player.pLvl() : known ? known->m_Lvl : line.lvl));
    text("TxtName")->SetText(mine    ? player.pVillageName()
                             : known ? known->GetVillageName()
                                     : std::string(line.villageName));
}

void UIBoatPointRankCell::ScrollCellIndex(int idx) {
    m_Idx = idx;
    const auto& rows = UIPBoatPointRank::m_PointTopListShowing;
    // The index is checked against the list of the moment; a cell outside it keeps its number but
    // draws nothing new.
    if (idx < 0 || idx >= static_cast<int>(rows.size())) return;
    const wire::BoatPointRank& row = rows[idx];
    // The place is the index plus 1. The village name may be passed as a view into the row, which
    // stays valid because the list does not change during this call.
    ShowPointRankLine(NodeRef(), {idx + 1, row.m_PlayerId, row.m_Lvl, row.m_VillageName, row.m_Point});
}

}  // namespace tamwick
