/*
 * Runs the page on which the player loads trains, sends them out, brings them home early and
 * collects their awards. RefreshTrainUI picks a line's look from its train: locked without one,
 * otherwise under way, loading or home. Taps on seats open one shared load panel, whose buttons
 * act on the selected cell; when the last seat is filled, StartOut asks TrainMgr to depart and
 * starts the animation. Awards are taken by tap or sweep through CollectSeatAward, which changes
 * the seat, the items and the manager together. Lines count from 1 but index the arrays from 0,
 * and m_IsSeatsAnimationMoving keeps taps, sweeps and notices off a row in motion.
 */
#include "features/orders/train/train_page.h"

#include "engine/anim/clip_player.h"
#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/scene/templates.h"
#include "features/collections/collection_config.h"
#include "features/collections/collection_mgr.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/orders/train/train_config.h"
#include "features/orders/train/train_mgr.h"
#include "features/orders/train/train_seat_cell.h"
#include "features/progression/tech/tech_pages.h"
#include "features/progression/tech/technology_config.h"
#include "foundation/game_config.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"
#include "fx/audio/game_sounds.h"
#include "fx/audio/sound_names.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "items/barn/barn_mgr.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/building/building_config.h"
#include "town/building_mgr.h"
#include "ui/events/listeners.h"
#include "ui/tools.h"
#include "ui/tween/button_effects.h"
#include "ui/tween/play_tween.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Heights of the load panel: with a coupon button, without one, and during a guide, when the ask
// and coupon buttons are both hidden.
constexpr float kPanelHeightWithCoupon = 320, kPanelHeight = 260.1f, kPanelHeightGuide = 190;
constexpr float kCouponRaise = 44, kCouponRaiseLine3 = 31;
// How often a refused collection only says so before the barn's own dialog opens.
constexpr int kBarnFullTipsBeforeDialog = 2;

// Ends in a slash so that child names can be appended directly; OnCreateChild cuts it off to reach
// the scene node itself.
std::string Scene(int line) { return fmt::format("ImgBg/ImgScene{}/", line); }

void PlayGroup0(const Ref<Node>& node, bool forward) {
    if (const auto tween = PlayTween::GetPlayTween(node, 0)) tween->Play(forward);
}

// Gives 0 for three seats, 0.5 for four and 1 for five. Counts outside that range are clamped, so
// the row never leaves the stretch between its two places.
float RowFactor(int seats) { return std::clamp((seats - 3) * 0.5f, 0.0f, 1.0f); }

}  // namespace

Ref<UIPTrain> UIPTrain::Open() {
    const auto page = UISystem::CreateAndGetUIPage<UIPTrain>();
    // The page may already be on screen, in which case its show animation is not played again.
    if (!page->Atom_IsVisible()) page->AnimationShow();
    return page;
}

