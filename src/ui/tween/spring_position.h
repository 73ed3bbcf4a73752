#pragma once

#include "engine/scene/node.h"

namespace tamwick {

class SpringPosition;

// A component that wants to hear of a spring's arrival by name.
struct SpringReceiver {
    virtual void OnSpringMessage(std::string_view message, SpringPosition& spring) = 0;
};

// Pulls its node towards a target, and disables itself on arriving.
class SpringPosition final : public Component {
public:
    Vec3 target{0};
    float strength = 10;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    Action onFinished;
    // The SpringReceivers on this node get that message.
    Ref<Node> eventReceiver;
    std::string callWhenFinished;

    // The spring whose arrival is being announced.
    static inline Ref<SpringPosition> current;

    static Ref<SpringPosition> Begin(const Ref<Node>& object, Vec3 position, float springStrength);

private:
    void OnUpdate() override;
    void NotifyListeners();

    // The squared distance at which it snaps; 0 until the first step has worked it out.
    float mThreshold = 0;
};

}  // namespace tamwick
