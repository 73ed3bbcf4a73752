/*
 * Draws the guild chat and carries out what the player does in it: talking, asking for an item,
 * giving one and visiting the sender of a help call. The guild hall owns the messages; ShowList
 * copies them into a static list, and cells bind to entries of that copy by index through
 * ScrollCellIndex. Signals from the hall, connected once in OnCreateChild, redraw the list, one
 * line or one sender's lines while the page is visible. Drawing a line also marks it read, so the
 * unread state must be asked for before a cell is drawn. Gifts go to the hall first, and items or
 * diamonds are taken after it accepts.
 */
#include "features/guild/pages/uip_coop_message_bar.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/slider.h"
#include "engine/scene/settings.h"
#include "features/guild/pages/guild_badge.h"
#include "features/guild/pages/ui_coop_ctrl_cell.h"
#include "features/guild/pages/uip_cooperative.h"
#include "features/guild/pages/uip_request_item_coop_chat.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "foundation/ids.h"
#include "foundation/time_helper.h"
#include "fx/audio/sound.h"
#include "fx/audio/sound_names.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/events/listeners.h"
#include "ui/text/localize.h"
#include "ui/tools.h"
#include "ui/tween/play_tween.h"
#include "ui/ui.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

constexpr size_t kTalkBytes = 120;
// Colours the countdown while the request wait is shortened; otherwise CorItemRequestUpdate paints
// it white.
constexpr Color kShortenedCD{1, 0.5176471f, 0.92941177f, 1};
// Channels are bytes divided by 255, so 0x89, which is 137, gives a red of about 0.54. The f
// suffix keeps the division from being done in integers, which would give 0.
constexpr Color kLeftLine{0x89 / 255.0f, 0x69 / 255.0f, 0x56 / 255.0f, 1};
constexpr Color kJoinLine{0x5B / 255.0f, 0x3A / 255.0f, 0x1E / 255.0f, 1};
constexpr Vec2 kPopupOffset{227, -26};

// Dereferences the hall without a test, so it must exist. Code that may run after the hall has
// gone, such as OnHide and OnSupplyComplete, tests CooperativeBuilding::instance before calling
// this.
CooperativeBuilding& Hall() { return *CooperativeBuilding::instance; }

uint64_t ServerNow() { return NetCodeMgr::instance().GetServerTimeByClient(Time::SinceStartup()); }

// Gives null when the root, the node or its Text is absent, so a caller can pass over a label that
// the layout lacks.
Ref<Text> LabelAt(const Ref<Node>& root, std::string_view path) {
    const Ref<Node> node = root ? root->Find(path) : nullptr;
    return node ? node->Get<Text>() : nullptr;
}

// Names and lines are players' own words: shown as typed, never as markup.
void SetLabel(const Ref<Node>& root, std::string_view path, const std::string& text) {
    if (const Ref<Text> label = LabelAt(root, path)) {
        label->SetRichText(false);
        label->SetText(text);
    }
}

// A null sprite is passed on to the image, which happens for a request whose item is unknown;
// RefreshCell then switches that icon off.
void SetSprite(const Ref<Node>& root, std::string_view path, const Sprite* sprite) {
    const Ref<Node> node = root ? root->Find(path) : nullptr;
    if (const Ref<Image> image = node ? node->Get<Image>() : nullptr) image->SetSprite(sprite);
}

std::string Age(uint64_t time) {
    // The times are unsigned, so subtracting a later time would wrap to a huge age. With now at
    // 1090, a message of 1000 is 90 seconds old, while one stamped 1090 or 1095 counts as 1 second
    // old.
    const uint64_t now = ServerNow();
    const uint64_t seconds = time < now ? now - time : 1;
    return GameConfig::GetString(
        "time.ago", TimeHelper::GetMatchTimeStringEx(static_cast<float>(seconds), PlayerMgr::instance().pLanguage()));
}

bool IsBlank(const std::string& text) {
    // Empty text counts as blank too, since all_of holds for an empty range. Taking each byte as
    // unsigned char matters: isspace is undefined for the negative values that bytes of non-ASCII
    // text can have as plain char.
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

// The rewards of a request, flown in from where the player gave.
void PayTheGiver(const CooperativeMessage& request, Vec3 from) {
    ItemMgr& items = ItemMgr::instance();
    // The three grants share these options. Capacity is ignored so that a full store does not
    // stand in the way of the reward, and a reward of zero or less is skipped below.
    const GrantOptions options{.from = FlyFrom::Icon(from), .ignoreCapacity = true, .delayShow = 0.5f};
    if (request.m_RewardCoin > 0) items.AddItemAndPlayUIEffect(ItemId::Coin, request.m_RewardCoin, options);
    if (request.m_RewardExp > 0) items.AddItemAndPlayUIEffect(ItemId::Exp, request.m_RewardExp, options);
    if (request.m_RewardHeart > 0) items.AddItemAndPlayUIEffect(ItemId::Heart, request.m_RewardHeart, options);
    GameConfig::PlayGameSound(GameConfig::GetGiveChatItemSound());
}

}  // namespace

