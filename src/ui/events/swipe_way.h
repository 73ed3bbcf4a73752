#pragma once

#include <functional>
#include <vector>

#include "engine/canvas/pointer_event.h"
#include "engine/scene/node.h"

namespace tamwick {

// The way of a drag that works on what it passes, one stretch for each drag event. It begins where the finger went
// down, since the first drag event comes only once the finger is past a threshold, and a stretch goes through every
// place that the frame saw reported: a quick hand may be past a thing, or past a corner of its way, by the next frame.
class SwipeWay {
public:
    void Begin(const PointerEvent& event) { m_Stretch = {event.pressPosition}; }
    // Takes this event's stretch: from the last event's position, through what the pointer passed, to its position.
    void Next(const PointerEvent& event);

    // Whether the stretch taken last touches the element.
    bool Crosses(const Ref<Node>& element) const;
    // Points of that stretch a few pixels apart, its end included and its start not; `each` returns false to stop.
    void Walk(const std::function<bool(Vec2)>& each) const;

private:
    std::vector<Vec2> m_Stretch{Vec2(0)};
};

}  // namespace tamwick
