/*
 * Runs a node along waypoints and fires animation triggers at chosen ones. WaypointPath starts its
 * tween in OnStart and raises WaypointReached from it; PathKeyAnimation listens to that signal and
 * looks the waypoint number up in a map built once from its settings.
 */
#include "features/npc/actor/path_key_animation.h"

#include "engine/anim/animator.h"
#include "engine/scene/settings.h"
#include "engine/tween/tween.h"
#include "foundation/convert_helper.h"

namespace tamwick {

TAMWICK_COMPONENT(WaypointPath);
TAMWICK_COMPONENT(PathKeyAnimation);

void WaypointPath::Describe(Settings& s) {
    s("points", m_Points);
    s("duration", m_Duration);
    s("loops", m_Loops);
    s("curved", m_Curved);
}

void WaypointPath::OnStart() {
    // Without points there is no tween, so WaypointReached is not raised.
    if (m_Points.empty()) return;
    Tween::Path(NodeRef(), m_Points, m_Duration, {.curved = m_Curved, .local = true, .faceAhead = true},
                {this, [this](int waypoint) { WaypointReached.Raise(waypoint); }})
        .SetEase(Ease::Linear)
        .SetLoops(m_Loops);
}

void PathKeyAnimation::Describe(Settings& s) {
    s("path", m_DTPath);
    s("motions", m_KeyAndMotion);
}

void PathKeyAnimation::OnStart() {
    m_Animator = node().GetInChildren<Animator>();
    m_DTPath->WaypointReached.Connect(this, &PathKeyAnimation::DTPathOnUpdate);
    for (const std::string& entry : m_KeyAndMotion) {
        const std::vector<std::string> parts = ConvertHelper::StringToStringArray(entry);
        int waypoint = 0;
        // "1,run" gives waypoint 1 and trigger "run". An entry with fewer than two parts, or whose
        // first part does not parse as a number, is passed over.
        if (parts.size() < 2 || !ParseSetting(parts[0], waypoint)) continue;
        if (!m_KeyAndMotionMap.emplace(waypoint, parts[1]).second) break;
    }
}

void PathKeyAnimation::DTPathOnUpdate(int waypoint) {
    const auto motion = m_KeyAndMotionMap.find(waypoint);
    // Waypoints without an entry leave the animation as it is.
    if (motion != m_KeyAndMotionMap.end() && m_Animator) m_Animator->SetTrigger(motion->second);
}

}  // namespace tamwick