TAMWICK_COMPONENT(UIPCoopMessageBar);
TAMWICK_COMPONENT(UICoopMsgCell);

void UIPCoopMessageBar::Open() {
    // A visible bar is left as it is, so calling this again does not replay the opening or run
    // OnShow a second time.
    if (UISystem::GetVisibleUIPage<UIPCoopMessageBar>()) return;
    UISystem::CreateAndGetUIPage<UIPCoopMessageBar>()->AnimationShow();
}

void UIPCoopMessageBar::HideCoopCtrlCell() {
    if (m_CurCoopCtrlCell) m_CurCoopCtrlCell->Hide();
}

void UIPCoopMessageBar::OnCreateChild() {
    // A press anywhere on the root puts the member popup away. The same listener is put on the
    // three buttons further down, so a press that lands on one of them does so as well.
    const auto down = [](const Ref<Node>& node) {
        EventPointerDownListener::Get(node)->onPointerDown = {node,
                                                              [](PointerEvent&, Ref<Node>) { HideCoopCtrlCell(); }};
    };
    down(Child("UIRoot"));
    m_RectHaveCoop = Child("UIRoot/HaveCoop");
    m_RectNoCoop = Child("UIRoot/NoCoop");
    m_TextCoopName = Child<Text>("UIRoot/HaveCoop/ImgUpKuang/CooName");
    // The label must be found before this line, because its own node is what becomes clickable;
    // OnClick later compares against that same node.
    Clickable(m_TextCoopName->NodeRef());
    m_ImgBadgeClick = Clickable("UIRoot/HaveCoop/ImgUpKuang/HaveIcon/IconMask");
    m_SendText = Child<InputField>("UIRoot/HaveCoop/ImgUpKuang/InputText");
    m_SendText->onValueChanged.Connect(this, [this](const std::string& text) { OnTalkChanged(text); });
    m_SearchCoop = Clickable("UIRoot/NoCoop/BtnSearch");
    m_BtnRequestItem = Clickable("UIRoot/HaveCoop/ImgUpKuang/BtnFindItem");
    m_TxtItemRequest = Child<Text>("UIRoot/HaveCoop/ImgUpKuang/BtnFindItem/Text");
    m_ImgItemRequestCD = Child("UIRoot/HaveCoop/ImgUpKuang/BtnFindItem/ImgCD");
    m_TxtItemRequestCD = Child<Text>("UIRoot/HaveCoop/ImgUpKuang/BtnFindItem/ImgCD/Text");
    m_BtnSentMessage = Clickable("UIRoot/HaveCoop/ImgUpKuang/BtnSearch");
    for (const Ref<Node>& button : {m_SearchCoop, m_BtnRequestItem, m_BtnSentMessage}) down(button);
    m_ScrollRect = Child<RecyclingList>("UIRoot/HaveCoop/View/Scroll Rect");
    m_ScrollRect->onValueChanged.Connect(this, [this](Vec2) { OnValueChanged(); });
    m_ImgTopRequestTip = Clickable("UIRoot/HaveCoop/View/ImgTopTip");
    m_ImgBottomRequestTip = Clickable("UIRoot/HaveCoop/View/ImgBottomTip");
    m_BtnClose = Clickable("UIRoot/BtnClose");
    m_ImgNewMailTip = Clickable("UIRoot/ImgNewMailTip");

    CooperativeBuilding& hall = Hall();
    // The connections last beyond one showing of the page, so each handler tests pVisible first. A
    // change that comes while the page is hidden is picked up by ShowList in the next OnShow.
    hall.ChatChanged.Connect(this, [this] {
        if (pVisible()) ShowList(false);
    });
    hall.ChatMessageChanged.Connect(this, [this](int msgId) {
        if (pVisible()) RefreshMessageCell(msgId);
    });
    hall.ChatSenderChanged.Connect(this, [this](uint32_t playerId) {
        if (!pVisible()) return;
        // The two lists run in parallel: slot i holds the cell last bound to message i, or null
        // when none has been bound yet. Both sizes are tested so that neither list is read past
        // its end.
        for (size_t i = 0; i < m_ShowingCellList.size() && i < m_ShowingChatUnitList.size(); ++i) {
            if (m_ShowingChatUnitList[i].m_FromPlayerId != playerId || !m_ShowingCellList[i]) continue;
            if (const Ref<UICoopMsgCell> cell = m_ShowingCellList[i]->Get<UICoopMsgCell>()) cell->RefreshCell();
        }
    });
    hall.NewMailTipShown.Connect(this, [this] {
        if (pVisible()) ShowNewMailTip();
    });
}

