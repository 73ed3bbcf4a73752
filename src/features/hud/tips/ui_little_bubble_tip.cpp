#include "features/hud/tips/ui_little_bubble_tip.h"

#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "features/hud/parts/keep_on_screen.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_constants.h"
#include "guide_state/tutorial.h"
#include "net/net_code_mgr.h"
#include "town/building/cant_move_building.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "town/store/store_config.h"
#include "town/town_helpers.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kTextTime = 0.3f;
constexpr float kFadeTime = 0.17f;
// Where a bubble that is not to be seen stands, as a sign over the town does while signs may not show.
constexpr Vec3 kOutOfSight{0, -10000, 0};
// How far beyond what is drawn of its thing a bulb may still point, in canvas units.
constexpr float kPointSlack = 8;

// Calls `step` once a frame with the share of the time that has passed, and at the end with 1.
Sequence CorOver(float seconds, std::function<void(float)> step) {
    for (float t = 0; t < seconds; t += Time::Delta()) {
        step(t / seconds);
        co_await NextFrame{};
    }
    step(1);
}

Sequence CorFadeOut(Ref<CanvasGroup> group) {
    return CorOver(kFadeTime, [group](float share) { group->SetAlpha(1 - share); });
}

Vec3 CameraPosition() { return CameraCtrl::instance().pCameraTrans()->Position(); }

bool IsOfKind(const BuildingConfigUnit& building, int bubbleType) {
    switch (bubbleType) {
        case BubbleTipMgr::AddFarmland: return building.IsFarmLandBuilding();
        case BubbleTipMgr::AddTree: return building.IsTreeGrowTypeBuilding();
        case BubbleTipMgr::AddFlower: return building.IsFlowersBuilding();
        default: return false;
    }
}

void LookAtFishingHut() {
    const Ref<CantMoveBuilding> hut = CantMoveBuilding::Find(CantMoveBuilding::FINSHING_HUNTER);
    if (!hut) return;
    // Where the hut and its signs stand clear of the HUD at that zoom.
    const float zoom = GameConfig::CAMERA_DEFAULT_ZOOM_TO;
    const Ref<Node> place = hut->NodeRef();
    const ClearView::Framing view = ClearView::Frame(place, place->Position() + Vec3(1, 0, 1), zoom);
    CameraCtrl::instance().MoveTo(view.target, ECamMoveMethod::Linear, zoom, 1.5f, 1);
}

}  // namespace

void UILittleBubbleTip::OnComponentInit() {
    m_ImgBubble = Clickable("ImgBubble");
    m_ImgTip = Clickable("ImgTip");
    m_TxtTip = Child<Text>("ImgTip/Text");
    for (const Ref<Node>& part : {m_ImgBubble, m_ImgTip}) {
        EventPointerDownListener::Get(part)->onPointerDown = Handler(&UILittleBubbleTip::OnDown);
    }
}

void UILittleBubbleTip::Init(const Ref<Node>& b, std::string_view str, int bubbleType) {
    m_BubbleType = bubbleType;
    m_BuildingTransform = b;
    m_TxtTip->SetText(str);
    m_ImgTip->SetActive(false);
    m_Hint = Hud().Child("ImgTip");
    Start(CorBreath());
    Start(CorLetThroughAFingerThatIsDown());
}

// A bubble comes up by itself, also over a building while a finger is down on it or drags the town: that finger
// lifts on what it went down on, so the bubble lets touches through until every finger is up.
Sequence UILittleBubbleTip::CorLetThroughAFingerThatIsDown() {
    if (Input::TouchCount() == 0) co_return;
    const Ref<CanvasGroup> group = pCanvasGroup();
    group->SetBlocksRaycasts(false);
    co_await Until{[] { return Input::TouchCount() == 0; }};
    group->SetBlocksRaycasts(true);
}

void UILittleBubbleTip::OnComponentUpdate() {
    if (!m_BuildingTransform) OnChange();
}

void UILittleBubbleTip::OnChange() {
    ReportClose();
    node().Destroy();
}

void UILittleBubbleTip::ReportClose() {
    if (!std::exchange(m_Reported, true)) BubbleTipMgr::instance().OnBubbleClose(m_BubbleType);
}