void UIPTrain::OnCreateChild() {
    m_BtnClose = Clickable("ImgTitleBg/ImgClose", &UIPTrain::OnClickClose);
    m_PosGuideDragFrom = Child(Scene(1) + "SeatsMask/Seats/PosGuideDragFrom");
    m_PosGuideDragTo = Child(Scene(1) + "SeatsMask/Seats/PosGuideDragTo");
    for (int i = 0; i < LINES; ++i) {
        const std::string scene = Scene(i + 1);
        const int line = i + 1;
        m_ImgSceneBg[i] = Child(scene.substr(0, scene.size() - 1));
        m_RectSceneSeatsRoot[i] = Child(scene + "SeatsMask/Seats");
        m_RectSceneSeatsToRoot[i] = Child(scene + "SeatsMask/SeatsTo");
        m_RectSceneSeatsFromRoot[i] = Child(scene + "SeatsMask/SeatsFrom");
        m_RectSceneSeatsORoot[i] = Child(scene + "SeatsMask/SeatsO");
        m_RectSceneSeats3Pos[i] = Child(scene + "SeatsMask/Seats3Pos");
        m_RectSceneSeats5Pos[i] = Child(scene + "SeatsMask/Seats5Pos");
        m_RectSceneSeats3AwardPos[i] = Child(scene + "SeatsMask/Seats3AwardPos");
        m_RectSceneSeats5AwardPos[i] = Child(scene + "SeatsMask/Seats5AwardPos");
        m_GrayBg[i] = Child(scene + "GrayBg");
        m_TxtDestination[i] = Child<Text>(scene + "TxtReturnTip/ImgDestination/TxtDestination");
        m_PuppetTrain[i] = Child(scene + "SeatsMask/Seats/PuppetTrain");
        m_BtnSceneHomeNow[i] = Clickable(scene + "BtnHomeNow", [this, line] { HomeNow(line); });
        m_TxtSceneHomeNowDiamond[i] = Child<Text>(scene + "BtnHomeNow/ImgDiamond/Text");
        m_ReturnTip[i] = Child(scene + "TxtReturnTip");
        m_TxtSceneHomeTime[i] = Child<Text>(scene + "TxtReturnTip/TxtTime");
        m_TxtSceneUnLockTip[i] = Child(scene + "TxtUnlockTip");
        m_LevelBadge[i] = Clickable(scene + "ImgLvl", [this, line] { OnClickLevel(line); });
        m_TxtSceneLvl[i] = Child<Text>(scene + "ImgLvl/Text");
        m_RectSceneEvtAwardPos[i] = Child(scene + "SeatsMask/Seats/PosEvtAwardPos");
        // All seat places are looked up whatever the train's length; cells are only put into them
        // later by MakeCell.
        for (int k = 0; k < SEATS; ++k) {
            m_RectSceneSeatsPosList[i][k] = Child(fmt::format("{}SeatsMask/Seats/Pos{}", scene, k + 1));
        }
    }
    m_LoadPanel.Bind(*this);
    Clickable(m_LoadPanel.m_BtnAsk, &UIPTrain::OnClickAsk);
    Clickable(m_LoadPanel.m_BtnSupply, [this] { Supply(false); });
    Clickable(m_LoadPanel.m_BtnCoupon, [this] { Supply(true); });

    Clickable(NodeRef(), &UIPTrain::OnClickBackground);
    EventBeginDragListener::Get(NodeRef())->onBeginDrag = Handler(&UIPTrain::OnBeginSweep);
    EventDragListener::Get(NodeRef())->onDrag = Handler(&UIPTrain::OnSweep);
    EventEndDragListener::Get(NodeRef())->onEndDrag = Handler(&UIPTrain::OnEndSweep);

    m_IsSeatsAnimationMoving = {};
    // Counts how often the page is created. RefreshTrainUI reads it to hold back the homecoming
    // animation the first time.
    ++m_OpenThisPageCnt;
    TrainMgr& trains = TrainMgr::instance();
    trains.TrainNoticed.Connect(this, &UIPTrain::OnNoticyTrain);
    trains.Departing.Connect(this, &UIPTrain::CheckAndTryThankHelp);
}

void UIPTrain::OnShow() {
    m_BeginDrag = false;
    // The order matters twice. A locked line looks at the unlock tip of the line before it, so
    // lines go upwards; and the cells must exist before PlayTrainTweens, which passes over empty
    // slots.
    for (int line = 1; line <= LINES; ++line) RefreshTrainUI(line);
    PlayTrainTweens(true);
    m_LoadPanel.m_Panel->SetActive(false);
    // Refusals are counted per showing of the page, so an earlier visit does not bring the barn
    // dialog forward.
    m_BarnFullTipCnt = 0;
    UIModalPage::OnShow();
}

void UIPTrain::PlayTrainTweens(bool forward) {
    for (int i = 0; i < LINES; ++i) {
        PlayGroup0(m_PuppetTrain[i], forward);
        ForEachCell(i + 1, [&](UITrainSeatCell& cell) { PlayGroup0(cell.NodeRef(), forward); });
    }
}

void UIPTrain::OnBeginAnimationHide() {
    PlayTrainTweens(false);
    UIModalPage::OnBeginAnimationHide();
}

void UIPTrain::OnHide() {
    UIModalPage::OnHide();
    TrainMgr::instance().RefreshTrainEntryBtnState();
    // A departure may still be running when the page goes, so the running sound of each line is
    // stopped here.
    for (int line = 1; line <= LINES; ++line) GameConfig::StopTrainRunSound(line);
}

