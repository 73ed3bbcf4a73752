#include "drive/autoplay/hands.h"

#include <limits>
#include <tuple>

#include "foundation/game_config.h"

#include "drive/canvas_view.h"
#include "drive/driver.h"
#include "drive/game_view.h"
#include "drive/story_play.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "features/expedition/pages/science_load_page.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/pages/fish_tool_list.h"
#include "features/fishing/pages/fishing_res.h"
#include "features/house/house_mgr.h"
#include "features/house/page/uip_my_house.h"
#include "features/orders/train/train_page.h"
#include "features/orders/train/train_station_building.h"
#include "features/production/strip/ui_item_list.h"
#include "guide_state/feature_guides.h"
#include "guide_state/tutorial.h"
#include "guides/features/fishing_guides.h"
#include "guides/features/help_guides.h"
#include "player/player_mgr.h"
#include "story/script/chapter.h"
#include "town/building/building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/map/tilemap_mgr.h"
#include "ui/guide_mask.h"
#include "ui/ui_system.h"

namespace tamwick::Autoplay {
namespace {

// Between seeing a thing and touching it.
constexpr float kReaction = 0.3f;
constexpr float kMostSecondsToClose = 60;
constexpr float kClosestZoom = 0.7f;

// The pages that come unasked, and the button that ends each. Without one, a tap anywhere does.
const std::map<std::string, std::string> kInterruptions{
    {"UIPLevelUp", "BtnOk"},   {"UIPExpStageAward", ""}, {"UIPItemsInChest", ""},
    {"UIPItemsAwardShow", ""}, {"UIPSignIn", "BtnOK"},   {"UIPNpcBigDialog", ""},
};

// What the close buttons of pages are called.
constexpr std::array kCloseButtons{"BtnClose", "ImgClose"};

Vec2 OfScreen(float x, float y) { return Vec2(Screen::Size()) * Vec2(x, y); }

// The way out of the topmost page: its close button, or else a tap beside it.
Target WayOut() {
    const std::vector<std::string> pages = CanvasView::Pages();
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        const auto interruption = kInterruptions.find(*page);
        if (interruption != kInterruptions.end()) {
            const Target button = fmt::format("{}/*/{}", *page, interruption->second);
            if (!interruption->second.empty() && Hands::CanReach(button)) return button;
            break;
        }
        for (const char* name : kCloseButtons) {
            if (const Target button = fmt::format("{}/*/{}", *page, name); Hands::CanReach(button)) return button;
        }
    }
    return OfScreen(0.02f, 0.45f);
}

// Where a finger can move the town: the middle of the screen shows what was last looked at, and the labels over a
// selected building (its speed-up button among them) stand there; a swipe that starts on one of them is a tap on it.
Vec2 OpenGround() {
    constexpr std::array kAcross{0.5f, 0.3f, 0.7f, 0.15f, 0.85f};
    constexpr std::array kUp{0.5f, 0.3f, 0.7f, 0.2f};
    for (const float y : kUp) {
        for (const float x : kAcross) {
            const Vec2 start = OfScreen(x - 0.015f, y);
            if (ReachesTheWorld(start)) return OfScreen(x, y);
        }
    }
    return OfScreen(0.5f, 0.5f);
}

bool GuideSpeaks() { return std::ranges::count(CanvasView::Pages(), std::string("UIPGuideNPC")) > 0; }

// While the strip of baits and nets is up, the fishing island hides its way home; a tap on the island away from its
// ponds puts the strip away, as it does for a player who has changed their mind. The open ground farthest from every
// pond, or none.
std::optional<Target> AwayFromThePonds() {
    const Ref<UIPFishToolList> strip = UISystem::GetUIPage<UIPFishToolList>();
    if (!strip || !strip->pVisible()) return {};
    std::vector<Vec2> ponds;
    for (const FishingAreaPtr& area : FishingMgr::instance().pFishingAreaList()) {
        if (area) ponds.push_back(Target::At(TilemapMgr::GetFishingAreaCenterPos(area->m_Id)).Middle());
    }
    std::optional<Vec2> best;
    float farthest = 0;
    for (const float y : {0.2f, 0.35f, 0.5f}) {
        for (const float x : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            const Vec2 point = OfScreen(x, y);
            if (!IsBareGround(point)) continue;
            float nearest = std::numeric_limits<float>::max();
            for (const Vec2& pond : ponds) nearest = std::min(nearest, glm::distance(point, pond));
            if (nearest > farthest) std::tie(farthest, best) = std::tuple(nearest, point);
        }
    }
    if (!best) return {};
    return Target(*best);
}

// The way back to the town from a feature's own view of it, such as the fishing island.
std::optional<Target> WayBack() {
    if (GuideFishingMgr::pBeginThisGuide) return {};
    if (GuideHouseMgr::IsRunning()) return {};
    if (!Hands::CanReach("UIPFishHunterMainMenu/BtnHome")) {
        if (std::optional<Target> away = AwayFromThePonds()) return away;
    }
    for (const char* button :
         {"UIPFishHunterMainMenu/BtnHome", "UIPGivingTreeView/BtnExit", "UIPMyHouse/EditorBtnsPanel/BtnGroup/BtnCancel",
          "UIPMyHouse/ImgEditorSOT/BtnBack", "UIPMyHouse/BtnHome", "UIPScienceMainMenu/BtnHome"}) {
        if (Hands::CanReach(button)) return button;
    }
    return {};
}

}  // namespace