// Swells and shrinks while a streak of light crosses it.
Sequence UILittleBubbleTip::CorBreath() {
    const Ref<Node> light = Child("ImgBubble/LightMask/ImgLight");
    const Vec3 left = Child("ImgBubble/LightMask/Pos0")->LocalPosition();
    const Vec3 right = Child("ImgBubble/LightMask/Pos1")->LocalPosition();
    const auto pose = [=, this](float share) {
        node().SetLocalScale(Math::Lerp(1.2f, 1.0f, std::abs(2 * share - 1)));
        light->SetLocalPosition(Math::Lerp(left, right, share));
    };
    while (true) {
        light->SetLocalPosition(left);
        co_await Seconds{2};
        if (m_StopBreath) co_return;
        co_await CorOver(0.6f, pose);
    }
}

// The HUD's buttons are drawn over the town: the little bubble, or its words once open, would lie half under one and
// give the taps on its visible half to the button. It stands on the screen, below the top bar and clear of them all
// and of the town's signs, and its step keeps off the hint while that is seen. Where the move onto the screen would
// take it off what it speaks of, it is not seen at all; the short steps off a button or a sign beside it are kept.
void UILittleBubbleTip::StandClear() {
    const Vec3 pinned = node().LocalPosition();
    StandClearOfTheHint();
    const Ref<Node>& shown = m_ImgTip->ActiveInHierarchy() ? m_ImgTip : m_ImgBubble;
    if (!shown->ActiveInHierarchy()) return;
    const Vec3 before = node().LocalPosition();
    MoveOntoScreen(shown);
    const Vec3 pulled = pinned + node().LocalPosition() - before;
    std::vector<Rect> hint;
    if (HintSeen()) hint.push_back(Canvases::ScreenRect(m_Hint));
    // Nor does it lie on a sign of the town, which it would hide and whose taps it would take.
    StepClearOfTheHud(shown, 0, hint, SignBoxesAbout(ScreenBoxAtRest(shown), m_Signs));
    if (!OverWhatItSpeaksOf(pinned, pulled)) node().SetLocalPosition(pinned + kOutOfSight);
}

// A bubble says what the thing under it is: "This fruit is ready to pick." over a tree. Pulled onto the screen from a
// tree above the view, it stood over the fields below and said so there. So the bulb stands only where it still
// points into what is drawn of its thing, and the words opened from it only while something of the thing is in view.
// A place with nothing drawn has nothing to be told apart from, and stands wherever its steps take it. `pulled` is
// where the bulb stands once on the screen, before its steps off the HUD and the signs: a tree in view whose point
// lies under a button has its bulb just beside the button, and it is seen.
bool UILittleBubbleTip::OverWhatItSpeaksOf(Vec3 pinned, Vec3 pulled) {
    // While tips may not show, the pin has put it out of sight already, far from its point.
    if (!GameConfig::CanShowTip()) return true;
    const std::optional<Rect> thing = ThingAboutItsPoint(pinned);
    if (!thing) return true;
    const Ref<Node> parent = node().Parent();
    const Vec2 point = Canvases::LocalToScreen(parent, Vec2(pinned));
    if (m_ImgTip->ActiveInHierarchy()) {
        const Rect seen{thing->x + point.x, thing->y + point.y, thing->width, thing->height};
        return seen.Overlaps(Rect::FromCorners(Vec2(0), Vec2(Screen::Size())));
    }
    const Vec2 shift = Canvases::LocalToScreen(parent, Vec2(pulled)) - point;
    const Vec2 slack = Canvases::LocalToScreen(parent, Vec2(kPointSlack)) - Canvases::LocalToScreen(parent);
    return Rect::FromCorners(thing->Min() - slack, thing->Max() + slack).Contains(shift);
}

// The box round what is drawn of the thing, in window pixels from the point that the bubble stands over, with that
// point in it. The camera's lens is so narrow that a drag moves the whole box alike, so it is measured again only at
// another zoom or size of the window, as its shapes are built for it.
std::optional<Rect> UILittleBubbleTip::ThingAboutItsPoint(Vec3 pinned) {
    const float zoom = CameraCtrl::instance().GetCurrZoomFactor();
    const Vec2 screen(Screen::Size());
    if (m_Thing.measured && m_Thing.zoom == zoom && m_Thing.screen == screen) return m_Thing.box;
    m_Thing = {.measured = true, .zoom = zoom, .screen = screen};
    const std::optional<Rect> drawn = ClearView::ScreenBoxOf(m_BuildingTransform);
    if (!drawn) return std::nullopt;
    const Vec2 point = Canvases::LocalToScreen(node().Parent(), Vec2(pinned));
    m_Thing.box = Rect::FromCorners(glm::min(drawn->Min(), point) - point, glm::max(drawn->Max(), point) - point);
    return m_Thing.box;
}

