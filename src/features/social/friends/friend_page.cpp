/*
 * Shows the friends page with its six tabs, the cells in its list, and two dialogs, one for
 * inviting by code and one for confirming a deletion. FillTag is the centre: it takes a tab's rows
 * from FriendMgr or the guild, puts them in m_ShowingFriendList and refills the recycling list,
 * whose cells then read their row by index in ScrollCellIndex. The page and its cells share the
 * current tab, the rows and the cell nodes, so these must be set before cells are bound. Clicks in
 * a cell turn into visits, gifts or friend requests, and signals from the managers bring the page
 * back to FillTag.
 */
#include "features/social/friends/friend_page.h"

#include "engine/base/time.h"
#include "engine/canvas/input_field.h"
#include "engine/scene/settings.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/pages/guild_badge.h"
#include "features/hud/dialogs/briefs.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/gifts/gift_mgr.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "foundation/time_helper.h"
#include "guide_state/feature_guides.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/events/listeners.h"
#include "ui/ui.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

// Marks the tabs that are not selected, and also a cell's gift icon when no gift is left to send.
constexpr Color kTabGrey{0.75f, 0.75f, 0.75f, 1};

// Guild rows and badges show only while the guild itself is shown.
bool GuildShown() { return !CooperativeBuilding::LOCK && CooperativeBuilding::instance; }

FriendMgr& FriendList() { return FriendMgr::instance(); }

void Tip(std::string_view key) { Hud().CreateTipsTextUI(GameConfig::GetString(key)); }
void TipAt(const Ref<Node>& at, std::string_view key) { Hud().CreateTipsTextUI(at, GameConfig::GetString(key), 0.f); }

}  // namespace

TAMWICK_COMPONENT(UIFriendCell);

// The wanted tab must be stored before the page is shown, because OnShow reads it and then sets it
// back to 0.
Ref<UIPFriend> UIPFriend::AnimationShowAndToTag(int tag) {
    const auto page = UISystem::CreateAndGetUIPage<UIPFriend>();
    m_TargetTag = tag;
    page->AnimationShow();
    return page;
}

