#pragma once

#include "ui/events/listeners.h"

namespace tamwick {

// The keyboard's side of an EventTriggerListener: what a node hears while it is the selected one.
class EventKeyListener final : public EventListener<EventKeyListener> {
public:
    // Every frame.
    VoidBaseDelegate onUpdateSelected;
    // Enter and Escape.
    VoidBaseDelegate onSubmit, onCancel;
    // An arrow key, as a direction.
    Callback<Vec2, Ref<Node>> onMove;

private:
    void OnUpdate() override;
};

}  // namespace tamwick
