/*
 * Once a frame, while its node is the selected one, calls onUpdateSelected and then one handler
 * for each Enter, Escape, Left or Right among the frame's keys, ignoring the others.
 */
#include "ui/events/key_listener.h"

#include "engine/canvas/event_system.h"
#include "engine/input/input.h"

namespace tamwick {

void EventKeyListener::OnUpdate() {
    if (EventSystem::Selected() != NodeRef()) return;
    onUpdateSelected(NodeRef());
    for (const Key key : Input::Keys()) {
        switch (key) {
            case Key::Enter: onSubmit(NodeRef()); break;
            case Key::Escape: onCancel(NodeRef()); break;
            case Key::Left: onMove({-1, 0}, NodeRef()); break;
            case Key::Right: onMove({1, 0}, NodeRef()); break;
            default: break;
        }
    }
}

}  // namespace tamwick