bool Hands::IsInterrupted() {
    const auto unasked = [](const std::string& page) { return kInterruptions.contains(page); };
    return Chapter::IsAnyPlaying() || GuideMgr::pWasBeginGuide || UISystem::pUIMask() ||
           std::ranges::any_of(CanvasView::Pages(), unasked);
}

void Hands::Wait(float seconds) {
    m_Driver.Wait(seconds);
    if (IsInterrupted()) throw Interrupted{};
}

void Hands::Await(const Target& target) {
    constexpr float kGlance = 0.1f;
    for (float waited = 0; waited < Driver::Patience && !CanReach(target); waited += kGlance) Wait(kGlance);
    Wait(kReaction);
}

void Hands::Tap(const Target& target) {
    Await(target);
    m_Driver.Tap(target);
    StopIfTheTouchWasTaken();
}

void Hands::LookAt(const Target& target) {
    if (CameraCtrl::instance().GetCurrZoomFactor() < kClosestZoom) m_Driver.Pinch(0.7f);
    GameView::PanTo(m_Driver, target);
}

void Hands::Visit(const Ref<Building>& building) {
    LookAt(building->NodeRef());
    Tap(building->NodeRef());
}

void Hands::Drag(const std::vector<Target>& way) {
    Await(way.front());
    m_Driver.Drag(way);
}

void Hands::Hold(const Target& target, float seconds) {
    Await(target);
    m_Driver.Hold(target, seconds);
    StopIfTheTouchWasTaken();
}

// A sign that came over the finger between the press and the lift had the touch: a beast's pulses, and where a sign
// stands in front of most of what the finger aims at, the finger can only keep beside it. What the sign opened is not
// what the chore went on to, so the player deals with it first, as with a page that comes unasked, and the chore comes
// round again.
void Hands::StopIfTheTouchWasTaken() {
    if (m_Driver.SignThatTookTheTouch()) throw Interrupted{};
}

void Hands::Apply(int itemId, const std::vector<Target>& targets) {
    const Target entry = fmt::format("*/Item_{}", itemId);
    BringIntoStrip(entry);
    Await(entry);
    m_Driver.Press(entry);
    // Straight up at first, or a long strip would scroll.
    m_Driver.SlideTo(entry.Middle() + OfScreen(0, 0.12f), 0.15f);
    for (const Target& target : targets) m_Driver.SlideTo(target, 0.2f);
    m_Driver.Lift();
}

