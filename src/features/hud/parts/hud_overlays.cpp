#include "features/hud/parts/hud_overlays.h"

#include <limits>
#include <optional>
#include <vector>

#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/platform/screen.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "features/hud/parts/covered_tips.h"
#include "features/hud/parts/keep_on_screen.h"
#include "features/hud/tips/ui_little_bubble_tip.h"
#include "features/hud/tips/world_tips.h"
#include "features/hud/uip_main_game_menu.h"
#include "foundation/game_config.h"
#include "town/building/building.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "town/town_helpers.h"
#include "ui/tips/clear_spot.h"
#include "ui/tween/tweens.h"
#include "ui/ui.h"
#include "ui/widgets/labels.h"

namespace tamwick {
namespace {

constexpr std::string_view kScheduleLabel = "UIRes/UICell/UIScheduleLabel";

// What a piece stays over.
struct Place {
    Vec3 point{0};       // in the world, or counted from the followed node
    Ref<Node> followed;  // the following ends with it
    Vec2 scaleRange{1};
    bool autoHide = false;
};

// Keeps its node over a place. It runs after the camera has moved, so the piece never trails behind the town.
class WorldPin final : public Component {
public:
    explicit WorldPin(Place place) : m_Place(std::move(place)), m_Follows(m_Place.followed) {}
    // Runs each time the piece has been placed, before the frame is drawn: the piece's own last word on where it
    // stands.
    void ThenPlaced(std::function<void()> adjust) { m_ThenPlaced = std::move(adjust); }
    // Stays over another point from now on: one in the world, or counted from the followed node.
    void Repin(Vec3 point) {
        m_Place.point = point;
        Pin();
    }

private:
    void OnCreate() override { Pin(); }
    // Coming back on, it must not show for a frame where it was left.
    void OnEnable() override { Pin(); }
    void OnLateUpdate() override { Pin(); }

    void Pin() {
        if (m_Follows && !m_Place.followed) return;
        const Vec3 point = m_Place.point + (m_Follows ? m_Place.followed->Position() : Vec3(0));
        if (m_Place.autoHide) {
            GameConfig::PinTipOverWorldPos(NodeRef(), point);
        } else {
            GameConfig::PlaceOverWorldPos(NodeRef(), point);
        }
        const Vec2 scales = m_Place.scaleRange;
        if (scales.x != scales.y) {
            node().SetLocalScale(Math::Lerp(scales.x, scales.y, 1 - CameraCtrl::instance().GetCurrZoomFactor()));
        }
        if (m_ThenPlaced) m_ThenPlaced();
    }

