#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace tamwick {

class Animator;

// Moves its node from where it stands through waypoints in its parent's space.
class WaypointPath final : public Component {
public:
    // With 1 for the first waypoint, and so on.
    Signal<int> WaypointReached;

    void Describe(Settings& s) override;

private:
    void OnStart() override;

    std::vector<Vec3> m_Points;
    float m_Duration = 10;
    int m_Loops = 1;
    bool m_Curved = false;
};

// Fires animation triggers as a path reaches its waypoints:  <PathKeyAnimation path="." motions="1,run; 3,idle"/>
class PathKeyAnimation final : public Component {
public:
    void Describe(Settings& s) override;

private:
    void OnStart() override;
    void DTPathOnUpdate(int waypoint);

    Ref<WaypointPath> m_DTPath;
    Ref<Animator> m_Animator;
    std::vector<std::string> m_KeyAndMotion;
    std::map<int, std::string> m_KeyAndMotionMap;
};

}  // namespace tamwick