// Finds the controls and connects the page to the managers' signals. Most handlers check pVisible
// first, since a hidden page is filled anew by OnShow anyway.
void UIPFriend::OnCreateChild() {
    m_ImgClose = Clickable("ImgClose");
    m_ScrollRect = Child<RecyclingList>("ImgBg/Scroll Rect");
    m_TxtStrangerTime = Child<Text>("TxtStrangerListTip/TxtTime");
    m_StrangerTip = Child("TxtStrangerListTip");
    m_StrangerTip->SetActive(false);
    m_BtnInvite = Clickable("BtnInvite");
    // Button i lands at index i - 1, so Btn6 is at 5. The rest of the page relies on this when it
    // writes m_AllTagBtns[tag - 1].
    for (int i = 1; i <= 6; ++i) m_AllTagBtns.push_back(Clickable(fmt::format("TagBtns/Btn{}", i)));
    m_TxtRequests = Child<Text>("TagBtns/Btn2/Text");
    // Hides the number and its dot until a real count is written.
    ShowRequestCount(0);
    m_ImgNPC = Child("ImgBg/ImgNPC");
    m_TxtNpcTalk = Child<Text>("ImgBg/ImgNPC/ImgTalk/Text");
    m_ImgGiftBg = Child("ImgGiftBg");
    m_TxtGiftNum = Child<Text>("ImgGiftBg/TxtGiftNum");
    UITextBrief::Init(m_ImgGiftBg, GameConfig::GetString("Common.T60"), ETextBriefDir::UP, {0, 40});
    FriendList().RefreshWanted.Connect(this, [this](float delay) { RefreshFriendList(delay); });
    // A new gift day changes only what the cells say about gifts, not which rows exist, so binding
    // the present cells again is enough and the list is not refilled.
    GiftMgr::instance().SendDayTurned.Connect(this, [this] {
        if (!pVisible()) return;
        RefreshGiftNumLeft();
        RebindCells();
    });
    // The guild handlers below are connected only when the guild object exists at the time the
    // page is created.
    if (!CooperativeBuilding::instance) return;
    // The guild's tab and its help calls follow the guild.
    CooperativeBuilding& hall = *CooperativeBuilding::instance;
    hall.FriendsBaseInfoChange.Connect(this, [this] {
        if (pVisible()) RefreshCoopTagBtn();
    });
    // Only these two tabs take rows from the guild, so a help call there does not disturb the
    // others.
    hall.FriendsHelpChange.Connect(this, [this](uint32_t, bool) {
        if (pVisible() && (m_NowTag == NeedHelp || m_NowTag == Guild)) RefreshFriendList();
    });
    hall.FriendsJoinCoop.Connect(this, [this](uint32_t) {
        if (!pVisible()) return;
        GameConfig::DelayFramesDo(1, {this, [this] {
                                          RefreshCoopTagBtn();
                                          if (m_NowTag == Guild) RefreshFriendList();
                                      }});
    });
    hall.FriendsQuitCoop.Connect(this, [this](uint32_t playerId) {
        if (!pVisible()) return;
        GameConfig::DelayFramesDo(1, {this, [this, playerId] {
                                          // When the player is the one who left, the guild tab is
                                          // about to be hidden by RefreshCoopTagBtn, so the page
                                          // moves to the friends first. When another member
                                          // leaves, the current tab is just filled again.
                                          if (m_NowTag == Guild && playerId == PlayerMgr::instance().pPlayerId) {
                                              ClickTag(m_AllTagBtns[Friends - 1]);
                                          } else {
                                              RefreshFriendList();
                                          }
                                          RefreshCoopTagBtn();
                                      }});
    });
}

// Picks the tab to open, fills it through ClickTag and brings the counters up to date. The stored
// wish for a tab is used up here, so the next plain opening chooses for itself.
void UIPFriend::OnShow() {
    FriendList().RefreshAllFriendInfo(false);
    RefreshGiftNumLeft();
    int tag = m_TargetTag;
    // A wish for the guild tab is dropped while its button is hidden; 0 then goes through the
    // choice below.
    if (tag == Guild && !m_AllTagBtns[Guild - 1]->ActiveSelf()) tag = 0;
    // Anything outside the known tabs, such as 0, means no wish. One unread request is enough to
    // open the requests; with none the friends come up.
    if (tag < NeedHelp || tag > Guild) tag = FriendList().GetFriendWaitMyReplyCnt(true) > 0 ? Requests : Friends;
    ClickTag(m_AllTagBtns[tag - 1]);
    m_TargetTag = 0;
    // FillTag writes this count only for the requests tab, so it is written here for the other
    // tabs.
    WriteRequestCount();
    Hud().HideFriendStoreEntryRedPoint();
    RefreshCoopTagBtn();
    UIModalPage::OnShow();
}

// Hands the HUD the number of requests still unread. ScrollCellIndex marks a request as read when
// a cell shows it, so one that was never scrolled into view still counts.
void UIPFriend::OnHide() {
    Hud().ShowFriendEntryRedPoint(FriendList().GetFriendWaitMyReplyCnt(true));
    UIModalPage::OnHide();
}

// Asks for new strangers when their time is up and otherwise runs the countdown. With the last
// refresh at 100 and an interval of 300, due is 400: the text falls to zero at 400, and the
// request goes out once the clock has passed 401.
void UIPFriend::OnTick(float) {
    FriendMgr& friends = FriendList();
    const float now = Time::SinceStartup();
    const float due = friends.m_StrangerListLastRefreshClientTi + friends.m_StrangerListRefreshReq;
    if (now > due + 1) {
        // The start time moves before the request goes out, so the following ticks see a new due
        // time and do not ask again while the answer is under way.
        friends.m_StrangerListLastRefreshClientTi = now;
        friends.RefreshStrangerList();
    } else if (m_StrangerTip->ActiveSelf()) {
        // Between due and the request a second later the difference is negative, so it is held at
        // 0.
        m_TxtStrangerTime->SetText(
            TimeHelper::GetMatchTimeStringEx(std::max(0.f, due - now), PlayerMgr::instance().pLanguage()));
    }
}