    Place m_Place;
    bool m_Follows;
    std::function<void()> m_ThenPlaced;
};

Ref<Node> CreatePinned(std::string_view path, Place place) {
    const Ref<Node> piece = Templates::Instantiate(path, Hud().pTitleUIRoot);
    piece->Add<WorldPin>(std::move(place));
    return piece;
}

// A pinned piece is placed anew before each draw, so it moves onto the screen right after that, where it is drawn,
// and out from under the HUD's buttons, which are drawn over it.
void KeepOnScreenWherePlaced(const Ref<Node>& body, float clearBelow = 0, std::vector<Rect> alsoLeave = {}) {
    const Ref<WorldPin> pin = body->Parent()->Get<WorldPin>();
    if (!pin) return KeepOnScreen(body, clearBelow);
    pin->ThenPlaced([body, clearBelow, alsoLeave = std::move(alsoLeave)] {
        if (!body) return;
        MoveOntoScreen(body, clearBelow);
        StepClearOfTheHud(body, clearBelow, alsoLeave);
    });
}

Ref<Node> CreateOnScreen(std::string_view path) {
    return Templates::Instantiate(path, UISystem::pUIRootRectTransform());
}

constexpr std::string_view kTipsText = "UIPage/UIPTipsText";

// A text tip on the screen rises from its place over whatever is there: its row rises instead from the nearest place
// where it and its way up hide nothing that the pages show, below the top bar as KeepOnScreen keeps it. How much it
// hides there, in square window pixels; none when the tip cannot rise.
std::optional<float> RiseClear(const Ref<Node>& tip, bool begun) {
    constexpr float kEdge = 12, kTopBar = 88;
    const Ref<Node> row = tip->Child("HArry");
    const Ref<UITweenPosition> rise = row->Get<UITweenPosition>();
    if (!rise) return std::nullopt;
    Canvases::Layout();
    // From where it stands now, once it has begun to rise.
    const Vec2 start = begun ? row->Rect().AnchoredPosition() : Vec2(rise->from), way = Vec2(rise->to) - start;
    const Vec2 origin = Canvases::LocalToScreen(tip, start);
    const Vec2 pixels = Canvases::LocalToScreen(tip, start + Vec2(1)) - origin;
    if (pixels.x <= 0 || pixels.y <= 0) return std::nullopt;
    const Vec2 size = (row->Rect().Size() + glm::abs(way)) * pixels;
    const Vec2 middle = origin + way * pixels / 2.0f;
    const Rect room =
        Rect::FromCorners(Vec2(kEdge) * pixels, Vec2(Screen::Size()) - Vec2(kEdge, kEdge + kTopBar) * pixels);
    // A little room round what it keeps off, as its pill's rim is drawn a little beyond its box. Pictures and the
    // rims of windows where there is room for that; buttons and words always.
    std::vector<Rect> taken;
    Vec2 found = middle;
    for (const ClearSpot::Keep keep : {ClearSpot::Keep::All, ClearSpot::Keep::ButtonsAndWords}) {
        taken = ClearSpot::Taken({}, keep);
        for (Rect& box : taken) box = Rect::FromCorners(box.Min() - 4.0f * pixels, box.Max() + 4.0f * pixels);
        found = ClearSpot::Nearest(middle, size, room, taken, 6 * pixels.x);
        if (ClearSpot::Hidden(Rect::FromCorners(found - size / 2.0f, found + size / 2.0f), taken) <= 0) break;
    }
    const Vec2 shift = (found - middle) / pixels;
    rise->from += Vec3(shift, 0);
    rise->to += Vec3(shift, 0);
    row->Rect().SetAnchoredPosition(start + shift);
    return ClearSpot::Hidden(Rect::FromCorners(found - size / 2.0f, found + size / 2.0f), taken);
}

// What the pages show may change under a tip after it came up: a list that empties brings its bubble there, a tab
// its words. The tip then steps at once to the nearest place that leaves them in view, and rises on from there. What
// the pages show is looked at again only when a node of the interface has come, gone, shown or hidden.
class RisesClear final : public Component {
public:
    float hidden = 0;

private:
    void OnStart() override { m_Seen = Interface(); }

    void OnLateUpdate() override {
        const uint64_t now = Interface();
        if (std::exchange(m_Seen, now) == now) return;
        const Ref<Node> row = node().Child("HArry");
        if (!row) return;
        Canvases::Layout();
        if (ClearSpot::Hidden(Canvases::ScreenRect(row), ClearSpot::Taken()) <= hidden + 1) return;
        if (const std::optional<float> stepped = RiseClear(NodeRef(), true)) hidden = *stepped;
    }

    static uint64_t Interface() { return Scenes::TreeVersion(*UISystem::pUIRootRectTransform()); }

