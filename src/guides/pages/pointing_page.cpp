#include "guides/pages/pointing_page.h"

#include <numbers>

#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/world/collider.h"
#include "guides/pages/motion.h"
#include "town/town_helpers.h"
#include "ui/guide_mask.h"
#include "ui/page/seen.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr int kArrowShowGroup = 100;
// The arrow's distance from what it points at, which is also how far it bobs; and how far its tip reaches in front of
// the point that it bobs round.
constexpr float kArrowGap = 100, kArrowGapBelow = 110, kArrowDiagonal = 0.7f, kArrowTip = 20;
// What a pixel of arrow that the screen's edge cuts off costs, against a pixel of words that it covers.
constexpr float kOffScreenCost = 8;
// The drawn arrow within its picture: half its length, and half the width of its shaft and head; the points of its way
// that are tried, along and across.
constexpr float kArrowHalfLength = 50, kArrowHalfWidth = 28;
constexpr int kWaySamples = 24, kWayAcross = 5;
// Shares of a whole bob, tried in turn where a whole one would cross words or leave the screen.
constexpr std::array kShorterBobs{1.0f, 0.8f, 0.64f, 0.48f, 0.36f, 0.24f};
constexpr float kShortestInside = 16;
constexpr float kArmDelay = 0.5f;
constexpr float kFingerAlpha = 0.7f;

bool IsDiagonal(Vec2 side) { return side.x != 0 && side.y != 0; }

Vec2 ScaledSize(const Ref<Node>& widget) { return widget->Rect().Size() * Vec2(widget->LocalScale()); }

Vec2 ArrowSide(ARROW_GUIDE_POS dir) { return SideOf(dir) == Vec2(0) ? SideOf(ARROW_GUIDE_POS::TOP) : SideOf(dir); }

float FullBob(ARROW_GUIDE_POS dir) { return kArrowGap * (IsDiagonal(ArrowSide(dir)) ? kArrowDiagonal : 1); }

}  // namespace

Vec2 SideOf(ARROW_GUIDE_POS pos) {
    static constexpr std::array<Vec2, 8> sides{{{0, 1}, {-1, 0}, {1, 0}, {0, -1}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}}};
    const auto index = static_cast<size_t>(pos);
    return index < sides.size() ? sides[index] : Vec2(0);
}

void PointingPage::OnCreateChild() {
    m_BtnClick = Clickable("BtnClick");
    m_BtnClick->SetActive(false);
    m_ImgArrow = Child("ImgArrow");
    m_ImgWhiteCircle = Child("ImgWhiteRound");
    m_ImgFinger = Child<Image>("ImgFinger");
}

void PointingPage::ArrowButton(ARROW_GUIDE_POS arrowDir, const Ref<Node>& btn, float xOffset, float yOffset) {
    PointBeside(arrowDir, btn, xOffset, yOffset, false);
}

void PointingPage::PointBeside(ARROW_GUIDE_POS arrowDir, const Ref<Node>& btn, float xOffset, float yOffset,
                               bool forATap) {
    const Vec2 size = ScaledSize(btn);
    const Vec2 side = SideOf(arrowDir);
    m_BtnClick->Rect().SetPivot(btn->Rect().Pivot());
    m_BtnClick->Rect().SetSize(size);
    m_BtnClick->SetPosition(btn->Position());
    Arm({});
    m_ImgArrow->SetPosition(btn->Position());
    const Ref<Canvas> canvas = Canvas::Main();
    if (forATap && canvas) {
        // What is to be tapped has the arrow's point on it all through its bob, so that a tap at the point taps it.
        // The shares move the point along the edge that it comes in by.
        const Vec2 arrowSide = ArrowSide(arrowDir);
        const float unit = canvas->PixelsPerUnit();
        const Vec2 shift = size * Vec2(xOffset, yOffset) * unit;
        const float across = arrowSide.x == 0 ? shift.x : arrowSide.y == 0 ? shift.y : 0;
        const TipWay way = TipWayInto(Canvases::ScreenRect(btn), arrowSide, across, kArrowGap);
        m_ImgArrow->SetLocalEuler({0, 0, AngleTowardsTarget(arrowSide)});
        PutArrowTipAt(m_ImgArrow, way.outer);
        const float travel = way.Length() / unit / (IsDiagonal(arrowSide) ? std::numbers::sqrt2_v<float> : 1);
        KeepOffWords(PlaceOf(m_ImgArrow), arrowDir, travel, Closing::StaysInside);
    } else {
        float gap = IsDiagonal(side) ? kArrowGap * kArrowDiagonal : kArrowGap;
        if (arrowDir == ARROW_GUIDE_POS::BOTTOM) gap = kArrowGapBelow * btn->LocalScale().y;
        const Vec2 rest = PlaceOf(m_ImgArrow) + side * (size / 2.f + gap) + size * Vec2(xOffset, yOffset);
        KeepOffWords(rest, arrowDir, FullBob(arrowDir), Closing::ToTheEdge);
    }
    ShowArrow(arrowDir);
    Canvases::Layout();
    Remember(Canvases::ScreenRect(btn), arrowDir);
}

