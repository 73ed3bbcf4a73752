/*
 * Builds the icon movements out of two tween systems: UITweener components for the way to a pop-up
 * counter, and Tween timelines for the rest. Destinations are turned into the icon's local units
 * once, when a flight is set up, so a destination that moves later is not followed. The flights
 * destroy the icon when they end, while FadeIn and PopIn run `then`, which can start the next
 * stage.
 */
#include "items/fly/flight.h"

#include "engine/canvas/canvas_tween.h"
#include "engine/canvas/graphic.h"
#include "engine/world/line_renderer.h"
#include "foundation/game_config.h"
#include "items/fly/fly_item_root.h"
#include "ui/tween/tweens.h"

namespace tamwick::Flight {
namespace {

using Method = UITweenerBase::Method;

constexpr float FlyTime = UIPBarnIconAndFlyItemRoot::ICON_FLAY_TIME;
constexpr float RiseHeight = 30;
// On the way to the HUD the two axes have different eases, which bends the way into an arc.
constexpr Ease HudEaseX = Ease::InOutQuad, HudEaseY = Ease::InQuad;

// The destination may hang under another parent, so its world position is converted to the units
// in which the icon's local position is measured.
Vec3 PlaceOf(const Ref<Node>& destination, const Ref<Node>& icon) {
    return icon->Parent()->InverseTransformPoint(destination->Position());
}

template <class T>
Ref<T> AddTween(const Ref<Node>& icon, Vec3 from, Vec3 to, Method method, float delay, float seconds) {
    const Ref<T> tween = icon->Add<T>();
    tween->from = from;
    tween->to = to;
    tween->method = method;
    tween->delay = delay;
    tween->duration = seconds;
    return tween;
}

// The target is worked out from where the icon stands at this call, not when the tween begins:
// from y = 100 it is 130.
Tween Rise(const Ref<Node>& icon, float seconds) {
    return Tween::AnchoredMove(icon, Axis::Y, icon->Rect().AnchoredPosition().y + RiseHeight, seconds);
}

Tween Fade(const Ref<Node>& icon, float alpha, float seconds) {
    return CanvasTween::Fade(icon->Get<CanvasGroup>(), alpha, seconds);
}

Action Destroying(const Ref<Node>& icon) {
    return {icon, [icon] { icon->Destroy(); }};
}

}  // namespace

// The two axes have different eases, which bends the way into an arc.
void ToCounter(const Ref<Node>& icon, const Ref<Node>& destination, float swellTime) {
    constexpr Vec3 Small(0.4f), Large(1.5f), Landed(0.7f);
    const Vec3 from = icon->LocalPosition();
    const Vec3 to = PlaceOf(destination, icon);
    // Each tween leaves the other's axis alone. Without `ignore` both would write the whole
    // position, and the arc would be lost.
    AddTween<UITweenPosition>(icon, from, to, Method::EaseIn, swellTime, FlyTime)->ignore = EIgnore::X | EIgnore::Z;
    AddTween<UITweenPosition>(icon, from, to, Method::EaseInOut, swellTime, FlyTime)->ignore = EIgnore::Y | EIgnore::Z;
    icon->SetLocalScale(Small);
    AddTween<UITweenScale>(icon, Small, Large, Method::Linear, 0, swellTime);
    AddTween<UITweenScale>(icon, Large, Landed, Method::Linear, swellTime, FlyTime);
    // The swell and the flight follow each other, so their sum is when the icon lands.
    icon->DestroyAfter(swellTime + FlyTime);
}

void ToHud(const Ref<Node>& icon, const Ref<Node>& destination) {
    EnableTrail(icon);
    const Vec3 to = PlaceOf(destination, icon);
    Tween::Timeline(icon)
        .Append(Tween::LocalMove(icon, Axis::Y, to.y, FlyTime).SetEase(HudEaseY))
        .Join(Tween::LocalMove(icon, Axis::X, to.x, FlyTime).SetEase(HudEaseX))
        .SetDelay(HoldTime)
        .OnComplete(Destroying(icon));
}

// Uses the same eases as ToHud and has to change with them. A count of 5 gives t = 0, 0.25, 0.5,
// 0.75 and 1; at 0.5 the icon has covered half of x but only a quarter of y. A count of 1 gives
// just the landing place.
std::vector<Vec3> WayToHud(const Ref<Node>& icon, const Ref<Node>& destination, int count) {
    const Vec3 from = icon->LocalPosition();
    const Vec3 way = PlaceOf(destination, icon) - from;
    std::vector<Vec3> places;
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 1;
        places.push_back(from + Vec3(way.x * Evaluate(HudEaseX, t), way.y * Evaluate(HudEaseY, t), 0));
    }
    return places;
}

void FloatOff(const Ref<Node>& icon) {
    Rise(icon, 1);
    // The fade ends last, at 1.2 seconds against 1 for the rise, so it is the one that destroys
    // the icon.
    Fade(icon, 0, 0.5f).SetDelay(0.7f).OnComplete(Destroying(icon));
}

void PopAndFloatOff(const Ref<Node>& icon, float delay) {
    // Scale 0 keeps the icon out of sight during the delay.
    icon->SetLocalScale(0);
    Tween::Timeline(icon)
        .Append(Tween::Scale(icon, Vec3(1), AppearTime))
        .Append(Rise(icon, 0.3f))
        .Append(Fade(icon, 0, 1.3f))
        .SetDelay(delay)
        .OnComplete(Destroying(icon));
}

void FadeIn(const Ref<Node>& icon, float delay, float seconds, Action then) {
    icon->Get<CanvasGroup>()->SetAlpha(0);
    Fade(icon, 1, seconds).SetDelay(delay).OnComplete(std::move(then));
}

void PopIn(const Ref<Node>& icon, float delay, Action then) {
    // A quarter-size icon would still show during the delay, so it stays transparent until the
    // scaling starts.
    const Ref<CanvasGroup> group = icon->Get<CanvasGroup>();
    group->SetAlpha(0);
    icon->SetLocalScale(0.25f);
    Tween::Scale(icon, Vec3(1), AppearTime)
        .SetDelay(delay)
        .OnStart({group, [group] { group->SetAlpha(1); }})
        .OnComplete(std::move(then));
}

void EnableTrail(const Ref<Node>& icon, float delay) {
    const Ref<TrailRenderer> trail = icon->GetInChildren<TrailRenderer>();
    // An icon without a trail is left as it is.
    if (trail) GameConfig::DelayDo(delay, {trail, [trail] { trail->SetEnabled(true); }});
}

}  // namespace tamwick::Flight