    uint64_t m_Seen = 0;
};

Ref<Node> RisingClear(const Ref<Node>& tip) {
    if (const std::optional<float> hidden = RiseClear(tip, false)) tip->Add<RisesClear>()->hidden = *hidden;
    return tip;
}

// A text tip on the screen is drawn over every page, also those opened after it, which take it away.
Ref<Node> OverThePages(const Ref<Node>& tip) {
    RisingClear(tip);
    RemoveTipUnderNewPages(tip, tip->Child("HArry"));
    return tip;
}

Ref<Node> FillTextTip(const Ref<Node>& tip, std::string_view str, bool showImage) {
    tip->Child("HArry/Text")->Get<Text>()->SetText(str);
    tip->Child("HArry/Image")->SetActive(showImage);
    const Ref<Node> row = tip->Child("HArry");
    Layout::Rebuild(row);
    row->Rect().SetWidth(std::min(row->Rect().Width(), Layout::Measure(row, AxisX).preferred + 1));
    KeepOnScreenWherePlaced(row);
    tip->DestroyAfter(HudOverlays::m_TextUITipsDestroyDelay);
    return tip;
}

void ShowGainLater(std::string_view path, std::string text, float delay) {
    const auto show = [path, text = std::move(text)] {
        const Ref<Node> tip = CreateOnScreen(path);
        tip->Child("Text")->Get<Text>()->SetText(text);
        tip->DestroyAfter(HudOverlays::m_TextUITipsDestroyDelay);
    };
    GameConfig::DelayDo(delay, {Forever, show});
}

// Where a piece of the HUD stands once slid in, wherever its slide has it now.
Rect AtRest(const Ref<Node>& piece) {
    constexpr int kSlideGroup = 3;
    // Its own scale is left out: the hint is shrunk to nothing while a dialog is open.
    const RectTransform& rect = piece->Rect();
    const Vec2 at(piece->LocalPosition());
    const Vec2 a = Canvases::LocalToScreen(piece->Parent(), at - rect.Size() * rect.Pivot());
    const Vec2 b = Canvases::LocalToScreen(piece->Parent(), at + rect.Size() * (Vec2(1) - rect.Pivot()));
    Rect box = Rect::FromCorners(glm::min(a, b), glm::max(a, b));
    for (Ref<Node> part = piece; part && part->Parent() && part->HasRect(); part = part->Parent()) {
        for (const Ref<UITweenPosition>& slide : UITweenerBase::GetTweens<UITweenPosition>(part, kSlideGroup)) {
            const Vec2 way = Vec2(slide->to) - part->Rect().AnchoredPosition();
            const Vec2 shift = Canvases::LocalToScreen(part->Parent(), way) - Canvases::LocalToScreen(part->Parent());
            box.x += shift.x;
            box.y += shift.y;
        }
    }
    return box;
}

Sequence CorFaceTipsUpdate(Ref<Node> face, Ref<Node> owner, float allTime) {
    constexpr float kHideLead = 0.6f;
    bool hiding = false;
    for (float t = 0; t < allTime && face && owner; t += Time::Delta()) {
        if (t >= allTime - kHideLead && !std::exchange(hiding, true)) PlayTween::Play(face, "ShowOrHide", false);
        co_await NextFrame{};
    }
    DestroyAndForget(face);
}

}  // namespace

void HudOverlays::Bind() {
    pTitleUIRoot = Hud().Child("TitleUIRoot");
    ClearView::Open = [] { return UIRootMgr::PAGE_MAIN_GAME_MENU ? Hud().OpenTownView() : Rect{}; };
    ClearView::SignsOver = [](const Ref<Node>& place) { return GameConfig::SignsOver(place); };
    ClearView::SignAside = [](const Ref<Node>& sign) { return GameConfig::SignAside(sign); };
}

Rect HudOverlays::OpenTownView() const {
    constexpr float kGap = 8;
    const Node& hud = Hud().node();
    const Rect screen = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    Vec2 low = screen.Min(), high = screen.Max();
    const auto each = [&hud](std::initializer_list<std::string_view> names, const std::function<void(Rect)>& use) {
        for (const std::string_view name : names) {
            if (const Ref<Node> piece = hud.Find(name)) use(AtRest(piece));
        }
    };
    each({"BtnPlotTask", "BtnPlotTask/ProgressBG", "NpcHead", "BtnChat"},
         [&](Rect box) { low.x = std::max(low.x, box.Max().x); });
    each({"BtnMiracle", "UsingMiracle", "ImgCooTaskFlag"}, [&](Rect box) { high.x = std::min(high.x, box.Min().x); });
    each({"BtnOrderEntry", "BtnTrainEntry", "BtnBoatOrderEntry", "BtnActiveEntry", "BtnHouse", "BtnFriendEntry",
          "BtnEditorEntry", "BtnBuildingEntry"},
         [&](Rect box) { low.y = std::max(low.y, box.Max().y); });
    each({"ImgTip"}, [&](Rect box) { high.y = std::min(high.y, box.Min().y); });
    const float gap =
        kGap * (Canvases::LocalToScreen(pTitleUIRoot, Vec2(1, 0)).x - Canvases::LocalToScreen(pTitleUIRoot).x);
    return Rect::FromCorners(low + gap, glm::max(low + gap, high - gap));
}

Ref<Node> HudOverlays::CreateOver(std::string_view path, Vec3 worldPos, float upOffset) const {
    const Ref<Node> piece = Templates::Instantiate(path, pTitleUIRoot);
    GameConfig::PlaceOverWorldPos(piece, worldPos + Vec3(0, upOffset, 0));
    return piece;
}

Ref<Node> HudOverlays::CreateBuildingNameUI(const Ref<Node>& b, float upOffset) {
    return CreateOver("UIPage/UIBuildingName", b->Position(), upOffset);
}

Ref<Node> HudOverlays::CreatePinnedNameUI(const Ref<Node>& b, float upOffset) {
    const Ref<Node> name =
        CreatePinned("UIPage/UIBuildingName", {.point = {0, upOffset, 0}, .followed = b, .autoHide = true});
    name->Get<WorldPin>()->ThenPlaced([this, text = name->Child("TxtName")] { StepBelowTheSpeedUps(text); });
    return name;
}

Ref<Node> HudOverlays::CreateSpeedUpUI(const Ref<Building>& b, float upOffset) {
    return CreateSpeedUpUI(b->node().Position(), upOffset);
}

Ref<Node> HudOverlays::CreateSpeedUpUI(Vec3 worldPos, float upOffset) {
    const Ref<Node> piece = CreateOver("UIPage/UISpeedUp", worldPos, upOffset);
    // Enough for a piece placed once; one placed every frame is held on the screen by its owner.
    KeepOnScreen(piece->Child("BG"));
    PlayTween::Play(piece, "Show");
    return piece;
}

void HudOverlays::HoldSpeedUpOnScreen(const Ref<Node>& speedUp) {
    if (speedUp) MoveOntoScreen(speedUp->Child("BG"));
}

void HudOverlays::StepBelowTheSpeedUps(const Ref<Node>& text) const {
    // The bubble's tail hangs below its box.
    constexpr float kGap = 4, kTail = 18;
    if (!text || !pTitleUIRoot) return;
    const Ref<Node> name = text->Parent();
    const float pixels =
        Canvases::LocalToScreen(name->Parent(), Vec2(0, 1)).y - Canvases::LocalToScreen(name->Parent()).y;
    if (pixels <= 0) return;
    for (const Ref<Node>& piece : pTitleUIRoot->Children()) {
        const Ref<Node> bubble = piece->Name() == "UISpeedUp" ? piece->Child("BG") : Ref<Node>();
        if (!bubble || !piece->ActiveInHierarchy()) continue;
        // Both as they stand once popped in, so that neither grows into the other.
        Rect under = ScreenBoxAtRest(bubble);
        under.y -= kTail * pixels;
        under.height += kTail * pixels;
        const Rect own = ScreenBoxAtRest(text);
        if (!own.Overlaps(under)) continue;
        // Screen points count up from the bottom: the name's top goes just under the bubble's foot.
        const float drop = own.Max().y - under.Min().y + kGap * pixels;
        name->SetLocalPosition(name->LocalPosition() - Vec3(0, drop / pixels, 0));
    }
}

Ref<Node> HudOverlays::CreateProgress_Kernel(Vec3 worldPos, float upOffset) {
    return CreateOver("UIPage/UIKernelProgress", worldPos, upOffset);
}

Ref<Node> HudOverlays::CreateProgress_Beast(Vec3 worldPos, std::string_view str, float upOffset) {
    const Ref<Node> piece = CreateOver("UIPage/UIBeastProgress", worldPos, upOffset);
    piece->Child("Txt")->Get<Text>()->SetText(str);
    return piece;
}

Ref<Node> HudOverlays::CreateProgress_GivingTree() {
    const Ref<Node> piece = Templates::Instantiate("UIPage/UIGivingTreeProgress", pTitleUIRoot);
    piece->Rect().SetAnchoredPosition({0, -110});
    return piece;
}

Ref<Node> HudOverlays::CreateBuildingArrowTipUI(const Ref<Node>& b, float upOffset) {
    const Ref<Node> piece = CreateOver("UIPage/UIBuildingArrow", b->Position(), upOffset);
    piece->Child("ImgArrow")->Get<PlayTween>()->Play(true);
    return piece;
}

Ref<ScheduleLabel> HudOverlays::CreateTimeLabelUI(const Ref<Node>& b, Vec3 offset, Vec2 scaleRange, bool autoHide) {
    return CreatePinned(kScheduleLabel, {offset, b, scaleRange, autoHide})->Get<ScheduleLabel>();
}

Ref<ScheduleLabel> HudOverlays::CreateTimeLabelUI(Vec3 worldPos, Vec2 scaleRange, bool autoHide) {
    return CreateTimeLabelUI({}, worldPos, scaleRange, autoHide);
}

Ref<Node> HudOverlays::CreateSignboardTipUI(const Ref<Node>& b, Vec3 offset, bool autoHide) {
    constexpr float kEntryRowHeight = 136;
    const Ref<Node> buttons =
        CreatePinned("UIRes/UICell/UISignboardBtns", {.point = offset, .followed = b, .autoHide = autoHide});
    const Ref<Node> extent = buttons->Child("Extent");
    buttons->Get<WorldPin>()->ThenPlaced([extent] {
        if (!extent) return;
        MoveOntoScreen(extent, kEntryRowHeight);
        StepClearOfTheHud(extent, kEntryRowHeight);
    });
    return buttons;
}

Ref<Node> HudOverlays::CreateFaceTipUI(const Ref<Node>& rect, std::string_view faceName, float upOffset,
                                       float allTime) {
    const Ref<Node> face =
        CreatePinned("UIPage/UIFaceIcon", {.point = {0, upOffset, 0}, .followed = rect, .autoHide = true});
    face->Child("Icon")->Get<Image>()->SetSprite(SpriteHolder::LoadSprite(fmt::format("UIRes/icon_face/{}", faceName)));
    PlayTween::Play(face, "ShowOrHide");
    Hud().Start(CorFaceTipsUpdate(face, rect, allTime));
    return face;
}

Ref<UILittleBubbleTip> HudOverlays::CreateLittleBubbleTipUI(const Ref<Node>& b, std::string_view str, int bubbleType,
                                                            float upOffset) {
    const Ref<Node> piece =
        CreatePinned("UIRes/UICell/UILittleBubbleTip", {.point = {0, upOffset, 0}, .followed = b, .autoHide = true});
    const Ref<UILittleBubbleTip> bubble = UIComponent::Attach<UILittleBubbleTip>(piece);
    bubble->Init(b, str, bubbleType);
    piece->Get<WorldPin>()->ThenPlaced([bubble] {
        if (bubble) bubble->StandClear();
    });
    return bubble;
}

Ref<Node> HudOverlays::CreateTipsTextUI(std::string_view str) {
    return OverThePages(FillTextTip(CreateOnScreen(kTipsText), str, false));
}

Ref<Node> HudOverlays::CreateTipsTextUI(const Ref<Node>& b, std::string_view str, float upOffset, bool followBuilding,
                                        bool showImage) {
    return CreateTipsTextUI(b, str, Vec3(0, upOffset, 0), followBuilding, showImage);
}

Ref<Node> HudOverlays::CreateTipsTextUI(const Ref<Node>& b, std::string_view str, Vec3 offset, bool followBuilding,
                                        bool showImage) {
    const Place place = followBuilding ? Place{offset, b} : Place{b->Position() + offset};
    return FillTextTip(CreatePinned(kTipsText, place), str, showImage);
}

// The place that the words stand over moves, so that they pop, rise and fade where they cover none of those.
Ref<Node> HudOverlays::CreateTipsTextUIClearOf(const Ref<Node>& b, std::string_view str, float upOffset,
                                               std::span<const Rect> keepInView) {
    constexpr float kEdge = 12, kTopBar = 88;
    // The pop's least and largest scale, its overshoot included.
    constexpr float kPopFrom = 0.6f, kPopMost = 1.1f;
    const Vec3 point = b->Position() + Vec3(0, upOffset, 0);
    const Ref<Node> tip = FillTextTip(CreatePinned(kTipsText, {point}), str, false);
    const Ref<Node> row = tip->Child("HArry");
    const Ref<UITweenPosition> rise = row->Get<UITweenPosition>();
    if (!rise) return tip;
    Canvases::Layout();
    const Vec2 at(tip->LocalPosition());
    const Vec2 origin = Canvases::LocalToScreen(tip->Parent(), at);
    const Vec2 pixels = Canvases::LocalToScreen(tip->Parent(), at + Vec2(1)) - origin;
    if (pixels.x <= 0 || pixels.y <= 0) return tip;
    // All the room that the row takes from its pop to its fade, about the point, in the tip's own units.
    const Rect own = row->Rect().LocalRect();
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const float scale : {kPopFrom, kPopMost}) {
        for (const Vec2& stop : {Vec2(rise->from), Vec2(rise->to)}) {
            low = glm::min(low, (stop + own.Min()) * scale);
            high = glm::max(high, (stop + own.Max()) * scale);
        }
    }
    const Vec2 middle = origin + (low + high) / 2.0f * pixels;
    const Rect room =
        Rect::FromCorners(Vec2(kEdge) * pixels, Vec2(Screen::Size()) - Vec2(kEdge, kEdge + kTopBar) * pixels);
    std::vector<Rect> taken = ClearSpot::Taken();
    taken.insert(taken.end(), keepInView.begin(), keepInView.end());
    const Vec2 size = (high - low) * pixels;
    const Vec2 spot = ClearSpot::Nearest(middle, size, room, taken, 6 * pixels.x);
    if (glm::length(spot - middle) >= 1) {
        tip->Get<WorldPin>()->Repin(GameConfig::GetWorldGroundPosByClickPosition(origin + spot - middle, point.y));
    }
    // Where no place is clear of them all, the words may come to lie under a button and step out from there: never
    // onto what they are kept off.
    KeepOnScreenWherePlaced(row, 0, {keepInView.begin(), keepInView.end()});
    return tip;
}

