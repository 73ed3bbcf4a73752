/*
 * Animates buttons with sequences that step once a frame: a breath that repeats while wanted,
 * reactions to press and release, and a fade. Most of them run on CorOver, whose progress stops
 * short of 1, so an exact end value has to be set afterwards. The breath and the fade follow
 * Time::Delta, the press reactions Time::UnscaledDelta.
 */
#include "ui/tween/button_effects.h"

#include "engine/base/time.h"
#include "engine/canvas/image.h"
#include "engine/scene/settings.h"

namespace tamwick {
namespace {

// Calls `step` once a frame with the progress, from 0 up to but not including 1.
template <class Step>
Sequence CorOver(float seconds, float (*frameTime)(), Step step) {
    // With 0.25 seconds and frames of 0.1 the steps get 0, 0.4 and 0.8. A length of zero makes no
    // step at all.
    for (float t = 0; t < seconds;) {
        step(t / seconds);
        t += frameTime();
        co_await NextFrame{};
    }
}

}  // namespace

TAMWICK_COMPONENT(UITweenBreath);
TAMWICK_COMPONENT(UITweenClickScale);
TAMWICK_COMPONENT(UITweenClickPosition);
TAMWICK_COMPONENT(UITweenClickTag);

void UITweenBreath::Describe(Settings& s) {
    s("interval", interval);
    s("time", time);
    s("from", from);
    s("to", to);
    s("playOnAwake", playOnAwake);
}

void UITweenBreath::DoDestroy(const Ref<Node>& target) {
    const auto breath = Get(target);
    if (!breath) return;
    breath->DestroyNow();
    target->SetLocalScale(1);
}

void UITweenBreath::Play() {
    m_Wanted = true;
    // A running cycle is left alone. On an inactive node only the wish is kept, and OnEnable
    // starts the cycle later.
    if (!m_Cycle.Running() && node().ActiveInHierarchy()) m_Cycle = Start(CorBreathe());
}

void UITweenBreath::OnEnable() {
    if (m_Wanted) Play();
}

Sequence UITweenBreath::CorBreathe() {
    while (m_Wanted) {
        co_await Seconds{interval};
        co_await CorScale(from, to);
        co_await CorScale(to, from);
        node().SetLocalScale(from);
    }
}

Sequence UITweenBreath::CorScale(float start, float end) {
    // The lambda outlives this call inside the returned sequence, so it must hold copies of the
    // two scales; a reference would dangle.
    return CorOver(time, Time::Delta, [=, this](float t) { node().SetLocalScale(Math::Lerp(start, end, t)); });
}

void UIPressEffect::Restart(bool pressed) {
    // Press and release write the same properties, so the earlier reaction must end before the
    // next starts.
    StopAllSequences();
    if (node().ActiveInHierarchy()) Start(CorReact(pressed));
}

Sequence UIPressEffect::CorScaleTo(Vec3 scale, float seconds) {
    const Vec3 start = node().LocalScale();
    co_await CorOver(seconds, Time::UnscaledDelta, [&](float t) { node().SetLocalScale(Math::Lerp(start, scale, t)); });
    node().SetLocalScale(scale);
}

void UITweenClickScale::Describe(Settings& s) {
    s("time", time);
    s("from", from);
    s("to", to);
}

Sequence UITweenClickScale::CorReact(bool pressed) {
    const Vec3 rest = pressed ? to : from;
    const float wobble = pressed ? -0.06f : 0.06f;
    co_await CorScaleTo(rest, 0.2f * time);
    // A fifth of the time goes into reaching the rest scale, the remainder into a wobble that dies
    // out. A quarter of the way through, the sine is 1 and the offset 0.75 * 0.06 = 0.045, below
    // rest when pressed and above it when released.
    co_await CorOver(0.8f * time, Time::UnscaledDelta,
                     [&](float t) { node().SetLocalScale(rest + std::sin(2 * Math::Pi * t) * (1 - t) * wobble); });
    node().SetLocalScale(rest);
}

void UITweenClickPosition::Describe(Settings& s) {
    s("time", time);
    s("offsetPos", offsetPos);
}

Sequence UITweenClickPosition::CorReact(bool pressed) {
    RectTransform& rect = node().Rect();
    // Kept from the first reaction only, since a later one may start while the node is displaced.
    if (!m_OriginalPos) m_OriginalPos = rect.AnchoredPosition();
    co_await CorMoveTo(rect.AnchoredPosition() + (pressed ? offsetPos : -offsetPos));
    // Read after the first move. With an offset of 10, a press goes to about 10 and settles near
    // 6; the release then swings to about -4 and ends on the original position.
    const Vec2 rest = pressed ? rect.AnchoredPosition() - offsetPos * 0.4f : *m_OriginalPos;
    co_await CorMoveTo(rest);
    rect.SetAnchoredPosition(rest);
}

Sequence UITweenClickPosition::CorMoveTo(Vec2 position) {
    const Vec2 start = node().Rect().AnchoredPosition();
    return CorOver(0.5f * time, Time::UnscaledDelta,
                   [=, this](float t) { node().Rect().SetAnchoredPosition(Math::Lerp(start, position, t)); });
}

void UITweenClickPosition::OnDisable() {
    if (m_OriginalPos) node().Rect().SetAnchoredPosition(*m_OriginalPos);
}

void UITweenClickTag::Describe(Settings& s) {
    s("time", time);
    s("fromYScale", fromYScale);
    s("toYScale", toYScale);
}

void UIButtonFade::Fade(const Ref<Node>& button, float fadeTime, bool in) {
    const auto fade = Create(button);
    if (!button->ActiveInHierarchy()) return;
    fade->StopAllSequences();
    fade->Start(fade->CorFade(fadeTime, in));
}

void UIButtonFade::OnCreate() {
    // The alphas are taken once, and fades multiply them: a part at 0.5 stands at 0.25 halfway
    // through and returns to 0.5.
    for (const auto& graphic : node().GetAllInChildren<Graphic>()) m_Parts.push_back({graphic, graphic->Alpha()});
}

void UIButtonFade::OnDisable() {
    // Undoes a fade-out as well, so the button is opaque and clickable when it is next enabled.
    SetOpacity(1);
    SetClickable(true);
}

Sequence UIButtonFade::CorFade(float fadeTime, bool in) {
    SetClickable(false);
    for (float t = 0; t < fadeTime;) {
        // Advancing and capping before the step makes the last one land exactly on 1 or 0, which
        // CorOver would not do.
        t = std::min(t + Time::Delta(), fadeTime);
        SetOpacity(in ? t / fadeTime : 1 - t / fadeTime);
        co_await NextFrame{};
    }
    SetClickable(in);
}

void UIButtonFade::SetOpacity(float share) {
    for (const auto& [graphic, originalAlpha] : m_Parts) {
        if (graphic) graphic->SetAlpha(originalAlpha * share);
    }
}

void UIButtonFade::SetClickable(bool clickable) {
    if (const auto image = node().Get<Image>()) image->SetRaycastTarget(clickable);
}

}  // namespace tamwick
