/*
 * Fades a building by tweening each renderer's strength and remembers what it touched, so that In
 * can undo exactly what Out did. Each call stops the tweens of the one before, so the two can
 * interrupt each other.
 */
#include "town/building/building_fade.h"

#include "engine/scene/node.h"
#include "engine/world/particle_system.h"

namespace tamwick {

void BuildingFade::Out(Ref<Node> root, float duration) {
    m_IsFadeOut = true;
    StopTweens();
    m_FadeOutRenderers.clear();
    for (const Ref<Renderer>& renderer : root->GetAllInChildren<Renderer>(Search::WithInactive)) {
        if (!renderer.As<ParticleSystem>()) {
            m_FadeOutRenderers.push_back(renderer);
            FadeTo(renderer, 0, duration);
        } else if (renderer->node().ActiveSelf()) {
            // Only particles that were on are noted, so In does not switch on others. A repeated
            // Out skips those already off, and their earlier entries stay in the list.
            renderer->node().SetActive(false);
            m_FadeOutInactiveGO.push_back(renderer->NodeRef());
        }
    }
}

void BuildingFade::In(float duration) {
    m_IsFadeOut = false;
    StopTweens();
    for (const Ref<Renderer>& renderer : m_FadeOutRenderers) {
        if (renderer) FadeTo(renderer, 1, duration);
    }
    for (const Ref<Node>& particles : std::exchange(m_FadeOutInactiveGO, {})) {
        if (particles) particles->SetActive(true);
    }
}

void BuildingFade::StopTweens() {
    for (const Tween& tween : std::exchange(m_Tweens, {})) tween.Kill();
}

void BuildingFade::FadeTo(Ref<Renderer> renderer, float alpha, float duration) {
    // At full strength the renderer is solid again.
    const auto apply = [renderer](float value) { value < 1 ? renderer->SetFade(value) : renderer->ClearFade(); };
    if (duration > 0) {
        // Starts from the present strength, so a fade turned round halfway does not jump.
        m_Tweens.push_back(Tween::Value(renderer, renderer->Fade().value_or(1), alpha, duration, apply));
    } else {
        apply(alpha);
    }
}

}  // namespace tamwick
