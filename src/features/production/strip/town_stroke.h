#pragma once

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {

class Building;
class SwipeWay;

// One drag of a seed or tool over the town. It must touch the selected building first; from then on it works on every
// building of that kind that it passes.
class TownStroke {
public:
    // How far the camera's target moves each frame while the finger is at the edge of the screen; zero elsewhere.
    static Vec3 EdgePanStep(Vec2 finger, Vec2 screenSize);
    void Begin(int itemId);
    // Works along the way's last stretch, so that a quick swipe skips nothing.
    void MoveAlong(const SwipeWay& way);
    bool HasWorked() const { return m_IsDoneChooseBuilding; }

private:
    void WorkAt(Vec2 point);
    bool WorkOn(const Ref<Building>& building) const;

    int m_ItemId = 0;
    int m_Layer = 0;
    bool m_IsDoneChooseBuilding = false;
};

}  // namespace tamwick
