/*
 * Hands the steps of a role on to its NPCUnit: poses and speed go to the animator, the rest to the
 * unit or its node. The steps need a figure, except Hush, which does nothing without one.
 */
#include "story/script/actor.h"

namespace tamwick {

const Actor& Actor::Do(std::string_view trigger) const {
    m_Unit->m_Animator->SetTrigger(trigger);
    return *this;
}

const Actor& Actor::AnimSpeed(float speed) const {
    m_Unit->m_Animator->SetSpeed(speed);
    return *this;
}

const Actor& Actor::Face(Vec3 place, float seconds) const {
    // Level, so that nobody leans back to face someone who stands higher.
    m_Unit->LookAt({place.x, Pos().y, place.z}, seconds);
    return *this;
}

const Actor& Actor::GoTo(Vec3 place, float seconds, Action arrived) const {
    m_Unit->MoveTo(place, seconds, std::move(arrived));
    return *this;
}

const Actor& Actor::Say(std::string_view text, Bubble bubble) const {
    m_Unit->ShowTalk(text, bubble.corner, bubble.x, bubble.y, bubble.color);
    return *this;
}

const Actor& Actor::Hush() const {
    if (m_Unit) m_Unit->HideTalk();
    return *this;
}

// Keeps the world pose, so the figure does not jump when it loses its parent.
void Actor::Detach() const { m_Unit->m_NPC->SetParent({}, Keep::WorldPose); }

}  // namespace tamwick