void UIPTrain::OnClickClose() {
    if (!pVisible() || Input::TouchCount() > 1) return;
    // While a guide runs, the page closes only when the guide permits it.
    if (GuideMgr::pWasBeginGuide && !GuideTrainCenterMgr::m_IsCanCloseDialog) return;
    GuideTrainCenterMgr::m_ClickConfirm = true;
    ClosePage();
}

void UIPTrain::ForEachCell(int sceneIdx, const std::function<void(UITrainSeatCell&)>& action) {
    for (const Ref<UITrainSeatCell>& cell : m_Cells[sceneIdx - 1]) {
        // Slots without a cell are passed over, so locked lines and short trains need no check by
        // the caller.
        if (cell) action(*cell);
    }
}

// Lines

void UIPTrain::RefreshTrainUI(int line) {
    const int i = line - 1;
    const TrainPtr train = TrainMgr::instance().GetTrain(line);
    if (!train) {
        m_BtnSceneHomeNow[i]->SetActive(false);
        m_ReturnTip[i]->SetActive(false);
        m_TxtSceneUnLockTip[i]->SetActive(true);
        m_LevelBadge[i]->SetActive(false);
        m_GrayBg[i]->SetActive(true);
        m_PuppetTrain[i]->SetActive(false);
        std::string notice;
        // Only the first locked line names its level.
        if (line == 1 || !m_TxtSceneUnLockTip[i - 1]->ActiveSelf()) {
            const TrainSettingConfigUnit* setting = TrainConfigMgr::GetTrainSceneSettingConfigUnit(line);
            const std::string name = GameConfig::GetString(fmt::format("UI_adventure_scene_{}", line));
            notice = GameConfig::GetString("Common.T17", fmt::format("<size=35>{}</size>", name),
                                           setting ? setting->m_LevelNeed : 0);
        }
        m_TxtSceneUnLockTip[i]->GetInChildren<Text>()->SetText(notice);
        return;
    }
    m_PuppetTrain[i]->SetActive(true);
    m_TxtSceneUnLockTip[i]->SetActive(false);
    m_LevelBadge[i]->SetActive(true);
    const TechConfigUnit* tech = TechnologyConfigMgr::GetTechConfigByTrainScene(line);
    // Shows the level of the technology tied to this line, or 1 if the configuration has none.
    m_TxtSceneLvl[i]->SetText(tech ? std::to_string(PlayerMgr::instance().GetTechUnit(tech->m_Id).GetLvl()) : "1");

    const int seats = static_cast<int>(train->m_SeatList.size());
    if (train->m_State == TrainMgr::GOING) {
        m_BtnSceneHomeNow[i]->SetActive(true);
        m_ReturnTip[i]->SetActive(true);
        m_TxtDestination[i]->SetText(TrainMgr::GetDestinationName(train->m_Time));
        for (int k = 0; k < seats && k < SEATS; ++k) {
            // Cells are rebuilt rather than reused, so the departure starts from fresh ones
            // whatever state the old ones were left in.
            DestroyCell(line, k);
            MakeCell(line, k, train);
        }
        // The second argument tells the coroutine why it runs: 0 for a train just sent out, 1 for
        // one already under way when the line is refreshed, 2 for one that came home.
        Start(CorTrainStartOut(line, 1));
        return;
    }
    m_BtnSceneHomeNow[i]->SetActive(false);
    m_ReturnTip[i]->SetActive(false);
    m_GrayBg[i]->SetActive(false);
    if (train->m_State == TrainMgr::READY) {
        bool allLoaded = true, helperWaits = false;
        for (int k = 0; k < seats && k < SEATS; ++k) {
            MakeCell(line, k, train);
            const TrainSeatUnit& seat = train->m_SeatList[k];
            allLoaded = allLoaded && seat.m_NeedState != 0;
            // A filled seat whose helper has not been thanked holds the train back. With all seats
            // loaded and one such helper the row is placed as usual; once the helper is thanked,
            // the next refresh sends the train out.
            helperWaits =
                helperWaits || (seat.m_NeedState != 0 && seat.m_ItemHelperPlayerId != 0 && !seat.m_IsThankItemHelper);
        }
        // Leaves before PlaceRow, as the departure takes over the row. StartOut checks the load
        // again with the manager.
        if (allLoaded && !helperWaits) return StartOut(line);
        PlaceRow(line, seats, false);
        return;
    }
    for (int k = 0; k < seats && k < SEATS; ++k) MakeCell(line, k, train);
    // The exchange comes first so that the flag is set even when the count rules the animation
    // out. On the first opening the count is 1: the flag becomes true and the row is simply
    // placed, and later refreshes also place it while the flag stays set.
    if (!std::exchange(m_IsPlayHomeEffect[i], true) && m_OpenThisPageCnt >= 2) {
        Start(CorTrainStartOut(line, 2));
        return;
    }
    PlaceRow(line, seats, true);
}