// Whatever is neither the close nor the invite button is handed on as a tab button.
void UIPFriend::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_ImgClose) return ClosePage();
    if (go == m_BtnInvite) return UISystem::CreateAndGetUIPage<UIPInviteFriend>()->AnimationShow();
    ClickTag(go);
}

// Colours the tabs and derives the tag from the button's place: index 2 gives tag 3. A click on
// the tab already open is not filtered out and fills it again.
void UIPFriend::ClickTag(const Ref<Node>& button) {
    const auto found = std::ranges::find(m_AllTagBtns, button);
    for (const Ref<Node>& tab : m_AllTagBtns) {
        if (const Ref<Image> image = tab->Get<Image>()) image->SetColor(tab == button ? Color::White() : kTabGrey);
    }
    if (found == m_AllTagBtns.end()) return;
    FillTag(static_cast<int>(found - m_AllTagBtns.begin()) + 1);
}

// Collects the rows for a tab first, then switches the page's controls, and only then refills the
// cells. Also serves refreshes of the tab already open, so it must give the same result when
// called repeatedly.
void UIPFriend::FillTag(int tag) {
    FriendMgr& friends = FriendList();
    std::vector<FriendRow> rows;
    const char* emptyHint = nullptr;
    switch (tag) {
        case NeedHelp:
            rows = friends.GetFriendNeedHelpList();
            if (GuildShown()) {
                for (FriendRow& member : CooperativeBuilding::instance->GetMyCoopOthersMemberAsFriendUnitOnHelp()) {
                    // A guild member may also be a friend who needs help and so be in the list
                    // already. Ids are compared, not pointers, so that the player appears once
                    // even if the two sources hold separate row objects.
                    if (std::ranges::none_of(rows,
                                             [&](const FriendRow& r) { return r->m_FriendId == member->m_FriendId; }))
                        rows.push_back(std::move(member));
                }
            }
            // Set on each fill of this tab, refreshes included, and not just when the player
            // clicks it. The same goes for the flags of the tabs below.
            GuideFriends::m_ClickConfirm_1 = true;
            break;
        case Requests:
            rows = friends.GetFriendNoReplyList();
            GuideFriends::m_ClickConfirm_2 = true;
            break;
        case Friends:
            rows = friends.GetFriendOKList();
            emptyHint = "friend.npc.tip1";
            GuideFriends::m_ClickConfirm_3 = true;
            break;
        case Strangers:
            rows = friends.GetFriendStrangeList();
            emptyHint = "friend.npc.tip";
            GuideFriends::m_ClickConfirm_4 = true;
            break;
        case Helpers:
            rows = friends.GetFriendHelperList();
            emptyHint = "friend.npc.tip2";
            GuideFriends::m_ClickConfirm_5 = true;
            break;
        case Guild:
            if (GuildShown()) rows = CooperativeBuilding::instance->GetMyCoopOthersMemberAsFriendUnit();
            break;
        default: break;
    }
    // Must be set before RefillCells, because a cell chooses its buttons by this tag.
    m_NowTag = tag;
    // The gift counter belongs to the two tabs where a cell's button can send a gift.
    m_ImgGiftBg->SetActive(tag == Friends || tag == Guild);
    m_BtnInvite->SetActive(tag != Strangers && tag != Guild);
    m_StrangerTip->SetActive(tag == Strangers);
    // The figure speaks only on a tab that has a hint and no rows. An empty help, requests or
    // guild tab has no hint and stays blank.
    m_ImgNPC->SetActive(emptyHint && rows.empty());
    if (emptyHint) m_TxtNpcTalk->SetText(GameConfig::GetString(emptyHint));
    // The rows, the cleared cell slots and the total are in place before RefillCells, since a cell
    // being bound looks up its row by index and writes its own node into the slot. Slots of rows
    // not yet bound stay null.
    m_ShowingFriendList = std::move(rows);
    m_ShowFriendCellList.assign(m_ShowingFriendList.size(), nullptr);
    m_ScrollRect->SetTotalCount(static_cast<int>(m_ShowingFriendList.size()));
    m_ScrollRect->RefillCells();
    // Counts requests in both directions: two received and one sent give 3.
    if (tag == Requests) ShowRequestCount(static_cast<int>(m_ShowingFriendList.size()));
}

