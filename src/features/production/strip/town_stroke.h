#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {

class Building;

// One drag of a seed or tool over the town. It must touch the selected building first; from then on it works on every
// building of that kind that it passes.
class TownStroke {
public:
    // How far the camera's target moves each frame while the finger is at the edge of the screen; zero elsewhere.
    static Vec3 EdgePanStep(Vec2 finger, Vec2 screenSize);
    // The points of a drag's way from one sample to the next, a few pixels apart, the last included and the first not:
    // a frame may see the finger before a thing and the next one already past it. `each` returns false to stop.
    static void Walk(Vec2 from, Vec2 to, const std::function<bool(Vec2)>& each);

    void Begin(int itemId, Vec2 finger);
    // Works along the way from the last position, so that a quick swipe skips nothing.
    void MoveTo(Vec2 finger);
    bool HasWorked() const { return m_IsDoneChooseBuilding; }

private:
    void WorkAt(Vec2 point);
    bool WorkOn(const Ref<Building>& building) const;

    int m_ItemId = 0;
    int m_Layer = 0;
    Vec2 m_LastFinger{0};
    bool m_IsDoneChooseBuilding = false;
};

}  // namespace tamwick