// The row stands between its 3- and 5-seat places; a loading train faces right ahead of its first seat, a home one
// faces left behind its last.
void UIPTrain::PlaceRow(int line, int seats, bool home) {
    const int i = line - 1;
    const Vec2 three = (home ? m_RectSceneSeats3AwardPos : m_RectSceneSeats3Pos)[i]->Rect().AnchoredPosition();
    const Vec2 five = (home ? m_RectSceneSeats5AwardPos : m_RectSceneSeats5Pos)[i]->Rect().AnchoredPosition();
    // The row slides with the seat count: a four-seat train stands halfway between the two marked
    // places.
    m_RectSceneSeatsRoot[i]->Rect().SetAnchoredPosition(Math::Lerp(three, five, RowFactor(seats)));
    const Ref<Node>& figure = m_PuppetTrain[i];
    Vec3 scale = figure->LocalScale();
    // Built from the absolute value, so repeated calls do not flip the figure back and forth.
    scale.x = home ? std::abs(scale.x) : -std::abs(scale.x);
    figure->SetLocalScale(scale);
    // The figure stands next to the last seat of a home train, so with five seats it is measured
    // from slot 4; a loading train is measured from slot 0. The clamp keeps the slot valid for an
    // empty or overlong seat list.
    const int slot = home ? std::clamp(seats - 1, 0, SEATS - 1) : 0;
    const float x = m_RectSceneSeatsPosList[i][slot]->Rect().AnchoredPosition().x +
                    (home ? -m_TrainHeadDistance : m_TrainHeadDistance);
    figure->Rect().SetAnchoredPosition({x, figure->Rect().AnchoredPosition().y});
    // Track 0 is halted because the row now stands still; the smoke runs on track 1 and is
    // switched apart from it by SetSmoke.
    SetTrack0Speed(line, 0);
}

void UIPTrain::SetTrack0Speed(int line, float speed) {
    if (const auto clips = m_PuppetTrain[line - 1]->GetInChildren<ClipPlayer>(Search::WithInactive)) {
        clips->SetTrackSpeed(0, speed);
    }
}

void UIPTrain::SetSmoke(int line, bool on) {
    const auto clips = m_PuppetTrain[line - 1]->GetInChildren<ClipPlayer>(Search::WithInactive);
    if (!clips) return;
    if (on) {
        clips->SetAnimation(1, "smoke", true);
    } else {
        clips->SetEmptyAnimation(1, 1);
    }
}

Ref<UITrainSeatCell> UIPTrain::MakeCell(int line, int k, const TrainPtr& train) {
    // A reference into m_Cells, so the new cell is stored by the assignment below. An existing
    // cell is kept and only given its data again, which makes this the way to refresh a cell too.
    Ref<UITrainSeatCell>& slot = m_Cells[line - 1][k];
    if (!slot) {
        const Ref<Node> node = Templates::Instantiate(UITrainSeatCell::TEMPLATE, m_RectSceneSeatsPosList[line - 1][k]);
        node->SetName(fmt::format("Seat{}", k + 1));
        slot = Attach<UITrainSeatCell>(node);
    }
    slot->InitWithData(line, train, k);
    return slot;
}

void UIPTrain::DestroyCell(int line, int k) {
    Ref<UITrainSeatCell>& slot = m_Cells[line - 1][k];
    if (slot) slot->node().Destroy();
    // The slot must be emptied along with the node, or MakeCell would reuse a destroyed cell.
    slot = {};
}