void PointingPage::ArrowButton(ARROW_GUIDE_POS arrowDir, const Ref<Node>& btn, Action onClickCB, float xOffset,
                               float yOffset) {
    PointBeside(arrowDir, btn, xOffset, yOffset, static_cast<bool>(onClickCB));
    Arm(std::move(onClickCB));
}

void PointingPage::ArrowButton(ARROW_GUIDE_POS arrowDir, const Ref<Node>& btn, const Ref<UIGuideMask>& mask,
                               float xOffset, float yOffset) {
    PointBeside(arrowDir, btn, xOffset, yOffset, true);
    CutHole(btn, mask ? mask->GetAlpha() : 0);
}

void PointingPage::ArrowBuilding(const Ref<Node>& b, Action onClickCB, float upOffset) {
    const Ref<Collider> collider = b ? b->GetInChildren<BoxCollider>() : nullptr;
    if (!collider) return;
    const Bounds box = collider->WorldBounds();
    const Vec3 center = (box.min + box.max) / 2.f;
    PointAbove(center, box.max, {box.max.x, center.y, box.min.z}, upOffset);
    Start(CorLater([=, this] { Arm(onClickCB); }));
}

void PointingPage::Arrow2DWorldArea(Vec3 centerPos, float width, float height, Action onClickCB, float upOffset) {
    PointAboveArea(centerPos, width, height, upOffset);
    Start(CorLater([=, this] { Arm(onClickCB); }));
}

void PointingPage::Arrow2DWorldArea(Vec3 centerPos, float width, float height, const Ref<UIGuideMask>& mask,
                                    float upOffset) {
    PointAboveArea(centerPos, width, height, upOffset);
    Start(CorLater([this, alpha = mask ? mask->GetAlpha() : 0] { CutHole(m_BtnClick, alpha); }));
}

Sequence PointingPage::CorLater(std::function<void()> arm) {
    co_await Seconds{kArmDelay};
    arm();
}

void PointingPage::PointAboveArea(Vec3 centerPos, float width, float height, float upOffset) {
    PointAbove(centerPos, centerPos + Vec3(0, height / 2, 0), centerPos + Vec3(width / 2, 0, 0), upOffset);
}

void PointingPage::PointAbove(Vec3 center, Vec3 top, Vec3 right, float upOffset) {
    const auto onPage = [this](Vec3 point) {
        return Canvases::ScreenToLocal(NodeRef(), GameConfig::WorldToScreenPos(point));
    };
    const Vec2 middle = onPage(center);
    const Vec2 reach = glm::abs(Vec2(onPage(right).x, onPage(top).y) - middle);
    m_BtnClick->Rect().SetPivot(RTInterPos::CenterMiddle);
    m_BtnClick->Rect().SetSize(reach * 2.f);
    Place(m_BtnClick, middle);
    // Above a thing in the town the arrow rests where it is told, but for its point, which stays over the thing all
    // through its bob, between a little above its middle and a little below its top: a tap there finds it, and not
    // what stands behind it or the ground before it. Only its bob may be shorter than that.
    constexpr float kLowest = 0.15f, kHighest = 0.75f, kShortest = 30;
    const Vec2 side = SideOf(ARROW_GUIDE_POS::TOP);
    m_ImgArrow->SetLocalEuler({0, 0, AngleTowardsTarget(side)});
    Place(m_ImgArrow, middle + Vec2(0, reach.y + kArrowGap + upOffset));
    float travel = kArrowGap;
    if (const Ref<Canvas> canvas = Canvas::Main()) {
        const float unit = canvas->PixelsPerUnit();
        const Vec2 centre = Canvases::LocalToScreen(NodeRef(), middle);
        const float height = reach.y * unit;
        const float lowest = centre.y + height * kLowest, highest = centre.y + height * kHighest;
        const Vec2 told = ArrowTipOnScreen(m_ImgArrow);
        const float top = std::clamp(told.y, lowest, highest);
        float bottom = std::clamp(told.y - kArrowGap * unit, lowest, top);
        if (top - bottom < kShortest * unit) bottom = std::max(lowest, top - kShortest * unit);
        PutArrowTipAt(m_ImgArrow, {centre.x, top});
        travel = std::max((top - bottom) / unit, 1.0f);
    }
    KeepOffWords(PlaceOf(m_ImgArrow), ARROW_GUIDE_POS::TOP, travel, Closing::No);
    ShowArrow(ARROW_GUIDE_POS::TOP);
    Canvases::Layout();
    Remember(Canvases::ScreenRect(m_BtnClick), ARROW_GUIDE_POS::TOP);
}