// A long strip shows only some of its entries: the finger drags it along until the one wanted is in reach.
void Hands::BringIntoStrip(const Target& entry) {
    constexpr float kGlance = 0.1f;
    for (float waited = 0; waited < Driver::Patience && !(UIItemList::pListVisible() && entry.Find());
         waited += kGlance) {
        Wait(kGlance);
    }
    if (!UIItemList::pListVisible() || !entry.Find()) return;
    BringIntoView(UIItemList::instance->p_ScrollListItems(), entry);
}

bool Hands::BringIntoView(const Ref<ScrollView>& strip, const Target& entry) {
    constexpr int kMostDrags = 12;
    if (!entry.Find()) return false;
    Wait(kReaction);
    for (int drags = 0; strip && drags < kMostDrags && !CanReach(entry); ++drags) {
        const Target view(strip->NodeRef());
        const float further = entry.Middle().x - view.Middle().x;
        Swipe(view.Middle(), OfScreen(further > 0 ? -0.2f : 0.2f, 0));
        Wait(0.3f);
    }
    return CanReach(entry);
}

void Hands::TapCell(const Ref<RecyclingList>& list, int index, Vec2 onward) {
    BringCellIntoReach(list, index, onward);
    Tap(list->CellAt(index));
}

void Hands::BringCellIntoReach(const Ref<RecyclingList>& list, int index, Vec2 onward, const Target* part) {
    constexpr int kMostDrags = 30;
    const auto inReach = [&](int cell) { return list->CellAt(cell) && CanReach(list->CellAt(cell)); };
    const auto done = [&] { return inReach(index) && (!part || CanReach(*part)); };
    Wait(0.5f);
    for (int drags = 0; drags < kMostDrags && !done(); ++drags) {
        bool comesLater = false;
        for (int cell = 0; cell < index; ++cell) comesLater |= inReach(cell);
        // A cell half in view, with the part wanted out of it, is drawn on by less.
        const float way = inReach(index) ? 80.0f : 200.0f;
        Swipe(Target(list->NodeRef()).Middle(), onward * (comesLater ? way : -way));
        Wait(0.2f);
    }
}

void Hands::ReturnToTown() {
    if (Input::TouchCount() > 0) m_Driver.Lift();
    for (float waited = 0;; waited += kReaction) {
        const std::string_view open = CloseOne();
        if (open.empty()) break;
        if (waited > kMostSecondsToClose) {
            // What the way out of the topmost page would have touched, to tell a page without one from one hidden.
            const Target out = WayOut();
            const std::string aim = out.TakeAim().obstacle;
            throw DriveFailure(fmt::format("cannot get back to the town from {} [{}]; its way out, {}, {}", open,
                                           fmt::join(CanvasView::Pages(), " "), out.Name(),
                                           aim.empty() ? "takes touches" : aim));
        }
        m_Driver.Wait(kReaction);
    }
}