// Fills the current tab again, at once or after a delay. A new delayed call replaces the one still
// waiting, so calls with 2 seconds at times 0 and 1 give a single refresh at 3.
void UIPFriend::RefreshFriendList(float delay) {
    if (delay > 0) {
        if (m_DelayedRefresh != 0) GameConfig::StopDelayDo(m_DelayedRefresh);
        m_DelayedRefresh = GameConfig::DelayDo(delay, {this, [this] {
                                                           // Cleared before the refresh, as 0 means that no
                                                           // delay is waiting; otherwise a later call would try
                                                           // to stop one that has already run.
                                                           m_DelayedRefresh = 0;
                                                           RefreshFriendList();
                                                       }});
        return;
    }
    // Tags start at 1, so 0 means there is no tab to fill.
    if (m_NowTag == 0) return;
    FillTag(m_NowTag);
    // On the requests tab FillTag has just written the count.
    if (m_NowTag != Requests) WriteRequestCount();
}

void UIPFriend::WriteRequestCount() { ShowRequestCount(static_cast<int>(FriendList().GetFriendNoReplyList().size())); }

// The count stands on a red dot, which an empty tab does without.
void UIPFriend::ShowRequestCount(int count) {
    m_TxtRequests->SetText(std::to_string(count));
    m_TxtRequests->NodeRef()->SetActive(count > 0);
    if (const Ref<Node> dot = GetChildCtrl<Node>("TagBtns/Btn2/Dot")) dot->SetActive(count > 0);
}

void UIPFriend::RefreshGiftNumLeft() {
    m_TxtGiftNum->SetText(std::to_string(GiftMgr::instance().GetLeftGiftNumToSend()));
}

// Draws the bound cells again from the rows they have, without a refill.
void UIPFriend::RebindCells() {
    for (const Ref<Node>& cell : m_ShowFriendCellList) {
        if (!cell) continue;
        // The cell is asked for its own index instead of using its place in the list: a node
        // reused for row 8 may still stand in the slot of row 0 as well, and must be drawn as row
        // 8.
        if (const Ref<UIFriendCell> unit = cell->Get<UIFriendCell>()) unit->ScrollCellIndex(unit->pIdx());
    }
}

// Gives null when no row has this id, and also when its row has not been bound to a cell since the
// last fill.
Ref<Node> UIPFriend::GetFriendCellByFriendId(uint32_t id) const {
    for (size_t i = 0; i < m_ShowingFriendList.size(); ++i) {
        if (m_ShowingFriendList[i]->m_FriendId == id)
            return i < m_ShowFriendCellList.size() ? m_ShowFriendCellList[i] : nullptr;
    }
    return nullptr;
}

// While the guild is hidden, so is its tab; otherwise it stands for the player's own guild.
void UIPFriend::RefreshCoopTagBtn() {
    m_AllTagBtns[Guild - 1]->SetActive(GuildShown() && CooperativeBuilding::instance->IsInCooperative());
}

