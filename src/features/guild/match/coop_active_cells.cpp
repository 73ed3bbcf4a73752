/*
 * Draws the cells of the guild task board, the list of running tasks, the player's own record and
 * a popup that leads to another guild, plus helpers for badges, names, times and amounts. In the
 * three task cells DoInit stores the shared task record and then calls InitUI, which can be called
 * again to redraw after the record changes, so DoInit has to come first. Clicks on board and
 * running-task cells are not handled here but passed, with the record, to the visible
 * UIPCoopActive page. The popup cell keeps one static reference to the cell opened last, through
 * which a page can close it.
 */
#include "features/guild/match/coop_active_cells.h"

#include <fmt/format.h>

#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "features/guild/cooperative_building.h"
#include "features/guild/match/uip_coop_active.h"
#include "features/guild/match/uip_coop_interseasonal.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "foundation/time_helper.h"
#include "guide_state/guide_mgr.h"
#include "items/item_config.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/events/listeners.h"
#include "ui/page/block_op.h"
#include "ui/sprites.h"
#include "ui/tools.h"
#include "ui/tween/play_tween.h"
#include "ui/ui.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/tab_motion.h"

namespace tamwick {
namespace {

using enum COOPERATIVE_TASK_STATUS;
constexpr float kSelectScale = 1.03f, kSelectTime = 0.2f;
// kShiftDown serves both directions: the coin subtracts it from y, while the icon of the player's
// own relay adds it to make room for the time text.
constexpr float kShiftDown = 15, kCoinScale = 1.3f, kIconScaleWithTime = 0.82f;

uint32_t Me() { return PlayerMgr::instance().pPlayerId; }
// Can give null, for instance for a player id the guild no longer lists, so each caller tests the
// result before drawing head, name and level.
CooperativeMember* Member(uint32_t playerId) { return CooperativeBuilding::instance->GetMyCooMember(playerId); }

// Gives an empty Ref when the path leads nowhere. Only the lookup is guarded: most callers use the
// result straight away, so a path renamed in the template has to be renamed here too.
template <class T = Text>
Ref<T> Bind(const Node& root, std::string_view path) {
    const Ref<Node> child = root.Find(path);
    return child ? child->Get<T>() : Ref<T>();
}

void ScaleTo(const Ref<Node>& node, float scale) { Tween::Scale(node, Vec3(scale), kSelectTime); }

}  // namespace

TAMWICK_COMPONENT(UICoopActItemCell);
TAMWICK_COMPONENT(UICoopActMemberCell);
TAMWICK_COMPONENT(UICoopActTotalCell);
TAMWICK_COMPONENT(UIGoToCoopCell);

void DrawCoopBadge(const Ref<Image>& symbol, const Ref<Image>& image, const Ref<Image>& frame,
                   const wire::GuildBadge& badge) {
    using CB = CooperativeBuilding;
    symbol->SetSprite(GameConfig::GetSprite(CB::GetCoopBadgeSymbolSprite(badge.m_BadgeSymbol)));
    image->SetSprite(GameConfig::GetSprite(CB::GetCoopBadgeImageSprite(badge.m_BadgeImage)));
    frame->SetSprite(GameConfig::GetSprite(CB::GetCoopBadgeFrameSprite(badge.m_BadgeFrame)));
    // The one badge colour gives two shades, one for the symbol and one for the image. The frame
    // gets a sprite only and keeps whatever colour it had.
    symbol->SetColor(CB::GetCoopBadgeColor(badge.m_BadgeColor, CB::BADGE_COLOR_ADD1));
    image->SetColor(CB::GetCoopBadgeColor(badge.m_BadgeColor, CB::BADGE_COLOR_ADD2));
}

void ShowCoopName(const Ref<Text>& label, std::string_view name) {
    // An empty label is accepted because callers pass lookup results straight in; the name is then
    // simply not shown.
    if (!label) return;
    label->SetRichText(false);
    if (const auto fit = label->node().Get<TextWithEllipsis>()) {
        fit->SetTxtWithEllipsis(name);
    } else {
        label->SetText(name);
    }
}

float CoopTimeLeft(uint64_t serverBegin, int seconds) {
    // The server moment is first turned into client time, so both sides of the subtraction use the
    // client's clock. A start at client time 100 with 60 seconds, read at 130, leaves 30; read at
    // 170 it would be -10 and comes out as 0.
    const float left = NetCodeMgr::instance().GetClientTimeByServer(serverBegin) + static_cast<float>(seconds) -
                       static_cast<float>(Time::SinceStartup());
    return left > 0 ? left : 0;
}

std::string CoopTimeText(float seconds) {
    return TimeHelper::GetMatchTimeStringEx(seconds, PlayerMgr::instance().pLanguage());
}

std::string CoopAmount(int hundredths) {
    // Two decimals are always printed first, which guarantees a dot for the trimming to stop at.
    // 1000 becomes "10.00", loses its zeros down to "10.", then the dot, and ends as "10"; the
    // zero before the dot survives. 0 ends as "0".
    std::string text = fmt::format("{:.2f}", hundredths / 100.0);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

void ChooseCoopTab(std::span<const Ref<Node>> buttons, int tab) {
    constexpr Color kOtherTab{0.75f, 0.75f, 0.75f, 1};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Ref<Node>& button = buttons[i];
        // The index counts from 0 and tab from 1, so tab 2 picks buttons[1]. A tab of 0 or one
        // past the end picks nothing and dims every button.
        const bool chosen = static_cast<int>(i) + 1 == tab;
        if (const auto image = button->Get<Image>()) image->SetColor(chosen ? Color::White() : kOtherTab);
        if (chosen) {
            TabMotion::Select(button, 1);
        } else {
            TabMotion::Deselect(button, 0.9f);
        }
    }
}

void SpendDiamondsOrAsk(Component& page, Ref<UIPConfirmDialog>& confirm,
                        const std::function<Ref<UIPConfirmDialog>(Action)>& ask, std::function<void()> spend) {
    if (!PlayerMgr::instance().pShowDiamondConfirm() || GuideMgr::pWasBeginGuide) {
        // No dialog stands between two taps on this path, so the input block after the spending
        // keeps a quick second tap from spending again.
        spend();
        UISystem::pUIBlockOP().Begin(0.2f);
        return;
    }
    // The callback holds confirm by reference, and it runs long after this function has returned.
    // The caller must therefore pass a Ref that outlives the dialog, such as a member of the page,
    // not a local variable.
    confirm = ask(Action{&page, [&confirm, spend = std::move(spend)] {
                             spend();
                             // Running spend may already have closed the dialog, so it is hidden
                             // only if it is still there and visible. Dropping the reference
                             // afterwards keeps the page from holding on to a finished dialog.
                             if (confirm && confirm->pVisible()) confirm->AnimationHide();
                             confirm = {};
                         }});
}

// The board

void UICoopActItemCell::DoInit(const CoopTaskRef& task) {
    m_Task = task;
    const Node& root = node();
    m_ImgBG = Bind<Image>(root, "CellBG");
    m_Normal = root.Find("CellBG/ActiveObj");
    m_Relayable = root.Find("CellBG/RelayPlayer");
    m_ImgIcon = Bind<Image>(root, "CellBG/ActiveObj/Icon");
    m_ImgIconRelay = Bind<Image>(root, "CellBG/ActiveObj/Icon/ImgRelay");
    m_ImgCoopCoin = Bind<Image>(root, "CellBG/ActiveObj/ImgCooCoin");
    m_TxtCooPoint = Bind(root, "CellBG/ActiveObj/TxtCooPoint");
    m_TxtCooCoin = Bind(root, "CellBG/ActiveObj/TxtCooCoin");
    m_TxtNeedLvl = Bind(root, "CellBG/ActiveObj/TxtNeedLvl");
    m_ImgTip = Bind<Image>(root, "CellBG/Flag");
    m_ImgSelectEffect = root.Find("CellBG/ImgSelect");
    m_ImgRelayHead = Bind<Image>(root, "CellBG/RelayPlayer/Icon");
    m_TxtRelayName = Bind(root, "CellBG/RelayPlayer/TxtName");
    m_TxtRelayLvl = Bind(root, "CellBG/RelayPlayer/ImgLvl/Txt");
    m_TxtMyRelayTime = Bind(root, "CellBG/ActiveObj/TxtMyRelayTime");
    // The home places of icon and coin are read before InitUI moves either of them, and every
    // redraw starts from them. DoInit must run while both still stand where the template put them,
    // or a shifted place would become the new home.
    m_IconPos = m_ImgIcon->node().Rect().AnchoredPosition();
    m_CooCoinPos = m_ImgCoopCoin->node().Rect().AnchoredPosition();
    EventClickListener::Get(NodeRef())->onPointerClick = {this, [this](PointerEvent&, Ref<Node>) {
                                                              if (const auto page = UIPCoopActive::Visible())
                                                                  page->OnClickIdleOrCDTask(this, m_Task, false);
                                                          }};
    InitUI();
}

// Redraws the whole cell from the record. It first undoes what an earlier draw may have switched
// on, moved or scaled, so a task can go from relay to cooldown and back without leftovers. The
// selection highlight and the cell's own scale are left alone, so a redraw does not deselect it.
void UICoopActItemCell::InitUI() {
    const CooperativeTask& task = *m_Task;
    m_Normal->SetActive(true);
    m_Relayable->SetActive(false);
    m_ImgTip->node().SetActive(false);
    m_TxtNeedLvl->node().SetActive(false);
    m_TxtMyRelayTime->node().SetActive(false);
    m_ImgIconRelay->node().SetActive(false);
    Node& icon = m_ImgIcon->node();
    icon.Rect().SetAnchoredPosition(m_IconPos);
    icon.SetLocalScale(Vec3(1));
    Node& coin = m_ImgCoopCoin->node();
    coin.Rect().SetAnchoredPosition(m_CooCoinPos);
    coin.SetLocalScale(Vec3(1));
    if (task.m_Status == CD) {
        m_Normal->SetActive(false);
        m_ImgBG->SetSprite(GameConfig::GetSprite("lz_icon17"));
        // A cell drawn earlier as too high in level may still be grey, and this branch returns
        // before the level check at the end, so the grey is cleared here.
        Tools::SetGrey(NodeRef(), false, true);
        return;
    }
    // Statuses other than IDLE and CD get only the reset above; sprites and texts stay as they
    // were.
    if (task.m_Status != IDLE) return;
    m_ImgBG->SetSprite(GameConfig::GetSprite("lz_icon14"));
    m_ImgIcon->SetSprite(GameConfig::GetSprite(task.m_TaskIcon));
    m_TxtCooPoint->SetText(std::to_string(task.m_CooPoint));
    m_TxtCooCoin->SetText(std::to_string(task.m_CooCoin));
    // Shared by relay and seasonal tasks. The offset is taken from the stored home place, not the
    // current one, so repeated draws do not push the coin further down.
    const auto bonusCoin = [&] {
        m_ImgCoopCoin->SetSprite(GameConfig::GetSprite("lz_icon48"));
        coin.Rect().SetAnchoredPosition(m_CooCoinPos - Vec2(0, kShiftDown));
        coin.SetLocalScale(Vec3(kCoinScale));
    };
    // Relayable is tested before seasonal, so a task with both flags is drawn as a relay.
    if (task.m_Relayable) {
        m_ImgIconRelay->node().SetActive(true);
        bonusCoin();
        // A player id alone does not mean that someone is running the relay, because a booking
        // sets it too. The cooldown start tells them apart: zero here means a run, non-zero in
        // RefreshBookFlag means a booking, so the two displays exclude each other.
        if (task.m_PlayerId != 0 && task.m_GetTaskTime != 0 && task.m_CDBeginTime == 0) {
            if (const CooperativeMember* runner = Member(task.m_PlayerId)) {
                m_ImgRelayHead->SetSprite(GameConfig::GetPlayerHeadIconSprite(runner->m_HeadRes));
                m_TxtRelayLvl->SetText(std::to_string(runner->m_Lvl));
                ShowCoopName(m_TxtRelayName, runner->m_VillageName);
            }
            // The player's own run keeps the normal face, with the icon raised and shrunk above
            // the time. Somebody else's run swaps that face for the runner's head, name and level.
            if (task.m_PlayerId == Me()) {
                m_TxtMyRelayTime->node().SetActive(true);
                icon.Rect().SetAnchoredPosition(m_IconPos + Vec2(0, kShiftDown));
                icon.SetLocalScale(Vec3(kIconScaleWithTime));
            } else {
                m_Normal->SetActive(false);
                m_Relayable->SetActive(true);
            }
        }
        const CooperativeTaskData* tasks = CooperativeBuilding::instance->pMyCooTasks();
        // The task list can be null; the relay then gets the same icon as one the player has
        // neither finished nor failed.
        const bool ranOnce = tasks && tasks->GetCooFinishOrFailTask(Me(), task.m_SerialId);
        m_ImgIconRelay->SetSprite(GameConfig::GetSprite(ranOnce ? "lz_icon49" : "lz_icon47"));
    } else if (task.m_Seasonalable) {
        bonusCoin();
    } else if (const ItemConfigUnit* coopCoin = ItemConfigMgr::GetItemConfigUnit(ItemId::CoopCoin)) {
        m_ImgCoopCoin->SetSprite(GameConfig::GetSprite(coopCoin->m_Icon));
    }
    RefreshBookFlag();
    // The level needed is itself enough: at need level 10, a player of level 10 sees the task in
    // colour and one of level 9 sees it grey with the hint.
    const bool tooLow = static_cast<int>(PlayerMgr::instance().pLvl()) < task.m_NeedLevel;
    if (tooLow) {
        m_TxtNeedLvl->node().SetActive(true);
        m_TxtNeedLvl->SetText(GameConfig::GetString("coo.task.tip4", task.m_NeedLevel));
    }
    // Called with false as well, so that a cell greyed by an earlier draw regains its colour once
    // the player has reached the level.
    Tools::SetGrey(NodeRef(), tooLow, true);
}

// Shows the flag for an idle task that has both a player and a cooldown start, green for the
// player's own booking and orange for another's. It reads the record afresh, so the record must be
// updated before OnMemberQuit is called.
void UICoopActItemCell::RefreshBookFlag() {
    const CooperativeTask& task = *m_Task;
    const bool booked = task.m_Status == IDLE && task.m_PlayerId != 0 && task.m_CDBeginTime != 0;
    m_ImgTip->node().SetActive(booked);
    if (booked) m_ImgTip->SetSprite(GameConfig::GetSprite(task.m_PlayerId == Me() ? "GreenPoint" : "OrangePoint"));
}

void UICoopActItemCell::OnMemberQuit() { RefreshBookFlag(); }

// InitUI only shows or hides this label and never fills it, so the time appears once a caller has
// passed it here.
void UICoopActItemCell::ShowMyRelayTime(const std::string& text) { m_TxtMyRelayTime->SetText(text); }

void UICoopActItemCell::OnSelect() {
    m_ImgSelectEffect->SetActive(true);
    ScaleTo(NodeRef(), kSelectScale);
}

void UICoopActItemCell::OnDeselect() {
    m_ImgSelectEffect->SetActive(false);
    ScaleTo(NodeRef(), 1);
}

// The members at work

void UICoopActMemberCell::DoInit(const CoopTaskRef& task) {
    m_Task = task;
    const Node& root = node();
    m_SelfRoot = root.Find("CellBG/SelectObj");
    m_OtherRoot = root.Find("CellBG/NoSelectObj");
    m_ImgTaskIcon = Bind<Image>(root, "CellBG/SelectObj/Icon");
    m_ImgSelectEffect = root.Find("CellBG/ImgSelect");
    m_TxtCooPoint = Bind(root, "CellBG/SelectObj/TxtCooPoint");
    m_TxtCooCoin = Bind(root, "CellBG/SelectObj/TxtCooCoin");
    m_TxtTaskTime = Bind(root, "CellBG/SelectObj/TxtTaskTime");
    m_ImgHeadIcon = Bind<Image>(root, "CellBG/NoSelectObj/Icon");
    m_TxtOtherLvl = Bind(root, "CellBG/NoSelectObj/ImgLvl/Txt");
    m_TxtOtherName = Bind(root, "CellBG/NoSelectObj/TxtName");
    // The handler reads m_Task when the click comes, not when it is set up, so after Retake it
    // hands the page the newer record without being attached again.
    EventClickListener::Get(NodeRef())->onPointerClick = {this, [this](PointerEvent&, Ref<Node>) {
                                                              if (const auto page = UIPCoopActive::Visible())
                                                                  page->OnClickGoingTask(this, m_Task);
                                                          }};
    InitUI();
}

void UICoopActMemberCell::InitUI() {
    const CooperativeTask& task = *m_Task;
    const bool mine = task.m_PlayerId == Me();
    m_SelfRoot->SetActive(mine);
    m_OtherRoot->SetActive(!mine);
    m_TxtCooCoin->SetText(std::to_string(task.m_CooCoin));
    m_TxtCooPoint->SetText(std::to_string(task.m_CooPoint));
    // Fills in the time as of this draw; it does not count down by itself, and ShowTime has to be
    // called to move it on.
    m_TxtTaskTime->SetText(CoopTimeText(CoopTimeLeft(task.m_GetTaskTime, task.m_TaskTime)));
    m_ImgTaskIcon->SetSprite(GameConfig::GetSprite(task.m_TaskIcon));
    // The head, name and level below sit under the root that was just hidden for the player's own
    // run, so they need no update.
    if (mine) return;
    if (const CooperativeMember* member = Member(task.m_PlayerId)) {
        m_ImgHeadIcon->SetSprite(GameConfig::GetPlayerHeadIconSprite(member->m_HeadRes));
        ShowCoopName(m_TxtOtherName, member->m_VillageName);
        m_TxtOtherLvl->SetText(std::to_string(member->m_Lvl));
    }
}

void UICoopActMemberCell::ShowTime(const std::string& text) { m_TxtTaskTime->SetText(text); }

void UICoopActMemberCell::OnSelect() {
    m_ImgSelectEffect->SetActive(true);
    ScaleTo(NodeRef(), kSelectScale);
}

void UICoopActMemberCell::OnDeselect() {
    m_ImgSelectEffect->SetActive(false);
    ScaleTo(NodeRef(), 1);
}

// The own record

void UICoopActTotalCell::DoInit(const CoopTaskRef& task) {
    m_Task = task;
    InitUI();
}

void UICoopActTotalCell::InitUI() {
    const CooperativeTask& task = *m_Task;
    const Node& root = node();
    const Ref<Image> background = root.Get<Image>();
    const Ref<Image> icon = Bind<Image>(root, "ImgIcon");
    const Ref<Image> points = Bind<Image>(root, "ImgCooPoint");
    const Ref<Text> desc = Bind(root, "TxtTaskDesc");
    icon->SetSprite(GameConfig::GetSprite(task.m_TaskIcon));
    // The needed number is held in hundredths: 250 is appended to the description as "2.5".
    desc->SetText(fmt::format("{}{}", task.m_TaskDesc, CoopAmount(task.m_NeedNum)));
    Bind(root, "TxtCooPoint")->SetText(std::to_string(task.m_CooPoint));
    root.Find("ImgIcon/ImgRelay")->SetActive(task.m_Relayable);
    // One row for each status a record entry can show. A status without a row, such as IDLE or CD,
    // matches nothing in the loop and leaves tint, status sprite, grey and text colour unchanged,
    // so a new status needs a row here.
    const struct {
        COOPERATIVE_TASK_STATUS status;
        Color tint;
        std::string_view sprite;
        bool grey;
        Color ink;
    } looks[] = {
        {GOING, {0.717f, 0.88f, 1, 1}, "lz_icon7", false, {0.18f, 0.43f, 0.49f, 1}},
        {FINISH, {1, 0.9f, 0.717f, 1}, "dagou", false, {0.5f, 0.4f, 0.24f, 1}},
        {FAIL, {1, 0.9f, 0.717f, 1}, "haoyou10", true, {0.5f, 0.4f, 0.24f, 1}},
        {FAIL_GIVEUP, {1, 0.9f, 0.717f, 1}, "lz_icon42", true, {0.5f, 0.4f, 0.24f, 1}},
    };
    for (const auto& look : looks) {
        if (look.status != task.m_Status) continue;
        if (background) background->SetColor(look.tint);
        Bind<Image>(root, "ImgStatus")->SetSprite(GameConfig::GetSprite(look.sprite));
        Tools::SetGrey(icon->NodeRef(), look.grey);
        Tools::SetGrey(points->NodeRef(), look.grey);
        desc->SetColor(look.ink);
    }
}

// The go-to-guild popup

Ref<UIGoToCoopCell> UIGoToCoopCell::Init(const Ref<Node>& icon, uint32_t visitId, std::string name, Vec2 offset) {
    Ref<UIGoToCoopCell> cell = icon->Get<UIGoToCoopCell>();
    // An icon that already has a cell keeps it and its click listener; only the data below is
    // replaced. A reused list row thus opens the popup for its new guild.
    if (!cell) {
        cell = icon->Add<UIGoToCoopCell>();
        if (const auto graphic = icon->Get<Graphic>()) graphic->SetRaycastTarget(true);
        EventClickListener::Get(icon)->onPointerClick = {
            cell.Get(), [cell = cell.Get()](PointerEvent&, Ref<Node>) { cell->OnOpen(); }};
    }
    cell->DoInit(visitId, std::move(name), offset);
    return cell;
}

Ref<UIGoToCoopCell> UIGoToCoopCell::Get(const Ref<Node>& icon) { return icon->Get<UIGoToCoopCell>(); }

Ref<UIGoToCoopCell> UIGoToCoopCell::Clear(const Ref<Node>& icon) {
    const Ref<UIGoToCoopCell> cell = icon->Get<UIGoToCoopCell>();
    if (cell) cell->Destroy();
    return cell;
}

void UIGoToCoopCell::DoInit(uint32_t visitId, std::string name, Vec2 offset) {
    m_CurCoopId = visitId;
    m_OffSet = offset;
    m_Name = std::move(name);
}

void UIGoToCoopCell::OnOpen() {
    // The popup is built on the first opening and kept until Hide. Opening again while it is still
    // there only moves it and refreshes the name.
    if (!m_GoUICell) {
        m_GoUICell = Templates::Instantiate(TEMPLATE, UISystem::pUIRootRectTransform());
        const Ref<Node> visit = m_GoUICell->Find("BtnVisit");
        EventClickListener::Get(visit)->onPointerClick = {this, [this](PointerEvent&, Ref<Node>) {
                                                              // Hide destroys the popup, and with it the button
                                                              // this handler hangs on. The id is copied to a local
                                                              // first, so the request afterwards needs nothing
                                                              // from the handler's captures.
                                                              const uint32_t id = m_CurCoopId;
                                                              Hide();
                                                              CooperativeBuilding::instance->GetCooperativeInfo(id);
                                                          }};
        // A touch on the visit button must not close the popup before its click arrives.
        EventPointerDownListener::Get(visit)->onPointerDown = {this, [](PointerEvent&, Ref<Node>) { SetOnDown(true); }};
        EventPointerUpListener::Get(visit)->onPointerUp = {this, [](PointerEvent&, Ref<Node>) { SetOnDown(false); }};
    }
    // The icon's position gives the popup its height, then x alone is replaced. If the icon lands
    // at (120, -300) and the offset's x is 40, the popup ends at (40, -300). In the reverse order
    // the offset would be overwritten.
    m_GoUICell->SetPosition(node().Position());
    RectTransform& rect = m_GoUICell->Rect();
    rect.SetAnchoredPosition({m_OffSet.x, rect.AnchoredPosition().y});
    ShowCoopName(m_GoUICell->Find("TxtName")->Get<Text>(), m_Name);
    PlayTween::Play(m_GoUICell, "Show", true);
    // Lets HideOpen, which is static and knows no particular cell, reach this popup.
    m_GotoCoopCell = Ref<UIGoToCoopCell>(this);
    if (const auto page = UISystem::GetUIPage<UIPCoopActive>()) page->CheckHideTips();
    if (const auto page = UISystem::GetUIPage<UIPCoopInterseasonal>()) page->CheckHideTips();
}

void UIGoToCoopCell::SetOnDown(bool down) {
    // The cell does not know which of the two pages it is shown on, so both are told, and one that
    // is not found is skipped.
    if (const auto page = UISystem::GetUIPage<UIPCoopActive>()) page->pGotoCoopCellOnDown(down);
    if (const auto page = UISystem::GetUIPage<UIPCoopInterseasonal>()) page->pGotoCoopCellOnDown(down);
}

void UIGoToCoopCell::HideOpen() {
    if (m_GotoCoopCell) m_GotoCoopCell->Hide();
}

// OnOpen decides by m_GoUICell whether to build a popup, so the reference has to go together with
// the node.
void UIGoToCoopCell::Hide() { DestroyAndForget(m_GoUICell); }

// The popup hangs under the UI root rather than under the icon, so it would stay on screen when
// the icon's page or row is switched off.
void UIGoToCoopCell::OnDisable() { Hide(); }

}  // namespace tamwick