Rect PointingPage::ArrowAtRest(Vec2 side) {
    // Measured upright as the loop will turn it, not as its pop-in has it now.
    const Vec3 scale = m_ImgArrow->LocalScale();
    const Vec3 turn = m_ImgArrow->LocalEuler();
    m_ImgArrow->SetLocalScale(1);
    m_ImgArrow->SetLocalEuler({0, 0, AngleTowardsTarget(side)});
    Canvases::Layout();
    Rect rest = Canvases::ScreenRect(m_ImgArrow);
    for (const Ref<Image>& picture : m_ImgArrow->GetAllInChildren<Image>())
        rest = Union(rest, Canvases::ScreenRect(picture->NodeRef()));
    m_ImgArrow->SetLocalScale(scale);
    m_ImgArrow->SetLocalEuler(turn);
    return rest;
}

void PointingPage::KeepOffWords(Vec2 rest, ARROW_GUIDE_POS dir, float full, Closing closing) {
    const Vec2 side = ArrowSide(dir);
    Place(m_ImgArrow, rest);
    m_ArrowTravel = full;
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return;
    const float unit = canvas->PixelsPerUnit();
    const Rect box = ArrowAtRest(side);
    const Rect screen = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    std::vector<Shown> words = ThingsBesides(node());
    std::erase_if(words, [](const Shown& shown) { return !shown.words; });

    // What the arrow's way would hide: the words it crosses, and what the screen's edge would cut off of it at either
    // end of its bob, which is worse than any words. Its way is the band that its shaft sweeps, tried at points along
    // it, which a slanting arrow needs: the box round it would be half empty.
    const Vec2 toward = -side * unit, axis = glm::normalize(toward);
    const float half = kArrowHalfLength * unit, reach = kArrowHalfWidth * unit;
    const auto hidden = [&](float closer, float travel) {
        const Rect at = Shifted(box, toward * closer);
        const Rect far = Shifted(at, toward * travel);
        float cost = kOffScreenCost * (2 * at.width * at.height - Shared(at, screen) - Shared(far, screen));
        const Vec2 tail = at.Center() - axis * half, tip = far.Center() + axis * half;
        const Vec2 across{-axis.y * reach, axis.x * reach};
        const float patch = glm::length(tip - tail) / kWaySamples * 2 * reach / kWayAcross;
        for (int i = 0; i < kWaySamples; ++i) {
            const Vec2 along = tail + (tip - tail) * ((static_cast<float>(i) + 0.5f) / kWaySamples);
            for (int j = 0; j < kWayAcross; ++j) {
                const Vec2 point = along + across * ((static_cast<float>(j) + 0.5f) / kWayAcross * 2 - 1);
                for (const Shown& shown : words) {
                    if (shown.box.Contains(point)) cost += shown.weight * patch;
                }
            }
        }
        return cost;
    };
    float least = hidden(0, full);
    if (least <= 0) return;
    // A shorter bob: from where it rests, or, near a widget, nearer to it, with its far end where it was or, for an
    // arrow that stops at the edge, short of the edge, where that hides less. An arrow whose point is inside what it
    // points at keeps it inside.
    float closer = 0;
    for (const float share : kShorterBobs) {
        // Inside a small button, whose own words are under the point anyway, a bob too short to see is no help.
        const float travel =
            closing == Closing::StaysInside ? std::max(full * share, std::min(full, kShortestInside)) : full * share;
        const std::array ins = closing == Closing::ToTheEdge
                                   ? std::array{full - travel, full - travel - kArrowTip * full / kArrowGap}
                                   : std::array{0.f, closing == Closing::StaysInside ? full - travel : 0.f};
        for (const float in : ins) {
            if (const float cost = hidden(in, travel); cost < least) least = cost, closer = in, m_ArrowTravel = travel;
        }
    }
    Place(m_ImgArrow, rest - side * closer);
}