void UIFriendCell::OnCreate() {
    // An empty path stands for the cell itself. A button that the cell's layout lacks is passed
    // over.
    const auto listen = [this](std::string_view path, void (UIFriendCell::*handler)()) {
        const Ref<Node> target = path.empty() ? NodeRef() : NodeRef()->Find(path);
        if (!target) return;
        EventClickListener::Get(target)->onPointerClick = {
            this, [this, handler](PointerEvent&, Ref<Node>) { (this->*handler)(); }};
    };
    listen("", &UIFriendCell::OnClickCell);
    listen("BtnOK", &UIFriendCell::OnClickAction);
    listen("ImgClose", &UIFriendCell::OnClickRemove);
}

// Binds the cell to row idx and draws it. Cells are reused, so what an earlier row switched on has
// to be switched off again. The friendship state sets the buttons first, then the open tab
// overrides them. An index outside the rows leaves the cell as it was.
void UIFriendCell::ScrollCellIndex(int idx) {
    const auto& rows = UIPFriend::m_ShowingFriendList;
    if (idx < 0 || idx >= static_cast<int>(rows.size())) return;
    m_Idx = idx;
    if (idx < static_cast<int>(UIPFriend::m_ShowFriendCellList.size()))
        UIPFriend::m_ShowFriendCellList[idx] = NodeRef();
    m_FriendUnitData = rows[idx];
    const FriendUnitData& row = *m_FriendUnitData;
    const Ref<Node> cell = NodeRef();
    const auto child = [&cell](std::string_view path) { return cell->Find(path); };
    const auto show = [&child](std::string_view path, bool shown) {
        if (const Ref<Node> node = child(path)) node->SetActive(shown);
    };

    child("Icon")->Get<Image>()->SetSprite(GameConfig::GetPlayerHeadIconSprite(row.m_HeadIcon));
    std::string name = row.GetVillageName();
    if (name.empty()) name = GameConfig::GetString("island_name");
    const Ref<Text> nameText = child("Text")->Get<Text>();
    if (const auto cut = nameText->NodeRef()->Get<TextWithEllipsis>()) {
        cut->SetTxtWithEllipsis(name);
    } else {
        nameText->SetText(name);
    }
    // Undoes the shift to NamePos that an earlier row without buttons may have left on this cell.
    nameText->NodeRef()->SetLocalPosition(child("NamePos0")->LocalPosition());
    const Ref<Text> level = child("ImgLvl/TxtLvl")->Get<Text>();
    // Read once, before any shrinking. Taking the size from a reused label on each bind could pick
    // up an already reduced size and shrink it further.
    if (LVL_NORMAL_FONT_SIZE < 0) LVL_NORMAL_FONT_SIZE = level->FontSize();
    const std::string levelText = std::to_string(row.m_Lvl);
    level->SetText(levelText);
    // Levels of three digits or more get a smaller font: with a normal size of 30, level 99 keeps
    // 30 and level 100 gets 25, the fraction of 25.2 being cut off.
    level->SetFontSize(levelText.size() < 3 ? LVL_NORMAL_FONT_SIZE : static_cast<int>(LVL_NORMAL_FONT_SIZE * 0.84f));

    if (const Ref<Node> frame = child("ImgBg")) {
        if (const Ref<Image> image = frame->Get<Image>()) image->SetSprite(GameConfig::GetSprite("Q-kuang3"));
    }
    show("ImgHelpFlag", row.m_IsHelp != 0);
    const bool badge = GuildShown() && row.m_CooId != 0;
    show("CooIcon", badge);
    if (badge) DrawGuildBadge(child("CooIcon"), row.m_Badge, {"IconMask/ImgSymbol", "IconMask/ImgImage", "ImgFrame"});

    show("ImgRedPointFlag", row.m_State == FriendUnitData::Asking && !row.m_ReadWaitMyReplay);
    // Marked only after the dot is drawn, so the dot is visible on this first showing and gone at
    // the next bind. The rows are shared with FriendMgr, so its unread count falls too.
    if (row.m_State == FriendUnitData::Asking) m_FriendUnitData->m_ReadWaitMyReplay = true;

    const bool systemFriend = row.m_FriendId == wire::kSystemFriendId;
    const Ref<Text> label = child("BtnOK/Text")->Get<Text>();
    const GiftMgr& gifts = GiftMgr::instance();
    if (row.m_State == FriendUnitData::Friend && !systemFriend) {
        const bool sent = gifts.HasSendGiftTo(row.m_FriendId);
        show("BtnOK/ImgGift", !sent);
        // With no gifts left the icon turns grey but the button stays, so that a click can explain
        // why nothing is sent.
        child("BtnOK/ImgGift")->Get<Image>()->SetColor(gifts.IsNoGiftNum() ? kTabGrey : Color::White());
        show("ImgWasSendGift", sent);
        show("BtnOK", !sent);
        label->NodeRef()->SetActive(false);
        show("ImgClose", true);
    } else if (systemFriend) {
        // The built-in friend takes no gifts and cannot be removed. Without buttons beside it, the
        // name moves to its other position.
        show("BtnOK", false);
        show("ImgWasSendGift", false);
        show("ImgClose", false);
        nameText->NodeRef()->SetLocalPosition(child("NamePos")->LocalPosition());
    } else {
        show("BtnOK/ImgGift", false);
        show("ImgWasSendGift", false);
        label->NodeRef()->SetActive(true);
        show("ImgClose", true);
    }

    const auto labelled = [&](std::string_view key) {
        show("BtnOK", true);
        label->NodeRef()->SetActive(true);
        label->SetText(GameConfig::GetString(key));
    };
    show("TxtTip", false);
    // Has the last word over the buttons set by state above. A friend on the help tab, for
    // example, has just been given a gift button and loses it here.
    switch (UIPFriend::m_NowTag) {
        case UIPFriend::NeedHelp:
            show("BtnOK", false);
            show("ImgClose", false);
            show("ImgWasSendGift", false);
            nameText->NodeRef()->SetLocalPosition(child("NamePos")->LocalPosition());
            break;
        case UIPFriend::Requests:
            show("ImgWasSendGift", false);
            show("ImgClose", true);
            // The player's own request can only be withdrawn with the close button, so a text
            // replaces the action button. A request from the other side gets the button to accept
            // it.
            if (row.m_State == FriendUnitData::Asked) {
                show("TxtTip", true);
                child("TxtTip")->Get<Text>()->SetText(GameConfig::GetString("Common.T22"));
                show("BtnOK", false);
            } else {
                labelled("Common.T20");
            }
            break;
        case UIPFriend::Friends: show("ImgClose", !systemFriend); break;
        case UIPFriend::Strangers:
            labelled("Common.T21");
            show("ImgClose", false);
            break;
        case UIPFriend::Helpers:
            // Only a helper who is still a stranger can be asked; a friend, or one with a request
            // pending either way, gets no button.
            if (row.m_State == FriendUnitData::Stranger) {
                labelled("Common.T21");
            } else {
                show("BtnOK", false);
            }
            show("ImgClose", false);
            show("ImgRedPointFlag", false);
            break;
        default: break;
    }
    // A button silenced after sending answers again from here on.
    m_ActionSilenced = m_RemoveSilenced = false;
}