void UIPTrain::RefreshUITrainSeatCell(int line) {
    const TrainPtr train = TrainMgr::instance().GetTrain(line);
    // A missing train counts as zero seats, so all cells of the line are removed. With three
    // seats, slots 0 to 2 are filled and the rest cleared.
    const int seats = train ? static_cast<int>(train->m_SeatList.size()) : 0;
    for (int k = 0; k < SEATS; ++k) {
        if (k < seats) {
            MakeCell(line, k, train);
        } else {
            DestroyCell(line, k);
        }
    }
}

void UIPTrain::OnNoticyTrain(int line) {
    if (!pVisible()) return;
    // An active unlock tip means the line was last drawn as locked, so it needs the full refresh.
    // Otherwise only the cells are renewed, and not while the row moves, as that would change them
    // under the animation.
    if (m_TxtSceneUnLockTip[line - 1]->ActiveSelf()) {
        RefreshTrainUI(line);
    } else if (!m_IsSeatsAnimationMoving[line - 1]) {
        RefreshUITrainSeatCell(line);
    }
}

void UIPTrain::CheckAndTryThankHelp(int line) {
    ForEachCell(line, [](UITrainSeatCell& cell) {
        // Cells that are not on screen are left out; their helpers are not thanked from here.
        if (cell.node().ActiveInHierarchy()) cell.TryThankItemHelper(true);
    });
}

// The load panel

void UIPTrain::OnSelectOneSeat(int /*line*/, int /*seat*/) {}

void UIPTrain::OnSelectSeat(TrainPtr train, Ref<UITrainSeatCell> cell, int itemId, int needNum, int hasNum) {
    // Line, request state and position are all read before Open, because train and cell are moved
    // into the panel there and may not be used afterwards.
    const int line = train->m_SceneIdx;
    const bool asked = cell->pTrainSeatUnit().m_IsSendHelp || train->HasSendItemHelp();
    const Vec3 at = cell->pImgNeed()->Position();
    const bool guided = GuideMgr::pWasBeginGuide && line != 3;
    const int coupons =
        m_LoadPanel.Open(std::move(train), std::move(cell), at, line == 3 ? LoadPanelDir::UP : LoadPanelDir::DOWN, 0);
    float height = coupons > 0 ? kPanelHeightWithCoupon : kPanelHeight;
    if (guided) {
        m_LoadPanel.PlaceControls(Vec2(0), /*guide=*/true);
        m_LoadPanel.m_BtnAsk->SetActive(false);
        m_LoadPanel.m_BtnCoupon->SetActive(false);
        height = kPanelHeightGuide;
    } else {
        const float raise = coupons > 0 ? (line == 3 ? kCouponRaiseLine3 : kCouponRaise) : 0;
        m_LoadPanel.PlaceControls({0, raise});
        m_LoadPanel.m_BtnAsk->SetActive(true);
    }
    m_LoadPanel.SetHeight(height);
    m_LoadPanel.ShowNeed(itemId, needNum, hasNum, [this](int id) {
        BuildingMgr::JumpToBuildingWhereItemFrom(id, this, 0.3f);
        return true;
    });
    SetAskGreyed(asked);
}

void UIPTrain::SetAskGreyed(bool greyed) {
    const auto image = m_LoadPanel.m_BtnAsk->GetInChildren<Image>();
    if (image) image->SetColor(greyed ? Color(0.5f, 0.5f, 0.5f, 0.5f) : Color(1, 1, 1, 1));
    // Greying takes away only the press effect. The button still reacts, so that AskHelp can tell
    // the player why no request is sent. Un-greying uses GetOrAdd, so calling it twice adds no
    // second effect.
    if (greyed) {
        if (const auto press = m_LoadPanel.m_BtnAsk->Get<UITweenClickScale>()) press->Destroy();
    } else {
        m_LoadPanel.m_BtnAsk->GetOrAdd<UITweenClickScale>();
    }
}

void UIPTrain::HideLoadPanel() { m_LoadPanel.Close(); }