std::string_view Hands::CloseOne() {
    const auto touch = [this](const Target& target) {
        if (const std::optional<Vec2> point = target.TakeAim().point) m_Driver.Tap(*point);
    };
    const BuildingMgr& town = BuildingMgr::instance();
    if (Chapter::IsAnyPlaying()) {
        constexpr float kReadingTime = 2;
        StoryPlay::TapThrough(m_Driver, [this](int) { m_Driver.Wait(kReadingTime); });
        return "a chapter";
    }
    if (UISystem::pUIBlockOP().IsBlock()) return "input held back";  // it passes
    if (GuideHouseMgr::IsRunning() && FollowHouseGuide()) return "the house guide";
    if (GuideFishingMgr::pBeginThisGuide && FollowFishingGuide()) return "the fishing guide";
    if (const Ref<UIGuideMask> mask = UISystem::pUIMask()) {
        const uint32_t diamonds = PlayerMgr::instance().pDiamond();
        const auto tally = [&] { m_SpentForGuides += diamonds - std::min(diamonds, PlayerMgr::instance().pDiamond()); };
        if (mask->AwaitsTap()) {
            touch(OfScreen(0.5f, 0.5f));
        } else if (mask->GetTarget()) {
            touch(mask->GetTarget());
        } else if (const Target button = "UIPGuideNPC/BtnClick"; CanReach(button)) {
            touch(button);  // a button of the guide's own over a full mask
        }
        tally();
        return "a guide's mask";
    }
    if (const Ref<UIPScienceLoad> load = UISystem::GetVisibleUIPage<UIPScienceLoad>(); load && load->pFingerPlaying()) {
        // The expedition guide leaves the page open until a bar has been drawn onto the boat, as its finger shows.
        m_Driver.Drag({Target(load->pTool(0)), Target(load->pMetalSlot())});
        return "the boat's load page";
    }
    if (GuideTrainCenterMgr::m_TrainGuiding) {
        FollowTrainGuide();
        return "the train guide";
    }
    if (const Target arrow = "UIPGuideNPC/BtnClick"; CanReach(arrow)) {
        touch(arrow);  // a guide that points, with no mask, at what it wants tapped
        return "a guide's arrow";
    }
    if (!GameConfig::m_IsVisitingOther && std::ranges::count(CanvasView::Pages(), std::string("UIPVisitOtherMenu"))) {
        // On the way home from a visit the friend's menu stays until the town is back, or the house that the visit
        // began in: a chore begun before then would find the house round it.
        return "the way home";
    }
    if (GameConfig::m_IsVisitingOther) {
        if (const Target pointer = "UIPGuideNPC/ImgArrow"; pointer.Find() && pointer.Find()->ActiveInHierarchy()) {
            m_Driver.Tap(pointer.Middle() - OfScreen(0, 0.2f));  // what it points at in a friend's town, under its tip
        } else if (const Target outOfHouse = "UIPMyHouse/BtnHome"; CanReach(outOfHouse)) {
            touch(outOfHouse);  // out of a friend's house into their town, where the house guide ends
        } else if (UISystem::pPageController().GetModalPageCnt() > 0) {
            touch(WayOut());  // such as their train's page, which a guide opened
        } else {
            touch("UIPVisitOtherMenu/BtnHome");  // a guide's visit over, the way home
        }
        return "a friend's town";
    }
    if (const Target done = "UIPMyHouse/ImgEditorSOT/BtnBack";
        GuideHouseMgr::IsRunning() && !GuideSpeaks() && CanReach(done)) {
        touch(done);  // the house guide leaves the player in the editor, and goes on once they leave it
        return "the house editor";
    }
    if (IsInterrupted() || UISystem::pPageController().GetModalPageCnt() > 0) {
        touch(WayOut());
        return "a page";
    }
    if (const std::optional<Target> back = WayBack()) {
        touch(*back);
        return "a feature's view";
    }
    if (const Target out = "UIPMyHouse/BtnHome";
        GameConfig::m_IsInHouse && !GuideHouseMgr::IsRunning() && out.Find() && out.Find()->ActiveInHierarchy()) {
        return "the house";  // its way out is covered for a moment, as by a guide's mask fading away
    }
    if (town.pEditingBuilding()) {
        touch(OnHud("EditorBtnsPanel/BtnGroup/BtnCancel"));
        return "a lifted building";
    }
    if (town.pIsRoadEditorState()) {
        touch(OnHud("BtnRoadExit"));  // where the road guide leaves the player
        return "the road editor";
    }
    if (town.pIsBuildingEditorState()) {
        touch(OnHud("ImgEditorSelectObjTip/BtnBack"));
        return "the editor";
    }
    if (town.pBuildingSelect() || UIItemList::pListVisible()) {
        Swipe(OpenGround(), OfScreen(0.03f, 0));  // moving the town lets go of it
        return "a selected building";
    }
    return {};
}