void UIPCoopMessageBar::OnShow() {
    UIModalPage::OnShow();
    const bool inGuild = Hall().IsInCooperative();
    m_RectHaveCoop->SetActive(inGuild);
    m_RectNoCoop->SetActive(!inGuild);
    if (inGuild) {
        // The messages already held are shown at once, and the request for all messages follows;
        // when the hall then reports a change, ChatChanged draws the list again without moving to
        // the unread lines.
        ShowList(true);
        SetCoopIcon();
        Hall().CooperativeGetAllMsg();
        // The button is set on each showing, because the wait may have ended or begun while the
        // page was hidden.
        if (ItemRequestReady()) {
            SetItemRequestCDFinish();
        } else {
            BeginUpdateItemRequestCD();
        }
    }
    // The mark leads to the mail whether or not any is new.
    ShowNewMailTip();
}

void UIPCoopMessageBar::OnHide() {
    // The popup is hidden while the static reference still points to it; clearing the reference
    // first would leave HideCoopCtrlCell with nothing to hide.
    HideCoopCtrlCell();
    m_CurCoopCtrlCell = nullptr;
    UIModalPage::OnHide();
    // Lines drawn while the page was open have been marked read, so the unread count is refreshed
    // on leaving. The test covers a page that is hidden after the hall has gone.
    if (CooperativeBuilding::instance) Hall().RefreshUnreadMsgNumUI();
}

void UIPCoopMessageBar::SetCoopIcon() {
    // The row is null when the player has no guild; the badge and name then stay as they were.
    const CooperativeRow& guild = Hall().pMyCooperativeUnit();
    if (!guild) return;
    DrawGuildBadge(Child("UIRoot/HaveCoop/ImgUpKuang/HaveIcon"), guild->m_Badge);
    m_TextCoopName->SetRichText(false);
    // A label with the ellipsis helper gets its name through that helper, so a long name is cut to
    // fit; without the helper the whole name is set.
    if (const Ref<TextWithEllipsis> cut = m_TextCoopName->NodeRef()->Get<TextWithEllipsis>()) {
        cut->SetTxtWithEllipsis(guild->m_Name);
    } else {
        m_TextCoopName->SetText(guild->m_Name);
    }
}

void UIPCoopMessageBar::ShowList(bool fromOnShow) {
    m_ShowingCellList.clear();
    const CooperativeRow& guild = Hall().pMyCooperativeUnit();
    m_ShowingChatUnitList = guild ? guild->m_Messages : std::vector<CooperativeMessage>{};
    // The slots must exist before RefillCells, since ScrollCellIndex stores a cell only at an
    // index inside this list. With five messages there are five null slots, filled as the cells
    // bind.
    m_ShowingCellList.assign(m_ShowingChatUnitList.size(), nullptr);
    m_ScrollRect->SetTotalCount(static_cast<int>(m_ShowingChatUnitList.size()));
    // On opening, the list starts from the offset the hall gives for the last unread line. That
    // offset is worked out before any cell is drawn, because drawing marks lines read. Later
    // refreshes start from 0.
    m_ScrollRect->RefillCells(fromOnShow ? Hall().GetLastUnreadScrollOffset() : 0);
    if (const Ref<Node> empty = m_RectHaveCoop->Find("View/Empty")) empty->SetActive(m_ShowingChatUnitList.empty());
    OnValueChanged();
}

void UIPCoopMessageBar::RefreshMessageCell(int msgId) {
    // The copy holds values, so the line takes the hall's present state of the request before it is drawn again.
    const CooperativeMessage* changed = Hall().GetMyCooMessage(msgId);
    // The copy is updated even when no cell shows the message, so a line scrolled into view later
    // binds to the new state. If the hall no longer has the message, the copy stays as it is.
    for (size_t i = 0; i < m_ShowingChatUnitList.size(); ++i) {
        if (m_ShowingChatUnitList[i].m_Id != msgId) continue;
        if (changed) m_ShowingChatUnitList[i] = *changed;
        break;
    }
    const Ref<Node> content = m_ScrollRect->Content();
    for (int i = 0; content && i < content->ChildCount(); ++i) {
        const Ref<UICoopMsgCell> cell = content->Child(i)->Get<UICoopMsgCell>();
        if (!cell || cell->pCooMessage().m_Id != msgId) continue;
        // Binding the cell again to its own index makes it reread the updated entry, then redraw
        // and set up its popup. RefreshCell alone would draw the old message that the cell keeps.
        if (changed) cell->ScrollCellIndex(cell->pIdx());
        return;
    }
}

