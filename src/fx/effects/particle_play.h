#pragma once

#include "engine/scene/node.h"

namespace tamwick {

class ParticleSystem;

// Owns one copy of the template "Particle/" + name:
//     ParticlePlay::Add(position, "balloon", 0, 30000)->PlayAndDestroy(5);
class ParticlePlay final : public Component {
public:
    // On a town object, on a UI element, or at a world position.
    static Ref<ParticlePlay> Add(const Ref<Node>& target, std::string_view name, Vec3 offset, int sortingLayer,
                                 int sortingOrder);
    static Ref<ParticlePlay> Add(const Ref<Node>& element, std::string_view name, Vec3 offset);
    static Ref<ParticlePlay> Add(Vec3 position, std::string_view name, int sortingLayer, int sortingOrder);

    const Ref<Node>& pParticleGO() const { return m_ParticleGO; }
    void SetSortingOrder(int order);

    // Without a delay, after the effect's own duration.
    void PlayAndDestroy();
    void PlayAndDestroy(float delayDestroy);
    // Live particles run out during the delay.
    void StopAndDestroy(float delayDestroy);
    void DoDestroy();

private:
    static Ref<ParticlePlay> Attach(const Ref<Node>& target, std::string_view name, Vec3 offset);
    void DestroyAfter(float seconds);

    Ref<Node> m_ParticleGO;
    Ref<ParticleSystem> m_ParticleSystem;
    // The holder of an effect at a world position.
    Ref<Node> m_RootEmptyGo;
};

}  // namespace tamwick