void UIPTrain::Supply(bool useCoupon) {
    if (!pVisible() || Input::TouchCount() > 1 || !m_LoadPanel.IsReady()) return;
    // Keeps its own reference, so the cell stays valid if supplying it closes the panel.
    const Ref<UITrainSeatCell> cell = m_LoadPanel.pCell();
    cell->OnClickSupplyBtn(useCoupon);
    GuideTrainCenterMgr::m_ClickConfirm = true;
}

void UIPTrain::OnClickAsk() {
    if (!pVisible() || Input::TouchCount() > 1) return;
    if (!GameConfig::CheckIfOnline()) return;
    AskHelp();
}

void UIPTrain::AskHelp() {
    if (!m_LoadPanel.IsReady()) return;
    const Ref<UITrainSeatCell> cell = m_LoadPanel.pCell();
    const int result = cell->OnClickAskBtn();
    // Zero needs no message. Result 2 and the other results each have their own text and their own
    // tip slot on the cell.
    if (result == 0) return;
    Ref<Node>& tip = result == 2 ? cell->pHelpSentTip() : cell->pHelpSentByOtherSeatTip();
    // The tip is remembered in the cell, so repeated taps do not stack the same message.
    if (tip) return;
    tip = Hud().CreateTipsTextUI(m_LoadPanel.m_BtnAsk->Position(),
                                 GameConfig::GetString(result == 2 ? "Common.T71" : "Common.T72"), 0, 0);
}

void UIPTrain::OnSupplyOneSeat(int line, int seat, bool fromInit) {
    HideLoadPanel();
    ForEachCell(line, [](UITrainSeatCell& cell) { cell.RefreshNumNeedUI(); });
    // Supplying changes what the player holds, and seats on other lines may need the same item, so
    // their numbers are renewed too.
    for (int other = 1; other <= LINES; ++other) {
        if (other != line) ForEachCell(other, [](UITrainSeatCell& cell) { cell.RefreshNumNeedUI(); });
    }
    (void)seat;
    // A call made while a cell is being set up must not send the train out: RefreshTrainUI decides
    // that itself once it has gone through the seats.
    if (!fromInit && TrainMgr::instance().IsAllLoadOver(line)) StartOut(line);
}

void UIPTrain::OnSendItemHelp(int /*line*/, int /*seat*/) {
    SetAskGreyed(true);
    HideLoadPanel();
}

void UIPTrain::StartOut(int line) {
    // The manager is asked to depart only when all is loaded, and the animation runs only if it
    // agrees, so a refused start leaves the row in place.
    if (TrainMgr::instance().IsAllLoadOver(line) && TrainMgr::instance().StartOut(line)) {
        Start(CorTrainStartOut(line, 0));
    }
    GuideTrainCenterMgr::m_ClickConfirm = true;
}

// Taps and sweeps

void UIPTrain::OnClickBackground(PointerEvent& event) {
    if (!pVisible() || Input::TouchCount() > 1) return;
    HideLoadPanel();
    // The panel closes in either case, but a click that arrives while a sweep is still on collects
    // nothing, as the sweep has dealt with the awards it crossed.
    if (m_BeginDrag) return;
    for (int line = 1; line <= LINES; ++line) {
        if (m_IsSeatsAnimationMoving[line - 1]) continue;
        for (int k = 0; k < SEATS; ++k) {
            const Ref<UITrainSeatCell> cell = m_Cells[line - 1][k];
            if (!cell || !cell->pImgAwardItem()->ActiveInHierarchy()) continue;
            // Passing the same point as both ends of the line turns the crossing test into a point
            // test.
            if (!GameConfig::RectangleCrossScreenLine(cell->pImgAwardItem(), event.position, event.position)) continue;
            if (CollectSeatAward(line, k, cell->pImgAwardItem())) cell->pImgAwardItem()->SetActive(false);
            // One tap takes at most one award, and it ends here even when the collection is
            // refused.
            return;
        }
    }
}

void UIPTrain::OnBeginSweep(PointerEvent& event) {
    m_Sweep.Begin(event);
    m_BeginDrag = true;
}