bool UILittleBubbleTip::HintSeen() const {
    if (!m_Hint || !m_Hint->ActiveInHierarchy() || m_Hint->LocalScale().x <= 0) return false;
    const Ref<CanvasGroup> group = m_Hint->Get<CanvasGroup>();
    return !group || group->Alpha() > 0;
}

// The HUD's hint stands under the top bar for a while. A bubble that the camera brings under it stands just below it
// meanwhile, so that the hint neither hides it nor takes its taps; without the hint it is back over its building.
void UILittleBubbleTip::StandClearOfTheHint() {
    if (!HintSeen()) return;
    const Rect strip = Canvases::ScreenRect(m_Hint);
    Rect own{};
    for (const Ref<Node>& part : {m_ImgBubble, m_ImgTip}) {
        if (!part->ActiveInHierarchy()) continue;
        const Rect box = Canvases::ScreenRect(part);
        own = own.width <= 0 ? box : Rect::FromCorners(glm::min(own.Min(), box.Min()), glm::max(own.Max(), box.Max()));
    }
    if (own.width <= 0 || !own.Overlaps(strip)) return;
    // Screen heights grow upwards.
    const Vec2 from = own.Center(), to = from + Vec2(0, strip.Min().y - own.Max().y);
    const Ref<Node> parent = node().Parent();
    const Vec2 shift = Canvases::ScreenToLocal(parent, to) - Canvases::ScreenToLocal(parent, from);
    node().SetLocalPosition(node().LocalPosition() + Vec3(shift, 0));
}

void UILittleBubbleTip::OnDown() {
    if (BuildingMgr::instance().pIsBuildingEditorState()) return;
    UIRootMgr::PRESS_UI_BLANK = true;
    m_OnDownCameraPos = CameraPosition();
}

void UILittleBubbleTip::OnClick(PointerEvent& /*event*/, Ref<Node> go) {
    constexpr float kMostSquaredTravel = 0.1f;
    if (BuildingMgr::instance().pIsBuildingEditorState() || BuildingMgr::m_GameUIMode == EGameUIMode::GivingTree)
        return;
    const Vec3 travel = CameraPosition() - m_OnDownCameraPos;
    if (glm::dot(travel, travel) > kMostSquaredTravel) return;
    go == m_ImgBubble ? OpenText() : CloseByTap();
}

void UILittleBubbleTip::OpenText() {
    constexpr float kTextMargins = 100;
    m_StopBreath = true;
    m_ImgBubble->SetActive(false);
    m_ImgTip->SetActive(true);
    m_ImgTip->Rect().SetWidth(m_TxtTip->PreferredWidth() + kTextMargins);
    m_Opening = Start(CorOver(kTextTime, [this](float share) { PoseText(share); }));
}

// Overshoots, and comes to rest a little larger than life.
void UILittleBubbleTip::PoseText(float share) {
    m_ImgTip->Get<CanvasGroup>()->SetAlpha(share);
    m_ImgTip->SetLocalScale(1.3f * std::sin(0.7f * std::numbers::pi_v<float> * share));
}

void UILittleBubbleTip::CloseByTap() {
    if (std::exchange(m_Closing, true)) return;
    m_Opening.Stop();
    Start(CorClose());
    if (m_BubbleType == BubbleTipMgr::CanFishing) {
        LookAtFishingHut();
    } else {
        BeginToStoreGuide(m_BubbleType);
    }
}

Sequence UILittleBubbleTip::CorClose() {
    constexpr int kBubbleId = 1;
    Child<ClipPlayer>("SpineBubble")->SetAnimation(0, "animation", false);
    co_await CorOver(kTextTime, [this](float share) { PoseText(1 - share); });
    co_await CorFadeOut(Child<CanvasGroup>("Image"));
    co_await CorFadeOut(pCanvasGroup());
    const int exp = BubbleTipMgr::instance().AddOnceTipExp(m_ImgBubble->Position());
    if (exp > 0) NetCodeMgr::instance().BeginClickLittleBubbleTip(kBubbleId, exp);
    ReportClose();
    node().DestroyAfter(0.3f);
}

void UILittleBubbleTip::BeginToStoreGuide(int bubbleType) {
    for (const StoreConfigUnit* row : StoreConfigMgr::GetAllStoreConfigUnit()) {
        if (row->m_LevelLimit || row->m_NumLimit) continue;
        const BuildingConfigUnit* building = BuildingConfigMgr::GetBuildingConfigUnit(row->m_RelevantBuildingId, 1);
        if (building && IsOfKind(*building, bubbleType)) return GuideSoftStepMgr::BeginToStoreGuide.Raise(row->m_Id);
    }
}

}  // namespace tamwick
