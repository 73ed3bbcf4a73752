/*
 * Hangs a copy of a particle template on a node, then plays or stops it and removes it after a
 * delay. The three Add forms go through Attach, which puts the component on the target and keeps
 * the effect's node and its particle system. The delayed calls end in DoDestroy, at once if the
 * template gave no node and through a timer otherwise.
 */
#include "fx/effects/particle_play.h"

#include "engine/scene/templates.h"
#include "engine/scene/timers.h"
#include "engine/world/particle_system.h"

namespace tamwick {

Ref<ParticlePlay> ParticlePlay::Attach(const Ref<Node>& target, std::string_view name, Vec3 offset) {
    const auto play = target->Add<ParticlePlay>();
    play->m_ParticleGO = Templates::Instantiate(fmt::format("Particle/{}", name), target);
    // Without an instance the component is still returned, so a chained PlayAndDestroy works and
    // merely cleans up.
    if (play->m_ParticleGO) {
        play->m_ParticleGO->SetLocalPosition(offset);
        play->m_ParticleSystem = play->m_ParticleGO->GetInChildren<ParticleSystem>();
    }
    return play;
}

Ref<ParticlePlay> ParticlePlay::Add(const Ref<Node>& target, std::string_view name, Vec3 offset, int sortingLayer,
                                    int sortingOrder) {
    const auto play = Attach(target, name, offset);
    if (!play->m_ParticleGO) return play;
    for (const auto& renderer : play->m_ParticleGO->GetAllInChildren<Renderer>()) {
        renderer->SetSortingLayer(sortingLayer);
        renderer->SetSortingOrder(sortingOrder);
    }
    return play;
}

Ref<ParticlePlay> ParticlePlay::Add(const Ref<Node>& element, std::string_view name, Vec3 offset) {
    const auto play = Attach(element, name, offset);
    if (play->m_ParticleGO) play->m_ParticleGO->SetLocalScale(1);
    return play;
}

Ref<ParticlePlay> ParticlePlay::Add(Vec3 position, std::string_view name, int sortingLayer, int sortingOrder) {
    const auto holder = Node::Create("ParticlePlay");
    holder->SetPosition(position);
    const auto play = Add(holder, name, Vec3(0), sortingLayer, sortingOrder);
    // Remembered so that DoDestroy removes the holder too; in the other forms this stays null and
    // the caller's target is left standing.
    play->m_RootEmptyGo = holder;
    return play;
}

void ParticlePlay::SetSortingOrder(int order) {
    if (m_ParticleSystem) m_ParticleSystem->SetSortingOrder(order);
}

// An effect without a particle system has no duration to wait for, so its delay is 0.
void ParticlePlay::PlayAndDestroy() { PlayAndDestroy(m_ParticleSystem ? m_ParticleSystem->Duration() : 0); }

void ParticlePlay::PlayAndDestroy(float delayDestroy) {
    if (m_ParticleSystem) m_ParticleSystem->Play();
    DestroyAfter(delayDestroy);
}

void ParticlePlay::StopAndDestroy(float delayDestroy) {
    if (m_ParticleSystem) m_ParticleSystem->Stop();
    DestroyAfter(delayDestroy);
}

void ParticlePlay::DestroyAfter(float seconds) {
    if (!m_ParticleGO) return DoDestroy();
    Timers::After(seconds, {this, &ParticlePlay::DoDestroy});
}

void ParticlePlay::DoDestroy() {
    DestroyAndForget(m_ParticleGO);
    DestroyAndForget(m_RootEmptyGo);
    Destroy();
}

}  // namespace tamwick