void UIPCoopMessageBar::ShowNewMailTip() { m_ImgNewMailTip->SetActive(true); }
void UIPCoopMessageBar::HideNewMailTip() { m_ImgNewMailTip->SetActive(false); }

bool UIPCoopMessageBar::ItemRequestReady() const {
    // The comparison is strict. With a last request at 1000 and a wait of 300, the button is still
    // closed at 1300 and opens at 1301. CorItemRequestUpdate uses the same test, so the two agree
    // on the moment.
    return Hall().pItemRequestLastTime() + static_cast<uint64_t>(Hall().pItemRequestCD()) < ServerNow();
}

void UIPCoopMessageBar::SetItemRequestCDFinish() {
    m_ImgItemRequestCD->SetActive(false);
    m_TxtItemRequest->NodeRef()->SetActive(true);
    if (const Ref<Node> icon = m_BtnRequestItem->Find("Icon")) icon->SetActive(true);
    Tools::SetGrey(m_BtnRequestItem, false);
}

void UIPCoopMessageBar::BeginUpdateItemRequestCD() {
    // This cover is also the flag that OnClick reads to tell whether the wait is running, so it
    // must be switched together with the grey look of the button.
    m_ImgItemRequestCD->SetActive(true);
    m_TxtItemRequest->NodeRef()->SetActive(false);
    // The clock on the cover stands in for the button's own picture while the wait runs.
    if (const Ref<Node> icon = m_BtnRequestItem->Find("Icon")) icon->SetActive(false);
    Tools::SetGrey(m_BtnRequestItem, true);
    // A countdown left from an earlier showing is stopped first; otherwise two loops would write
    // to the same label.
    StopAllSequences();
    Start(CorItemRequestUpdate());
}

Sequence UIPCoopMessageBar::CorItemRequestUpdate() {
    while (true) {
        const uint64_t now = ServerNow();
        // The wait and the last request time are read anew on each pass, so a wait that is
        // shortened while the clock runs takes effect at the next tick.
        const int cooldown = Hall().pItemRequestCD();
        const uint64_t due = Hall().pItemRequestLastTime() + static_cast<uint64_t>(cooldown);
        if (due < now) {
            SetItemRequestCDFinish();
            co_return;
        }
        m_TxtItemRequestCD->SetColor(CooperativeBuilding::IS_REDUCE_REQUEST_CD_TIME ? kShortenedCD : Color::White());
        // The subtraction cannot wrap, because the test above has returned whenever due is less
        // than now. With due at 1300 and now at 1240 the label shows 60 seconds; at 1300 it shows
        // zero for one more tick.
        m_TxtItemRequestCD->SetText(
            TimeHelper::GetMatchTimeStringEx(static_cast<float>(due - now), PlayerMgr::instance().pLanguage()));
        co_await Seconds{1};
    }
}

// The marks point at item requests that lie above or below the lines in view.
void UIPCoopMessageBar::OnValueChanged() {
    const int first = m_ScrollRect->FirstShownIndex();
    const int last = m_ScrollRect->LastShownIndex();
    m_TopRequestTipIdx = -1;
    m_BottomRequestTipIdx = -1;
    // With no line in view, or just one, there is no useful above and below, so both marks go and
    // both targets stay at -1.
    if (first < 0 || last - first + 1 < 2) {
        HideTopRequestTip();
        HideBottomRequestTip();
        return;
    }
    const auto& rows = m_ShowingChatUnitList;
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count && i < first; ++i) {
        if (rows[i].m_Type != COOPERATIVE_MSG::ITEM_REQUEST) continue;
        m_TopRequestTipIdx = i;
        break;
    }
    for (int i = count - 1; i > last; --i) {
        if (rows[i].m_Type != COOPERATIVE_MSG::ITEM_REQUEST) continue;
        m_BottomRequestTipIdx = i;
        break;
    }
    m_TopRequestTipIdx >= 0 ? ShowTopRequestTip() : HideTopRequestTip();
    m_BottomRequestTipIdx >= 0 ? ShowBottomRequestTip() : HideBottomRequestTip();
}