// Opens the town of the row's player. Offline, only the built-in friend can be visited.
void UIFriendCell::OnClickCell() {
    if (!UISystem::GetVisibleUIPage<UIPFriend>() || !m_FriendUnitData) return;
    const bool online = GameConfig::CheckIfOnline();
    if (!online && m_FriendUnitData->m_FriendId != wire::kSystemFriendId) return;
    VisitMgr& visits = VisitMgr::instance();
    const uint32_t id = m_FriendUnitData->m_FriendId;
    const auto& visited = visits.pOtherPlayerData();
    if (GameConfig::m_IsVisitingOther && visited && visited->m_OtherPlayerId == id) {
        // That town is on screen already.
        if (const Ref<UIPFriend> page = UISystem::GetVisibleUIPage<UIPFriend>()) page->AnimationHide();
    } else {
        GuideFriends::m_ClickConfirm = true;
        GuideFriendsHelp::m_ClickConfirm = true;
        visits.VisitOther(id, UISystem::GetVisibleUIPage<UIPFriend>());
    }
    GuideHouseMgr::CLICK_CONFIRM = true;
}

// One button with three meanings, chosen by the tab and, on the guild tab, by the row's state:
// there Asking accepts, Friend sends a gift, Stranger sends a request, and Asked does nothing.
void UIFriendCell::OnClickAction() {
    const Ref<UIPFriend> page = UISystem::GetVisibleUIPage<UIPFriend>();
    if (!page || !m_FriendUnitData || !GameConfig::CheckIfOnline()) return;
    const Ref<Node> button = NodeRef()->Find("BtnOK");
    // Set once a request or an acceptance is sent, so a second tap does not send it twice; the
    // next bind of the cell lifts it.
    if (m_ActionSilenced) return;
    const uint32_t id = m_FriendUnitData->m_FriendId;
    const int tag = UIPFriend::m_NowTag;
    const uint8_t state = m_FriendUnitData->m_State;
    if (tag == UIPFriend::Requests || (tag == UIPFriend::Guild && state == FriendUnitData::Asking)) {
        if (state != FriendUnitData::Asking) return;
        // Checked before the button is silenced, so a refusal by the limits leaves it usable.
        if (!FriendMgr::instance().CheckAndTipCanAddFriend(FriendMgr::EAddKind::Accept)) return;
        m_ActionSilenced = true;
        NetCodeMgr::instance().BeginReplyBeFriend(id);
        Tip("Common.T13");
    } else if (tag == UIPFriend::Friends || (tag == UIPFriend::Guild && state == FriendUnitData::Friend)) {
        GiftMgr& gifts = GiftMgr::instance();
        if (gifts.IsNoGiftNum()) return TipAt(button, "Common.T58");
        // When the gift is not sent, the cell and the counter stay as they are.
        if (!gifts.SendGiftTo(id)) return;
        TipAt(button, "Common.T56");
        // Gives the cell the look ScrollCellIndex gives a friend who already has a gift, without
        // refilling the list.
        button->SetActive(false);
        if (const Ref<Node> mark = NodeRef()->Find("ImgWasSendGift")) mark->SetActive(true);
        page->RefreshGiftNumLeft();
    } else if (tag == UIPFriend::Strangers || tag == UIPFriend::Helpers ||
               (tag == UIPFriend::Guild && state == FriendUnitData::Stranger)) {
        if (!FriendMgr::instance().CheckAndTipCanAddFriend(FriendMgr::EAddKind::Ask)) return;
        m_ActionSilenced = true;
        NetCodeMgr::instance().BeginAskBeFriend(id);
        Tip("Common.T23");
    }
}

