/*
 * Moves and scales nodes over time for buildings that drop, are lifted, set down or tapped. The
 * sequences write the node's position or scale every frame and end on exact values, so two of them
 * must not run on one node at once.
 */
#include "town/building/building_motion.h"

#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(AnimateOnSelectUnnormalBuilding);
TAMWICK_COMPONENT(XZLocalPosFollow);

Sequence BuildingMotion::CorFall(Ref<Node> node, Vec3 target, float duration) {
    const Vec3 start = node->Position();
    for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
        node->SetPosition(Math::Lerp(start, target, elapsed / duration));
        co_await EndOfFrame{};
    }
    // The last step rarely hits the duration exactly, so the end is set outright.
    node->SetPosition(target);
}

Sequence BuildingMotion::CorSquashTo(Ref<Node> node, Vec3 target, Vec2 squash) {
    constexpr float kDuration = 0.3f;
    const Vec3 start = node->Position();
    for (float elapsed = 0; elapsed < kDuration; elapsed += Time::Delta()) {
        const float progress = elapsed / kDuration;
        // One full sine wave, so the scale swings one way, then the other, and ends at 1. With a
        // squash of 0.05 and -0.06 it is 1.05 wide and 0.94 high after a quarter of the time, and
        // the reverse after three quarters.
        node->SetLocalScale(Vec3(1.0f + squash * std::sin(2 * Math::Pi * progress), 1));
        node->SetPosition(Math::Lerp(start, target, progress));
        co_await EndOfFrame{};
    }
    node->SetLocalScale(1);
    node->SetPosition(target);
}

Sequence BuildingMotion::CorWobble(Ref<Node> node, int swings) {
    constexpr float kDuration = 0.8f;
    constexpr float kAmplitude = 0.07f;
    for (float elapsed = Time::Delta(); elapsed < kDuration; elapsed += Time::Delta()) {
        const float progress = elapsed / kDuration;
        // The swing dies away evenly. With 2 swings the first peak comes at an eighth of the time:
        // 1 + 0.07 * 0.875, about 1.06.
        node->SetLocalScale(1 + kAmplitude * (1 - progress) * std::sin(2 * Math::Pi * swings * progress));
        co_await NextFrame{};
    }
    node->SetLocalScale(1);
}

void AnimateOnSelectUnnormalBuilding::Play(Ref<Node> target) {
    if (!target) return;
    // Removed at once rather than later, so that the old wobble does not write the scale alongside
    // the new one.
    if (const auto running = target->Get<AnimateOnSelectUnnormalBuilding>()) running->DestroyNow();
    target->Add<AnimateOnSelectUnnormalBuilding>();
}

Sequence AnimateOnSelectUnnormalBuilding::CorPlay() {
    co_await BuildingMotion::CorWobble(NodeRef(), 3);
    Destroy();
}

Ref<XZLocalPosFollow> XZLocalPosFollow::Create(Ref<Node> follower, Ref<Node> followed) {
    const Ref<XZLocalPosFollow> follow = follower->GetOrAdd<XZLocalPosFollow>();
    follow->m_Follow = followed;
    follow->TakeOffset();
    return follow;
}

void XZLocalPosFollow::Describe(Settings& s) { s("follow", m_Follow); }

void XZLocalPosFollow::TakeOffset() {
    // Followed minus follower: 5 and 3 give an offset of 2, so when the followed node reaches 9
    // the follower stands at 7. Its own height is left alone.
    if (m_Follow) m_Offset = m_Follow->LocalPosition() - node().LocalPosition();
}

void XZLocalPosFollow::OnUpdate() {
    if (!m_Follow) return;
    const Vec3 place = m_Follow->LocalPosition() - m_Offset;
    node().SetLocalPosition({place.x, node().LocalPosition().y, place.z});
}

}  // namespace tamwick