// A mark fades out rather than going away; faded, it lets touches through to the line beneath.
static void ShowRequestMark(const Ref<Node>& mark, bool shown) {
    // The one tween named Hide serves both ways: it is played with true to hide the mark and with
    // false to bring it back.
    PlayTween::Play(mark, "Hide", !shown);
    if (const Ref<CanvasGroup> group = mark->Get<CanvasGroup>()) group->SetBlocksRaycasts(shown);
}

void UIPCoopMessageBar::ShowTopRequestTip() {
    // OnValueChanged runs on every scroll step, so the flag lets the tween start only when the
    // state really changes. The four show and hide methods all work this way, and both flags start
    // as true, so the first hide does play.
    if (!std::exchange(m_TopTipVisible, true)) ShowRequestMark(m_ImgTopRequestTip, true);
}

void UIPCoopMessageBar::HideTopRequestTip() {
    if (std::exchange(m_TopTipVisible, false)) ShowRequestMark(m_ImgTopRequestTip, false);
}

void UIPCoopMessageBar::ShowBottomRequestTip() {
    if (!std::exchange(m_BottomTipVisible, true)) ShowRequestMark(m_ImgBottomRequestTip, true);
}

void UIPCoopMessageBar::HideBottomRequestTip() {
    if (std::exchange(m_BottomTipVisible, false)) ShowRequestMark(m_ImgBottomRequestTip, false);
}

void UIPCoopMessageBar::OnTalkChanged(const std::string& text) {
    // A line travels as at most 120 bytes; a character that would pass that is not taken.
    if (text.size() > kTalkBytes) {
        // The field goes back to the last text that fitted. If 118 bytes are in place and a
        // three-byte character is typed, the 121 bytes are refused and the 118 return. Setting the
        // text may call this handler again, which is harmless because the accepted text is within
        // the limit.
        m_SendText->SetText(m_AcceptedTalk);
        return;
    }
    m_AcceptedTalk = text;
}

void UIPCoopMessageBar::SendTalk() {
    const std::string text = m_SendText->GetText();
    // Both early returns leave the field alone, so a line typed while offline is still there to be
    // sent later.
    if (IsBlank(text)) return;
    if (!GameConfig::CheckIfOnline(false)) return;
    // The line shows when the server sends it back to the whole guild.
    NetCodeMgr::instance().BeginCooTalk(text);
    m_SendText->SetText("");
    // The accepted copy is emptied with the field; otherwise an overlong paste could bring back
    // the line that was just sent.
    m_AcceptedTalk.clear();
}

void UIPCoopMessageBar::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_BtnClose) return AnimationHide();
    if (go == m_ImgBottomRequestTip) {
        // The index belongs to the latest scroll position. It is -1 when there is nothing to jump
        // to, which can happen while the mark is still fading.
        if (m_BottomRequestTipIdx >= 0) m_ScrollRect->SnapToCell(m_BottomRequestTipIdx);
        return;
    }
    if (go == m_ImgTopRequestTip) {
        if (m_TopRequestTipIdx >= 0) m_ScrollRect->SnapToCell(m_TopRequestTipIdx);
        return;
    }
    if (go == m_SearchCoop) {
        // A search is started only when no earlier result is held, so the guild page has something
        // to list when its search tab opens.
        if (Hall().pFindCooperativeList().empty()) Hall().FindCooperative("");
        const auto page = UISystem::CreateAndGetUIPage<UIPCooperative>();
        page->AnimationShow();
        page->ClickTab(5, false);
        return;
    }
    if (go == m_ImgNewMailTip) {
        const auto page = UISystem::CreateAndGetUIPage<UIPCooperative>();
        page->AnimationShow();
        page->ClickTab(4, false);
        return;
    }
    if (go == m_BtnRequestItem) {
        // A tap during the wait explains itself with a tip instead of opening the request page,
        // and no second tip is made while the first is still held.
        if (m_ImgItemRequestCD->ActiveSelf()) {
            if (!m_RequestItemCDTip) m_RequestItemCDTip = Hud().CreateTipsTextUI(GameConfig::GetString("coo.msg.tip9"));
            return;
        }
        UISystem::CreateAndGetUIPage<UIPRequestItemCoopChat>()->AnimationShow();
        return;
    }
    if (go == m_BtnSentMessage) return SendTalk();
    if ((go == m_TextCoopName->NodeRef() || go == m_ImgBadgeClick) && Hall().IsInCooperative())
        UISystem::CreateAndGetUIPage<UIPCooperative>()->AnimationShow();
}

