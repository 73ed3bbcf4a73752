/*
 * Fades renderers by running a coroutine on a component added for each request. Models go through
 * Fade and Unfade, which record a renderer's original queue on its node and put it back; sprites
 * have the alpha of their colour changed directly. Both share SetAlpha and CorStep, since a
 * request fills either the renderer list or the sprite and leaves the other empty. CorStep stops
 * short of its end value, so each sequence settles the final state itself where it matters.
 */
#include "fx/effects/fade_game_object.h"

#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/world/particle_system.h"

namespace tamwick {
namespace {

// How a renderer was before any fade touched it. Fades that overlap share it, so none can restore another's state.
struct UnfadedState final : Component {
    // A node can carry several of these records, so each one is matched to its renderer by this
    // reference.
    Ref<Renderer> renderer;
    int renderQueue = 0;

    static Ref<UnfadedState> Of(const Ref<Renderer>& faded) {
        for (const auto& state : faded->node().GetAll<UnfadedState>()) {
            if (state->renderer == faded) return state;
        }
        return {};
    }
};

void Fade(const Ref<Renderer>& renderer, float alpha, int renderQueue) {
    // Recorded by the first fade only. If the queue is 10 and two overlapping fades ask for 20 and
    // 30, the second finds the record and 10 is what comes back; recording again would keep 20.
    if (!UnfadedState::Of(renderer)) {
        const auto state = renderer->node().Add<UnfadedState>();
        state->renderer = renderer;
        state->renderQueue = renderer->GetRenderQueue();
    }
    renderer->SetRenderQueue(renderQueue);
    renderer->SetFade(alpha);
}

void Unfade(const Ref<Renderer>& renderer) {
    const auto state = UnfadedState::Of(renderer);
    // Without a record there is nothing to undo, so restoring a renderer that was never faded
    // changes nothing.
    if (!state) return;
    renderer->ClearFade();
    renderer->SetRenderQueue(state->renderQueue);
    state->Destroy();
}

}  // namespace

Ref<FadeGameObject> FadeGameObject::AddTo(const Ref<Node>& target, float time) {
    return time > 0 && target && target->ActiveInHierarchy() ? target->Add<FadeGameObject>() : nullptr;
}

void FadeGameObject::FadeOut(const Ref<Node>& target, float time, float invisiableTime, int renderQueue, bool reverse,
                             Action onFinish) {
    const auto fade = AddTo(target, time);
    if (!fade) return;
    fade->TakeRenderers(renderQueue);
    fade->Start(fade->CorFadeOut(time, invisiableTime, reverse, std::move(onFinish)));
}

void FadeGameObject::FadeIn(const Ref<Node>& target, float time, int renderQueue) {
    const auto fade = AddTo(target, time);
    if (!fade) return;
    fade->TakeRenderers(renderQueue);
    // A finished FadeOut leaves its renderers disabled, and fading them in would otherwise show
    // nothing.
    for (const auto& renderer : fade->m_Renderers) renderer->SetEnabled(true);
    fade->Start(fade->CorFadeIn(time));
}

void FadeGameObject::FadeOutIn(const Ref<Node>& target, float outTime, float inTime, int renderQueue) {
    // Only the first time is checked; with an inTime of 0 the second half takes no steps and goes
    // straight to restoring.
    const auto fade = AddTo(target, outTime);
    if (!fade) return;
    fade->TakeRenderers(renderQueue);
    fade->Start(fade->CorFadeOutIn(outTime, inTime));
}

void FadeGameObject::TryResetRenderer(const Ref<Node>& target) {
    for (const auto& fade : target->GetAll<FadeGameObject>()) {
        // Has to come before the component goes, as the list of renderers lives in it. A sprite
        // fade has an empty list, so its alpha stays where it was.
        fade->RestoreRenderers();
        fade->DestroyNow();
    }
}

void FadeGameObject::FadeInSprite(const Ref<Node>& target, float time) {
    const auto fade = AddTo(target, time);
    if (!fade) return;
    fade->m_Sprite = target->Get<Renderer>();
    fade->Start(fade->CorFadeIn(time));
}

void FadeGameObject::FadeOutSprite(const Ref<Node>& target, float time, bool autoDestroy, Action onFinish) {
    const auto fade = AddTo(target, time);
    if (!fade) return;
    // Searches below the node too, while the other two sprite fades take the renderer of the node
    // itself.
    fade->m_Sprite = target->GetInChildren<Renderer>();
    fade->Start(fade->CorFadeOutSprite(time, autoDestroy, std::move(onFinish)));
}

void FadeGameObject::FadeOutInSprite(const Ref<Node>& target, float outTime, float inTime) {
    const auto fade = AddTo(target, outTime);
    if (!fade) return;
    fade->m_Sprite = target->Get<Renderer>();
    fade->Start(fade->CorFadeOutIn(outTime, inTime));
}

void FadeGameObject::TakeRenderers(int renderQueue) {
    m_RenderQueue = renderQueue;
    m_Renderers = node().GetAllInChildren<Renderer>();
    // What is dropped here is also left out of the enabling, disabling and restoring, which walk
    // the same list.
    std::erase_if(m_Renderers, [](const Ref<Renderer>& renderer) { return !!renderer.As<ParticleSystem>(); });
}

void FadeGameObject::RestoreRenderers() {
    for (const auto& renderer : m_Renderers) {
        if (renderer) Unfade(renderer);
    }
}

void FadeGameObject::SetAlpha(float alpha) {
    if (m_Sprite) m_Sprite->SetColor(m_Sprite->GetColor().WithAlpha(alpha));
    for (const auto& renderer : m_Renderers) {
        // The fade runs over many frames, so a renderer may have gone since the list was made.
        if (renderer) Fade(renderer, alpha, m_RenderQueue);
    }
}

Sequence FadeGameObject::CorStep(float from, float to, float time) {
    // The end value is not reached: with a time of 1 and frames of 0.25, going from 1 to 0 sets 1,
    // 0.75, 0.5 and 0.25, then stops.
    for (float t = 0; t < time;) {
        SetAlpha(Math::Lerp(from, to, t / time));
        t += Time::Delta();
        co_await NextFrame{};
    }
}

Sequence FadeGameObject::CorFadeOut(float time, float invisiableTime, bool reverse, Action onFinish) {
    co_await CorStep(1, 0, time);
    if (invisiableTime > 0) {
        // The last step left a little alpha, which would stay visible during the wait.
        SetAlpha(0);
        co_await Seconds{invisiableTime};
    }
    // Restored before being disabled, so that the renderers look solid when something enables them
    // again.
    RestoreRenderers();
    for (const auto& renderer : m_Renderers) {
        if (renderer && !reverse) renderer->SetEnabled(false);
    }
    Destroy();
    onFinish();
}

Sequence FadeGameObject::CorFadeIn(float time) {
    co_await CorStep(0, 1, time);
    RestoreRenderers();
    Destroy();
}

Sequence FadeGameObject::CorFadeOutIn(float outTime, float inTime) {
    co_await CorStep(1, 0, outTime);
    // CorFadeIn also restores the renderers and removes the component, for both halves.
    co_await CorFadeIn(inTime);
    // For sprites only: on a model SetAlpha would start a new fade on renderers that have just
    // been restored.
    if (m_Sprite) SetAlpha(1);
}

Sequence FadeGameObject::CorFadeOutSprite(float time, bool autoDestroy, Action onFinish) {
    co_await CorStep(1, 0, time);
    // Without autoDestroy the node stays and only the fade component is removed.
    if (autoDestroy) node().Destroy();
    Destroy();
    onFinish();
}

}  // namespace tamwick