void UIPTrain::OnSweep(PointerEvent& event) {
    if (!m_BeginDrag) return;
    m_Sweep.Next(event);
    for (int line = 1; line <= LINES; ++line) {
        if (m_IsSeatsAnimationMoving[line - 1]) continue;
        for (int k = 0; k < SEATS; ++k) {
            const Ref<UITrainSeatCell> cell = m_Cells[line - 1][k];
            if (!cell || !cell->pImgAwardItem()->ActiveInHierarchy()) continue;
            // The need image counts as a target too, which makes the seat easier to hit. Unlike a
            // tap, a sweep goes on to further seats, so one quick stroke can collect several
            // awards.
            const bool crossed = m_Sweep.Crosses(cell->pImgAwardItem()) || m_Sweep.Crosses(cell->pImgNeed());
            if (crossed && CollectSeatAward(line, k, cell->pImgAwardItem())) cell->pImgAwardItem()->SetActive(false);
        }
    }
}

void UIPTrain::OnEndSweep() { m_BeginDrag = false; }

void UIPTrain::OnClickLevel(int line) {
    if (!pVisible() || Input::TouchCount() > 1) return;
    const BuildingConfigUnit* tech = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::Technology, 1);
    // Below the level the technology building needs, a tap only shows that level. With a need of
    // 8, a player at 7 gets the tip and one at 8 goes on to the technology page.
    if (tech && static_cast<int>(PlayerMgr::instance().pLvl()) < tech->m_Level_Need) {
        Hud().CreateTipsTextUI(m_LevelBadge[line - 1]->Position(),
                               GameConfig::GetString("Building.NoEnoughLv.Tips3", tech->m_Level_Need, tech->pName()), 0,
                               0);
        UISystem::pUIBlockOP().Begin(0.3f);
        return;
    }
    if (GuideMgr::pWasBeginGuide) return;
    const TechConfigUnit* row = TechnologyConfigMgr::GetTechConfigByTrainScene(line);
    if (!row) return;
    const Ref<UIPGoToTechUI> page = UISystem::CreateAndGetUIPage<UIPGoToTechUI>();
    page->SetUI(PlayerMgr::instance().GetTechUnit(row->m_Id));
    page->AnimationShow();
}

// Awards

bool UIPTrain::CollectSeatAward(int line, int k, const Ref<Node>& rectAward) {
    const Ref<UITrainSeatCell> cell = m_Cells[line - 1][k];
    const TrainPtr train = TrainMgr::instance().GetTrain(line);
    if (!cell || !train || k >= std::ssize(train->m_SeatList)) return false;
    const float now = Time::SinceStartup();
    // Sweeps call this again and again over the same seat. The time is stored before the outcome
    // is known, so refusals are limited too: after one at 10.0 seconds, calls at 10.4 are ignored
    // and those from 11.0 count again.
    if (now - cell->pLastCollectAwardTi() < 1.0f) return false;
    cell->pLastCollectAwardTi() = now;

    TrainSeatUnit& seat = train->m_SeatList[k];
    // A copy, because the seat's award is set to zero further down while the item is still needed.
    // An id of 0 or less means there is nothing left to collect.
    const ItemIDAndNumUnit award{seat.m_AwardId, seat.m_AwardNum};
    if (award.m_ItemId <= 0) return false;
    // During the train guide a full barn must not block the step, so the check and the adding both
    // ignore capacity.
    const bool ignoreCapacity = GuideTrainCenterMgr::m_TrainGuiding;
    if (!ItemMgr::instance().CanAddItems({&award, 1}, ignoreCapacity)) {
        // The count starts at 0, so refusals at 0, 1 and 2 show the tip and the fourth opens the
        // dialog, after which counting starts over.
        if (m_BarnFullTipCnt > kBarnFullTipsBeforeDialog) {
            BarnMgr::instance().ShowBarnFull();
            m_BarnFullTipCnt = 0;
        } else {
            Hud().CreateTipsTextUI(rectAward->Position(), GameConfig::GetString("Common.T35"), 0, 0);
            GameConfig::PlayGameSound(GameConfig::GetBarnFullTipSound());
            ++m_BarnFullTipCnt;
        }
        return false;
    }
    ItemMgr::instance().AddItemAndPlayUIEffect(
        award.m_ItemId, award.m_ItemNum,
        {.from = FlyFrom::Icon(rectAward->Position()), .ignoreCapacity = ignoreCapacity, .delayShow = 0.2f});
    if (const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(award.m_ItemId); item && item->IsCollectable()) {
        // The serial passed on is at least 1, even if the manager's total is still 0.
        CollectionMgr::instance().AddNewCollectionItem(award.m_ItemId, CAWAY_TRAIN,
                                                       std::max(1, TrainMgr::instance().GetTotalSerial()));
    }
    // Clearing the seat makes a second collection fail on the id check. It must come before the
    // search below, which would otherwise count this seat as still holding an award.
    seat.m_AwardId = seat.m_AwardNum = 0;
    seat.m_IsSendHelp = false;
    NetCodeMgr::instance().BeginUploadTrainCollectSeatAward(line, k);
    TrainMgr::instance().OnCollectAward(line, k);
    GameConfig::PlayGameSound(GameConfig::GetNormalCollectSound());

    const bool more = std::ranges::any_of(
        train->m_SeatList, [](const TrainSeatUnit& other) { return other.m_AwardId > 0 && other.m_NeedState != 0; });
    // With the last award gone, the row changes over to the next train and the manager is told
    // that the line is finished.
    if (!more) {
        Start(CorTrainReadyNew(line));
        TrainMgr::instance().OnCollectAwardAllFinish(line, k);
    }
    NetCodeMgr::instance().BeginUploadGameDataDelay(1);
    return true;
}