void UICoopMsgCell::OnCreate() {
    EventPointerDownListener::Get(NodeRef())->onPointerDown = {
        this, [](PointerEvent&, Ref<Node>) { UIPCoopMessageBar::HideCoopCtrlCell(); }};
    // The listeners are attached once, while the cell is bound to many lines over its life. The
    // handlers therefore read m_CooMessage when tapped, and so act on the line shown at that
    // moment.
    const auto listen = [this](std::string_view path, bool give) {
        const Ref<Node> button = NodeRef()->Find(path);
        if (!button) return;
        EventClickListener::Get(button)->onPointerClick = {
            this, [this, give](PointerEvent&, Ref<Node>) {
                const auto bar = UISystem::GetVisibleUIPage<UIPCoopMessageBar>();
                if (!bar) return;
                if (give) return GiveNeedItem();
                VisitMgr::instance().VisitOther(m_CooMessage.m_FromPlayerId, bar);
            }};
        EventPointerDownListener::Get(button)->onPointerDown = {
            this, [](PointerEvent&, Ref<Node>) { UIPCoopMessageBar::HideCoopCtrlCell(); }};
    };
    listen("RequestItem/ItemKuang/BtnGive", true);
    listen("RequestHelp/BtnVisit", false);
}

void UICoopMsgCell::ScrollCellIndex(int idx) {
    const auto& rows = UIPCoopMessageBar::m_ShowingChatUnitList;
    if (idx < 0 || idx >= static_cast<int>(rows.size())) return;
    m_Idx = idx;
    // The cell keeps its own copy of the message, so it stays valid when ShowList replaces the
    // static list.
    m_CooMessage = rows[idx];
    if (idx < static_cast<int>(UIPCoopMessageBar::m_ShowingCellList.size()))
        UIPCoopMessageBar::m_ShowingCellList[idx] = NodeRef();
    RefreshCell();
    InitUICoopCtrlCell();
}

void UICoopMsgCell::InitUICoopCtrlCell() {
    CooperativeBuilding& hall = Hall();
    // Cells are reused, so each binding must either set up the popup for the new sender or clear
    // the one left by the previous line.
    const CooperativeMember* sender = hall.GetMyCooMember(m_CooMessage.m_FromPlayerId);
    // A line of someone who is no longer a member, or a system line, offers nothing.
    if (!sender) return UICoopCtrlCell::Clear(NodeRef());
    const uint32_t myId = PlayerMgr::instance().pPlayerId;
    if (sender->m_PlayerId == myId) {
        UICoopCtrlCell::Init(UICoopCtrlCell::Mine, NodeRef(), 0, kPopupOffset.x, kPopupOffset.y);
        return;
    }
    const CooperativeMember* me = hall.GetMyCooMember(myId);
    // Managing needs a viewer whose rank may change others and a sender who is not the chairman. A
    // viewer with such a rank who taps the chairman's line gets the Other panel.
    const bool manages = me && CooperativeBuilding::CanChangeCooMemberRight(me->m_MemberRight) &&
                         sender->m_MemberRight != COOPERATIVE_MEMBER_RIGHT::CHAIRMAN;
    UICoopCtrlCell::Init(manages ? UICoopCtrlCell::Managed : UICoopCtrlCell::Other, NodeRef(), sender->m_PlayerId,
                         kPopupOffset.x, kPopupOffset.y);
}