// Deletes a friend after a confirmation, or withdraws or refuses a request at once. On the other
// tabs it does nothing.
void UIFriendCell::OnClickRemove() {
    const Ref<UIPFriend> page = UISystem::GetVisibleUIPage<UIPFriend>();
    if (!page || !m_FriendUnitData || !GameConfig::CheckIfOnline()) return;
    if (m_RemoveSilenced) return;
    // Copied for the dialog's callback: by the time the player answers, this cell may have been
    // bound to another row.
    const uint32_t id = m_FriendUnitData->m_FriendId;
    FriendMgr& friends = FriendMgr::instance();
    if (UIPFriend::m_NowTag == UIPFriend::Friends) {
        const auto dialog = UISystem::CreateAndGetUIPage<UIPDeleteFriend>();
        dialog->SetInfo({this,
                         [this, id] {
                             // Checked again because the connection may have been lost while the
                             // dialog was open.
                             if (!GameConfig::CheckIfOnline()) return;
                             m_RemoveSilenced = true;
                             NetCodeMgr::instance().BeginDelFriend(id);
                             // The row is changed locally before the refill, so the page does not
                             // wait for the server's answer to drop the friend.
                             FriendMgr::instance().RemoveLocally(id);
                             if (const auto shown = UISystem::GetUIPage<UIPFriend>()) shown->RefreshFriendList();
                             Tip("Common.T14");
                             FriendMgr::instance().FriendStateChanged.Raise(id);
                         }},
                        m_FriendUnitData->GetVillageName());
        dialog->AnimationShow();
    } else if (UIPFriend::m_NowTag == UIPFriend::Requests) {
        m_RemoveSilenced = true;
        // Read before RemoveLocally, which may turn the shared row into a stranger, and before the
        // refresh, which may bind the cell to another row. The tip and the signal below still need
        // the old state.
        const bool asked = m_FriendUnitData->m_State == FriendUnitData::Asked;
        if (asked) {
            NetCodeMgr::instance().BeginCancelAskBeFriend(id);
        } else {
            NetCodeMgr::instance().BeginReplyNotBeFriend(id);
        }
        friends.RemoveLocally(id);
        page->RefreshFriendList();
        Tip(asked ? "Common.T12" : "friend.reject.tip");
        if (asked) friends.FriendStateChanged.Raise(id);
    }
}