Ref<Node> HudOverlays::CreateTipsTextUIOverWorldPos(Vec3 worldPos, std::string_view str) {
    return FillTextTip(CreatePinned(kTipsText, {worldPos}), str, false);
}

Ref<Node> HudOverlays::CreateTipsTextUI(Vec3 uiPos, std::string_view str, float offsetX, float offsetY,
                                        bool showImage) {
    const Ref<Node> tip = CreateOnScreen(kTipsText);
    tip->SetPosition(uiPos);
    tip->Rect().SetAnchoredPosition(tip->Rect().AnchoredPosition() + Vec2(offsetX, offsetY));
    return OverThePages(FillTextTip(tip, str, showImage));
}

void HudOverlays::CreateBoatPointAddTipUI(int num, float delayShow, bool exAward) {
    std::string text = fmt::format("+{}", num);
    if (exAward) text += " " + GameConfig::GetString("Common.T100");
    ShowGainLater("UIRes/UICell/UIBoatPointAddTip", std::move(text), delayShow);
}

void HudOverlays::CreateCouponAddTipUI(int num, float delayShow, bool /*exAward*/) {
    ShowGainLater("UIRes/UICell/UICouponAddTip", fmt::format("{}{}", num > 0 ? "+" : "", num), delayShow);
}

}  // namespace tamwick