void UICoopMsgCell::RefreshCell() {
    const Ref<Node> cell = NodeRef();
    // A reused cell may still show the group of its previous line, so all five are switched off
    // before the switch below wakes the one that fits.
    for (const char* group : {"SysInfo", "RequestItem", "RequestHelp", "PlayerAction", "PlayerChat"})
        if (const Ref<Node> node = cell->Find(group)) node->SetActive(false);
    CooperativeBuilding& hall = Hall();
    const CooperativeMessage& msg = m_CooMessage;
    // Whether the line is new must be asked before SetReadMsg on the next line, or the mark would
    // never show.
    if (const Ref<Node> mark = cell->Find("ImgNew")) mark->SetActive(hall.IsNewMsg(msg));
    hall.SetReadMsg(msg);

    const CooperativeMember* sender = hall.GetMyCooMember(msg.m_FromPlayerId);
    // A current member is drawn with the present head and name. For someone no longer in the
    // guild, the values stored in the message are used and the rank is left blank.
    const int head = sender ? sender->m_HeadRes : msg.m_FromHeadIcon;
    const std::string senderName = sender ? sender->m_VillageName : msg.m_FromVillageName;
    const bool mine = msg.m_FromPlayerId == PlayerMgr::instance().pPlayerId;
    const std::string name = mine ? GameConfig::GetString("coo.msg.tip1") : senderName;
    const std::string right = sender ? CooperativeBuilding::GetCoopRightString(sender->m_MemberRight) : "";
    // Looks up the member who approved a joining or a leaving, falling back on the name stored in
    // the message. It is called only when the message carries such an id.
    const auto agreeName = [&] {
        const CooperativeMember* agree = hall.GetMyCooMember(msg.m_AgreePlayerId);
        return agree ? agree->m_VillageName : msg.m_AgreeVillageName;
    };
    // Wakes the named group and fills the head, name and rank that the request, help, joining and
    // talk lines have in common. The caller adds the rest to the node it returns.
    const auto person = [&](const std::string& group) {
        const Ref<Node> node = cell->Find(group);
        node->SetActive(true);
        SetSprite(node, "HeadIcon", GameConfig::GetPlayerHeadIconSprite(head));
        SetLabel(node, "PlayerName", name);
        SetLabel(node, "PlayerRight", right);
        return node;
    };
    // Stays at -1 for a message type the switch does not know, and the cell then keeps the height
    // it had.
    float height = -1;
    switch (msg.m_Type) {
        case COOPERATIVE_MSG::SYSTEM:
        case COOPERATIVE_MSG::EDIT: {
            const Ref<Node> node = cell->Find("SysInfo");
            node->SetActive(true);
            SetSprite(node, "SysIcon", GameConfig::GetSprite("SysIcon2"));
            SetLabel(node, "SysTitle", GameConfig::GetString("coo.tip6"));
            SetLabel(node, "SysText",
                     msg.m_Type == COOPERATIVE_MSG::SYSTEM ? msg.m_TalkMsg
                                                           : GameConfig::GetString("coo.msg.tip6", senderName));
            height = msg.m_Type == COOPERATIVE_MSG::SYSTEM ? 180 : 138;
            break;
        }
        case COOPERATIVE_MSG::ITEM_REQUEST: {
            const Ref<Node> node = person("RequestItem");
            SetLabel(node, "RequestDesc", GameConfig::GetString("coo.msg.tip8"));
            const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(msg.m_RequestItem);
            // A request for an item this game does not know shows no icon and can't be given to.
            const Ref<Node> icon = node->Find("ItemKuang/ItemIcon");
            const Sprite* sprite = item ? GameConfig::GetSprite(item->m_Icon) : nullptr;
            SetSprite(node, "ItemKuang/ItemIcon", sprite);
            if (icon) icon->SetActive(sprite != nullptr);
            if (icon && item) UIItemInfo::Init(icon, item, 0, 50);
            // A request for none is shown as served, rather than dividing by nothing.
            const float progress = msg.m_RequestNum > 0
                                       ? static_cast<float>(msg.m_RequestGotNum) / static_cast<float>(msg.m_RequestNum)
                                       : 1;
            // The bar may be a Slider or a plain image named Fill. With 3 of 5 received the
            // progress is 0.6; with 7 of 5 it is 1.4, which the image takes as 1. The slider is
            // set without notifying, as this is display and not input.
            if (const Ref<Node> bar = node->Find("ItemKuang/Slider")) {
                if (const Ref<Slider> slider = bar->Get<Slider>()) {
                    slider->SetValueWithoutNotify(progress);
                } else if (const Ref<Node> fill = bar->Find("Fill")) {
                    if (const Ref<Image> image = fill->Get<Image>())
                        image->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
                }
            }
            SetLabel(node, "ItemKuang/TxtSlider", fmt::format("{}/{}", msg.m_RequestGotNum, msg.m_RequestNum));
            SetLabel(node, "ItemKuang/TxtHaveCnt", std::to_string(ItemMgr::instance().GetItemCnt(msg.m_RequestItem)));
            // One cannot give to one's own request, so the button is hidden there as well as for
            // an unknown item.
            if (const Ref<Node> give = node->Find("ItemKuang/BtnGive")) give->SetActive(!mine && item);
            height = 180;
            break;
        }
        case COOPERATIVE_MSG::HELP: {
            const Ref<Node> node = person("RequestHelp");
            SetLabel(node, "RequestDesc", "");
            SetLabel(node, "HelpText", GameConfig::GetString("coo.msg.tip7"));
            if (const Ref<Node> visit = node->Find("BtnVisit")) visit->SetActive(!mine);
            height = 170;
            break;
        }
        case COOPERATIVE_MSG::IN:
        case COOPERATIVE_MSG::OUT: {
            const Ref<Node> node = person("PlayerAction");
            // Four captions are possible. With an approver's id, a joining uses tip3 and a leaving
            // tip5, both with that member's name; with an id of 0 they use tip2 and tip4, which
            // take no name.
            const bool joined = msg.m_Type == COOPERATIVE_MSG::IN;
            const std::string text = msg.m_AgreePlayerId != 0
                                         ? GameConfig::GetString(joined ? "coo.msg.tip3" : "coo.msg.tip5", agreeName())
                                         : GameConfig::GetString(joined ? "coo.msg.tip2" : "coo.msg.tip4");
            // Names are the players' own: the line is plain text, and the colour of a leaving comes from the label.
            if (const Ref<Text> label = LabelAt(node, "HelpText")) {
                label->SetRichText(false);
                label->SetText(text);
                label->SetColor(joined ? kJoinLine : kLeftLine);
            }
            height = 148;
            break;
        }
        case COOPERATIVE_MSG::TALK: {
            const Ref<Node> node = person("PlayerChat");
            // What another player typed is shown as typed: its angle brackets are not markup.
            if (const Ref<Text> label = LabelAt(node, "ChatText")) {
                label->SetRichText(false);
                label->SetColor(Color::White());
                label->SetText(msg.m_TalkMsg);
            }
            height = 170;
            break;
        }
        default: break;
    }
    if (height > 0)
        if (const Ref<LayoutElement> layout = cell->Get<LayoutElement>()) layout->SetPreferredHeight(height);
    SetLabel(cell, "TimeText", Age(msg.m_Time));
    // A group that wakes for this line has its captions put in words now.
    Localize::RefreshAll(cell);
}