// Finishing a trip now

void UIPTrain::HomeNow(int line) {
    if (!pVisible() || Input::TouchCount() > 1) return;
    m_HomeNowSceneIdx = line;
    int price = 0;
    if (GuideTrainCenterMgr::m_TrainGuiding && line == 1) {
        price = 1;
    } else {
        // The price comes from the label, so the player pays the number on screen. Text that does
        // not begin with a number gives 0.
        price = std::atoi(m_TxtSceneHomeNowDiamond[line - 1]->GetText().c_str());
    }
    m_HomeNowDiamondNum = price;
    // Kept together with the price, as both are sent when the purchase goes through, possibly much
    // later than this tap.
    m_CurrSceneCalHomeNowDiamondTime = m_CalHomeNowDiamondTime[line - 1];
    // Clamped before the cast, since a negative price would otherwise become a huge unsigned
    // number.
    if (PlayerMgr::instance().pDiamond() < uint32_t(std::max(0, price))) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    // No dialog is shown if the player has turned the question off or a guide is running; the
    // purchase then happens at once.
    if (!PlayerMgr::instance().pShowDiamondConfirm() || GuideMgr::pWasBeginGuide) {
        OnConfirmYes();
    } else {
        m_ConfirmPage = UIPConfirmDialog::ShowWithSpeedUp(price, {this, &UIPTrain::OnConfirmYes});
    }
    GuideTrainCenterMgr::m_ClickConfirm = true;
}

void UIPTrain::OnConfirmYes() {
    const TrainPtr train = TrainMgr::instance().GetTrain(m_HomeNowSceneIdx);
    // State and diamonds are tested again because both may have changed while the dialog was open.
    // If the train has come home by itself, nothing is charged and the dialog just closes.
    if (train && train->m_State == TrainMgr::GOING &&
        PlayerMgr::instance().pDiamond() >= uint32_t(std::max(0, m_HomeNowDiamondNum))) {
        PlayerMgr::instance().AddDiamond(-m_HomeNowDiamondNum, true);
        train->m_State = TrainMgr::AWARD;
        NetCodeMgr::instance().BeginUploadTrainHomeNow(m_HomeNowSceneIdx, m_HomeNowDiamondNum,
                                                       m_CurrSceneCalHomeNowDiamondTime);
        GameConfig::PlayGameSound(GameConfig::GetSpeedUpSound());
    }
    // Empties m_ConfirmPage while taking the dialog out, so it is hidden only once. On the direct
    // path from HomeNow there may be no dialog, hence the null check.
    if (const Ref<UIPConfirmDialog> dialog = std::exchange(m_ConfirmPage, {}); dialog && dialog->pVisible()) {
        dialog->AnimationHide();
    }
}

}  // namespace tamwick
