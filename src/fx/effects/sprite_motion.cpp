/*
 * Moves, scales and tints nodes frame by frame. SpriteJellyAnimate runs sequences that write the
 * node's scale or turn, and its one-shots remove their component at the end. The ping-pong effects
 * share one clock instead: OnUpdate advances a phase, and the subclass's Apply turns it into an
 * angle or a colour.
 */
#include "fx/effects/sprite_motion.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/world/renderer.h"

namespace tamwick {
namespace {

// A missing target or effect is ignored. The effect is stopped first, while it is still on its
// node.
template <class Effect>
void StopAndRemove(const Ref<Node>& target, bool immediately) {
    const Ref<Effect> effect = target ? target->Get<Effect>() : nullptr;
    if (!effect) return;
    effect->Stop();
    immediately ? effect->DestroyNow() : effect->Destroy();
}

// A sine wave that dies away as `progress` goes to 1.
float DampedWave(float progress, float halfCycles) {
    // The last step usually carries progress past 1, and the clamp then gives 0 instead of a
    // negative strength. With 5 half cycles, progress 0.1 gives 0.9 * sin(pi / 2) = 0.9.
    return std::max(1 - progress, 0.f) * std::sin(halfCycles * Math::Pi * progress);
}

}  // namespace

void SpriteJellyAnimate::PlayJelly() {
    if (!node().ActiveInHierarchy()) return;
    // A wobble still running on another component has altered the scale. Its saved scale goes back
    // first, or the line that reads the normal scale below would take a mid-wobble value and the
    // node would drift in size.
    for (const auto& other : node().GetAll<SpriteJellyAnimate>()) {
        if (other == this || !other->m_IsJellying) continue;
        node().SetLocalScale(other->m_NormalScaleBeforeJelly);
        other->DestroyNow();
    }
    m_NormalScaleBeforeJelly = node().LocalScale();
    m_IsJellying = true;
    Start(CorJelly());
}

void SpriteJellyAnimate::PlaySwing() {
    // Set even on an inactive node, so that OnEnable starts the swing later.
    m_IsSwingLoop = true;
    if (node().ActiveInHierarchy()) Start(CorSwing());
}

void SpriteJellyAnimate::PlayScaleBigger(float toScale) {
    if (!node().ActiveInHierarchy()) return node().SetLocalScale(toScale);
    Start(CorScaleBigger());
}

void SpriteJellyAnimate::OnEnable() {
    if (!m_IsSwingLoop) return;
    // Ensures that a swing from before does not run beside the new one.
    StopAllSequences();
    Start(CorSwing());
}

Sequence SpriteJellyAnimate::CorLiftUp() {
    constexpr float SECONDS = 0.5f;
    for (float t = 0; t < SECONDS;) {
        t += Time::Delta();
        // One half wave, so the node only widens and flattens. Halfway through, squash is 0.2 *
        // 0.5 = 0.1, giving 1.1 across and 0.85 in height.
        const float squash = 0.2f * DampedWave(t / SECONDS, 1);
        node().SetLocalScale({1 + squash, 1 - 1.5f * squash, 1 + squash});
        co_await NextFrame{};
    }
    node().SetLocalScale(1);
    Destroy();
}

Sequence SpriteJellyAnimate::CorJelly() {
    constexpr float SECONDS = 0.7f;
    for (float t = 0; t < SECONDS;) {
        t += Time::Delta();
        node().SetLocalScale(m_NormalScaleBeforeJelly * (1 + 0.04f * DampedWave(t / SECONDS, 5)));
        co_await NextFrame{};
    }
    node().SetLocalScale(m_NormalScaleBeforeJelly);
    m_IsJellying = false;
    Destroy();
}

Sequence SpriteJellyAnimate::CorSwing() {
    // The step is per frame, not per second, so the pace follows the frame rate: at 0.05 a limit
    // of 4 takes about 80 frames from upright. The local x and y turns are set to 0.
    float degreesPerFrame = Random::Range(0.05f, 0.06f);
    const float limit = Random::Range(4.0f, 5.3f);
    for (float angle = 0;;) {
        angle += degreesPerFrame;
        node().SetLocalEuler({0, 0, angle});
        if (degreesPerFrame > 0 ? angle > limit : angle < -limit) degreesPerFrame = -degreesPerFrame;
        co_await NextFrame{};
    }
}

Sequence SpriteJellyAnimate::CorScaleBigger() {
    float scale = 0;
    // About 24 frames of growth to 1.2, then about 7 of shrinking. The steps end near 1.02, hence
    // the exact 1 afterwards.
    for (; scale < 1.2f; scale += 0.05f) {
        node().SetLocalScale(scale);
        co_await NextFrame{};
    }
    for (; scale > 1; scale -= 0.03f) {
        node().SetLocalScale(scale);
        co_await NextFrame{};
    }
    node().SetLocalScale(1);
    Destroy();
}

void PingPongEffect::StartPingPong(float freq) {
    m_Freq = freq;
    m_Phase = 0;
    m_IsPlaying = true;
}

void PingPongEffect::StopPingPong() {
    // It stops where it would have been.
    if (m_IsPlaying && !m_InSight) ApplyPhase();
    m_IsPlaying = false;
}

void PingPongEffect::SetInSight(bool inSight) {
    // The new flag is stored in every case, but the pose is applied only on a change from hidden
    // to visible while playing.
    if (std::exchange(m_InSight, inSight) || !inSight || !m_IsPlaying) return;
    ApplyPhase();
}

void PingPongEffect::OnUpdate() {
    if (!m_IsPlaying) return;
    // The phase wraps within 0 to 2, and ApplyPhase folds it into 1, 0, 1. At freq 3, half a
    // second gives phase 1.5 and so t = 0.5.
    m_Phase = Math::Repeat(m_Phase + Time::Delta() * m_Freq, 2);
    if (m_InSight) ApplyPhase();
}

void SpriteSwing::DoDestroy(const Ref<Node>& target, bool destroyImmediate) {
    StopAndRemove<SpriteSwing>(target, destroyImmediate);
}

void SpriteSwing::Play(float from, float to, float freq) {
    // The z turn is dropped, so playing again does not add the angle left by an earlier sway.
    m_Upright = Math::Euler(node().LocalEuler() * Vec3(1, 1, 0));
    m_From = from;
    m_To = to;
    StartPingPong(freq);
}

void SpriteSwing::Apply(float t) {
    node().SetLocalRotation(m_Upright * Math::AngleAxis(Math::Lerp(m_From, m_To, t), {0, 0, 1}));
}

void SpriteDarkBreath::DoDestroy(const Ref<Node>& target, bool destroyImmediate) {
    StopAndRemove<SpriteDarkBreath>(target, destroyImmediate);
}

void SpriteDarkBreath::Play(Color from, Color to, float freq) {
    Stop();
    m_Renderer = node().Get<Renderer>();
    if (!m_Renderer) return;
    m_OriginColor = m_Renderer->GetColor();
    // The alpha of the given colours is ignored in favour of the renderer's.
    m_From = from.WithAlpha(m_OriginColor.a);
    m_To = to.WithAlpha(m_OriginColor.a);
    StartPingPong(freq);
}

void SpriteDarkBreath::Stop() {
    // Before a first Play the saved colour was not read from any renderer, hence the check for
    // playing.
    if (IsPlaying() && m_Renderer) m_Renderer->SetColor(m_OriginColor);
    StopPingPong();
}

void SpriteDarkBreath::Apply(float t) {
    if (m_Renderer) m_Renderer->SetColor(Math::Lerp(m_From, m_To, t));
}

}  // namespace tamwick