void UICoopMsgCell::GiveNeedItem() {
    if (!GameConfig::CheckIfOnline(false)) return;
    if (!ItemConfigMgr::GetItemConfigUnit(m_CooMessage.m_RequestItem)) return;
    // A tap gives one piece, whatever number the request still needs.
    const std::vector<ItemIDAndNumUnit> need{{m_CooMessage.m_RequestItem, 1}};
    ItemList lack, held;
    ItemMgr& items = ItemMgr::instance();
    // Sorts the need into what is missing and what the player has. The second list is kept,
    // because the diamond path spends it along with the price.
    const bool holds = items.CanConsume(need, lack, held);
    m_OwnerItems.assign(held.begin(), held.end());
    // The rewards fly from the give button, or from the cell itself when the button is not found.
    Vec3 from = NodeRef()->Position();
    if (const Ref<Node> give = NodeRef()->Find("RequestItem/ItemKuang/BtnGive")) from = give->Position();
    if (holds) {
        // The item is spent and the giver paid only once the gift has left; a refused give costs nothing.
        if (!Hall().CooperativeGiveItem(m_CooMessage, false)) return;
        items.Consume(need);
        PayTheGiver(m_CooMessage, from);
        return;
    }
    // The callback holds copies of the request, the held items and the position, because this cell
    // may be bound to another line before the player answers.
    UIPConfirmDialog::ShowWithItemLack(
        lack,
        {CooperativeBuilding::instance,
         [request = m_CooMessage, held = m_OwnerItems, from](const UIPConfirmDialog::Items&, int price) {
             OnSupplyComplete(request, held, price, from);
         }},
        true);
}

void UICoopMsgCell::OnSupplyComplete(const CooperativeMessage& request, const std::vector<ItemIDAndNumUnit>& held,
                                     int diamondPrice, Vec3 from) {
    PlayerMgr& player = PlayerMgr::instance();
    // The price is checked before anything is sent. With 20 diamonds and a price of 30, the page
    // for lacking currency opens and neither the gift nor the items move.
    if (static_cast<int>(player.pDiamond()) < diamondPrice) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    if (!GameConfig::CheckIfOnline(false)) return;
    // The charge follows the gift, so a refusal by the hall leaves the diamonds and items
    // untouched. The true marks a gift completed with diamonds; the direct path in GiveNeedItem
    // passes false.
    if (!CooperativeBuilding::instance || !Hall().CooperativeGiveItem(request, true)) return;
    player.AddDiamond(-diamondPrice, true);
    ItemMgr::instance().Consume(held);
    // The bar may have been closed while the dialog was up, so it is opened again before the
    // rewards are played. If it is still visible, this does nothing.
    UIPCoopMessageBar::Open();
    PayTheGiver(request, from);
}

}  // namespace tamwick