// Where the first train's guide leaves the town unmasked, it waits for the station to be tapped, or on the page
// for a sweep across the awards.
void Hands::FollowTrainGuide() {
    if (const Ref<UIPTrain> page = UISystem::GetVisibleUIPage<UIPTrain>()) {
        if (UIPTrain::IsMoving(1)) return;
        m_Driver.Press(Target(page->pPosGuideDragFrom()));
        m_Driver.SlideTo(Target(page->pPosGuideDragTo()), 1);
        m_Driver.Lift();
    } else if (TrainStationBuilding::instance) {
        if (const std::optional<Vec2> point = Target(TrainStationBuilding::instance->NodeRef()).TakeAim().point) {
            m_Driver.Tap(*point);
        }
    }
}

// The fishing guide shows a bait carried from the strip to the pond and waits for the player to do the same; later it
// lets go, and the player pulls the fish in alone, in short pulls, and closes the catch.
bool Hands::FollowFishingGuide() {
    const FishingMgr& fishing = FishingMgr::instance();
    if (UISystem::GetVisibleUIPage<UIPFishingDragBaitGuidePlay>()) {
        const Target bait = "UIPFishToolList/*/Item_1040/ImgIcon";
        if (!CanReach(bait)) return false;
        const FishingAreaConfigUnit* first = FishingConfigMgr::GetFirstFishingAreaConfigUnit();
        const int pond = first ? first->m_Id : FishingConfigMgr::FIRST_AREA_ID;
        m_Driver.Drag({bait, Target::At(TilemapMgr::GetFishingAreaCenterPos(pond))});
        return true;
    }
    if (const Ref<UIPFishingRes> catchPage = UISystem::GetVisibleUIPage<UIPFishingRes>()) {
        if (catchPage->pCanCollect() && CanReach("UIPFishingRes/ImgClose")) m_Driver.Tap("UIPFishingRes/ImgClose");
        return true;
    }
    const bool fighting = fishing.pIsHandlingFishingDown() || GuideFishingMgr::m_Hooked;
    if (UISystem::pUIMask() || !fighting || !fishing.pFishing() || fishing.pFishSuccessOrLost()) return false;
    constexpr float kPull = 0.15f;
    m_Driver.Hold(OfScreen(0.5f, 0.5f), kPull);
    return true;
}

bool Hands::FollowHouseGuide() {
    HouseMgr& house = House();
    const Ref<UIPMyHouse> page = house.pPage();
    if (!page || UISystem::pUIMask() || house.pState() != EHouseState::SINGLE_ROOM) return false;
    const auto says = [](std::string_view key) {
        const Ref<Node> line = FindNode("UIPGuideNPC/*/Text");
        return line && line->ActiveInHierarchy() && line->Get<Text>() &&
               line->Get<Text>()->GetText() == GameConfig::GetString(key);
    };
    if (says("guide.house.4") && house.pDontRotateCam && house.pMovingDrag == Vec2(0)) {
        const Vec2 knob = Target(page->pJoystick()).Middle();
        m_Driver.Drag({Target(knob), Target(knob + Vec2(-60, 0)), Target(knob + Vec2(-90, 0))});
        return true;
    }
    if (says("guide.house.5") && !house.pDontRotateCam) {
        const Vec2 from = Target(page->pPosGuideDragFrom()).Middle(), to = Target(page->pPosGuideDragTo()).Middle();
        m_Driver.Drag({Target(from), Target((from + to) / 2.0f), Target(to)});
        return true;
    }
    return false;
}

void Hands::Swipe(Vec2 middle, Vec2 way) {
    m_Driver.Press(middle - way / 2.0f);
    m_Driver.SlideTo(middle + way / 2.0f, 0.15f);
    // Resting before the lift keeps things from gliding on.
    m_Driver.Wait(0.15f);
    m_Driver.Lift();
}

}  // namespace tamwick::Autoplay
