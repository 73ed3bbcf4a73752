#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/sequence.h"

namespace tamwick {

// The small movements of things in the town.
namespace BuildingMotion {

// Falls from where the node is to `target`.
Sequence CorFall(Ref<Node> node, Vec3 target, float duration);
// Glides to `target` while the node's width and height swing once by `squash` and back.
Sequence CorSquashTo(Ref<Node> node, Vec3 target, Vec2 squash);
// Swings the node's size and lets it come to rest.
Sequence CorWobble(Ref<Node> node, int swings);

}  // namespace BuildingMotion

// Wobbles its node once and removes itself.
class AnimateOnSelectUnnormalBuilding final : public Component {
public:
    // Starts over when the node is wobbling already.
    static void Play(Ref<Node> target);

private:
    void OnCreate() override { Start(CorPlay()); }
    Sequence CorPlay();
};

// Keeps its node's height and follows another node's level moves at a fixed offset.
class XZLocalPosFollow final : public Component {
public:
    static Ref<XZLocalPosFollow> Create(Ref<Node> follower, Ref<Node> followed);

    void Describe(Settings& s) override;

private:
    void OnCreate() override { TakeOffset(); }
    void OnUpdate() override;
    void TakeOffset();

    Ref<Node> m_Follow;
    Vec3 m_Offset{0};
};

}  // namespace tamwick