void UIPInviteFriend::OnCreateChild() {
    Clickable("ImgClose", &UIPInviteFriend::ClosePage);
    Clickable("BtnInvite", &UIPInviteFriend::OnInvite);
    m_InputField = Child<InputField>("InputField");
    m_InputField->onValueChanged.Connect(this, &UIPInviteFriend::OnTyped);
}

void UIPInviteFriend::OnShow() {
    Child<Text>("TxtYourCode")->SetText(PlayerMgr::instance().pInviteCode);
    UIModalPage::OnShow();
}

// Turns typed letters a to z into capitals, so ab1 becomes AB1, and leaves other bytes alone. The
// text is written back only if it differs, so that a change event raised by SetText finds nothing
// more to do and the calls end.
void UIPInviteFriend::OnTyped() {
    std::string code = m_InputField->GetText();
    for (char& c : code) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (code != m_InputField->GetText()) m_InputField->SetText(code);
}

// Sends a request by code. An empty field is ignored, and the player's own code or a limit reached
// ends the attempt with the dialog still open, so another code can be tried.
void UIPInviteFriend::OnInvite() {
    if (!pVisible() || !GameConfig::CheckIfOnline()) return;
    const std::string code = m_InputField->GetText();
    if (code.empty()) return;
    if (code == PlayerMgr::instance().pInviteCode) return Tip("Common.T95");
    if (!FriendMgr::instance().CheckAndTipCanAddFriend(FriendMgr::EAddKind::Ask)) return;
    NetCodeMgr::instance().BeginAskBeFriend(code);
    FriendMgr::instance().pInvitingWithCode = true;
    ClosePage();
}

// Call before showing the dialog. The callback replaces the one from an earlier use, so the dialog
// acts on the friend named in its text.
void UIPDeleteFriend::SetInfo(OnDeleteYes callback, const std::string& friendName) {
    m_DeleteYesEvent = std::move(callback);
    Child<Text>("TxtTip")->SetText(GameConfig::GetString("Common.T16", friendName));
}

void UIPDeleteFriend::OnCreateChild() {
    Clickable("ImgClose", &UIPDeleteFriend::ClosePage);
    Clickable("BtnDelete", [this] {
        // Without a callback the button does nothing, not even close the dialog.
        if (!pVisible() || !m_DeleteYesEvent) return;
        m_DeleteYesEvent();
        ClosePage();
    });
}

}  // namespace tamwick