void PointingPage::Remember(const Rect& target, ARROW_GUIDE_POS dir) {
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return;
    const Vec2 side = ArrowSide(dir);
    const Rect rest = ArrowAtRest(side);
    const Rect far = Shifted(rest, -side * m_ArrowTravel * canvas->PixelsPerUnit());
    m_ArrowWay = Union(rest, far);
    m_PointedAt = target;
    m_Pointing = true;
    OnPointed();
}

void PointingPage::ShowArrow(ARROW_GUIDE_POS dir) {
    m_ImgArrow->SetActive(true);
    PlayTween::GetPlayTween(m_ImgArrow, kArrowShowGroup)->Play(true);
    m_CorPlayArrow.Stop();
    m_CorPlayArrow = Start(CorPlayArrow(dir, m_ArrowTravel));
}

void PointingPage::HideArrow() {
    m_Pointing = false;
    m_CorPlayArrow.Stop();
    m_ImgArrow->SetActive(false);
}

Sequence PointingPage::CorPlayArrow(ARROW_GUIDE_POS dir, float distance) {
    constexpr float kTravelTime = 0.43f, kSquashTime = 0.1f;
    const Vec2 side = ArrowSide(dir);
    const Vec2 start = PlaceOf(m_ImgArrow);
    const Vec2 travel = -side * distance;
    const auto move = [=, this](float share) { Place(m_ImgArrow, start + travel * share); };
    const auto squash = [this](float t) { m_ImgArrow->SetLocalScale({1 - 0.3f * t, 1 + 0.1f * t, 1}); };

    squash(0);
    m_ImgArrow->SetLocalEuler({0, 0, AngleTowardsTarget(side)});
    while (true) {
        co_await CorOver(kTravelTime, [=](float t) { move(1 - std::cos(Math::Pi / 2 * t)); });
        co_await CorOver(kSquashTime, squash);
        co_await CorOver(kSquashTime, [=](float t) { squash(1 - t); });
        co_await CorOver(kTravelTime, [=](float t) { move(1 - std::sin(Math::Pi / 2 * t)); });
    }
}

void PointingPage::Arm(Action onClickCB) {
    m_BtnClick->SetActive(static_cast<bool>(onClickCB));
    m_OnClickEvent = std::move(onClickCB);
}

void PointingPage::CutHole(const Ref<Node>& target, float alpha) {
    Arm({});
    UISystem::CreateUIGuideRectMask(target, alpha);
    UISystem::SetOnUIMask(NodeRef());
}

Sequence PointingPage::CorArrowUpdatePos(Ref<Node> btn) {
    while (m_ImgArrow && btn) {
        const Vec3 place = m_ImgArrow->Position();
        m_ImgArrow->SetPosition({btn->Position().x, place.y, place.z});
        co_await Seconds{0.1f};
    }
}

void PointingPage::HideFinger() {
    m_ImgFinger->node().SetActive(false);
    m_ImgWhiteCircle->SetActive(false);
}

void PointingPage::PlayFingerDragAnimation(Vec3 from, Vec3 to, float t) {
    m_StopFingerDragAnimation = false;
    Start(CorPlayFingerDragAnimation(from, to, t));
}

Sequence PointingPage::CorPlayFingerDragAnimation(Vec3 from, Vec3 to, float t) {
    const Ref<Node> finger = m_ImgFinger->NodeRef();
    do {
        for (const Ref<Node>& widget : {finger, m_ImgWhiteCircle}) {
            widget->SetActive(true);
            widget->SetPosition(from);
        }
        m_ImgFinger->SetAlpha(kFingerAlpha);
        PressFinger(m_ImgFinger, false);
        PlayTween::Replay(m_ImgWhiteCircle, "playWhiteRound");
        co_await Seconds{0.2f};
        PressFinger(m_ImgFinger, true);
        co_await Seconds{0.3f};
        for (float elapsed = 0; elapsed < t && !m_StopFingerDragAnimation; elapsed += Time::Delta()) {
            finger->SetPosition(Math::Lerp(from, to, elapsed / t));
            co_await NextFrame{};
        }
        co_await Seconds{0.1f};
        PressFinger(m_ImgFinger, false);
        co_await Seconds{0.15f};
        co_await CorOver(0.8f, [this](float faded) { m_ImgFinger->SetAlpha(kFingerAlpha * (1 - faded)); });
        finger->SetActive(false);
        m_ImgWhiteCircle->SetActive(false);
    } while (!m_StopFingerDragAnimation);
}

}  // namespace tamwick
