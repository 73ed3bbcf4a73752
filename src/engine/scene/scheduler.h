#pragma once

#include <memory>

#include "engine/core/ref.h"

namespace tamwick {

class Component;
class Node;

// The scene's passes of a frame. Objects may be added, moved and destroyed during any of them.
class Scheduler {
public:
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    // Carries out the frame's deferred destruction, and frees memory.
    static void EndFrame();

    // Updates this component before all others.
    static void UpdateFirst(Ref<Component> component);

private:
    friend class Component;
    friend class Node;

    static void Enlist(Component& component);
    static void StartOnce(Component& component);
    static void DestroyLater(Ref<Node> node);
    static void DestroyLater(Ref<Component> component);
    static void FreeLater(std::unique_ptr<Object> object);
};

}  // namespace tamwick
