/*
 * Moves a node a step closer to its target on each update, then snaps, disables itself and tells
 * its listeners. Begin starts or redirects the node's one spring; OnUpdate does the steps and
 * calls NotifyListeners on arrival.
 */
#include "ui/tween/spring_position.h"

#include "engine/base/time.h"
#include "ui/ui_math.h"

namespace tamwick {

Ref<SpringPosition> SpringPosition::Begin(const Ref<Node>& object, Vec3 position, float springStrength) {
    const auto spring = object->GetOrAdd<SpringPosition>();
    spring->target = position;
    spring->strength = springStrength;
    // An earlier caller's callback must not hear of this arrival; set a new one after Begin
    // returns.
    spring->onFinished = nullptr;
    // A spring still in motion keeps its threshold when redirected.
    if (!spring->Enabled()) spring->mThreshold = 0;
    spring->SetEnabled(true);
    return spring;
}

void SpringPosition::OnUpdate() {
    const auto squaredDistance = [this](Vec3 from) { return glm::dot(target - from, target - from); };
    Vec3 position = worldSpace ? node().Position() : node().LocalPosition();
    // From 100 units away, local space gives 10000 * 0.00001 = 0.1, a snap within about 0.32
    // units.
    if (mThreshold == 0) mThreshold = squaredDistance(position) * (worldSpace ? 0.001f : 0.00001f);

    position = UIMath::SpringLerp(position, target, strength, ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta());
    const bool arrived = squaredDistance(position) <= mThreshold;
    if (arrived) position = target;
    worldSpace ? node().SetPosition(position) : node().SetLocalPosition(position);
    if (!arrived) return;
    // Disabled first, so that a listener calling Begin again leaves the spring running.
    SetEnabled(false);
    NotifyListeners();
}

void SpringPosition::NotifyListeners() {
    current = this;
    onFinished();
    if (eventReceiver && !callWhenFinished.empty()) {
        for (const auto& component : eventReceiver->GetAll<Component>()) {
            auto* receiver = dynamic_cast<SpringReceiver*>(component.Get());
            if (receiver) receiver->OnSpringMessage(callWhenFinished, *this);
        }
    }
    current = nullptr;
}

}  // namespace tamwick
