#pragma once

#include "features/npc/actor/npc_unit.h"
#include "story/script/cast.h"

namespace tamwick {

// Where a head bubble opens, in world units from the speaker's feet.
struct Bubble {
    DIALOG_TYPE corner = DIALOG_TYPE::RIGHT_TOP;
    float x = 0.2f;
    float y = 0.9f;
    std::string_view color = "normal";
};
inline constexpr Bubble LeftBubble{DIALOG_TYPE::LEFT_TOP, -0.2f};

// A role and the figure that plays it. Copies stand for the same figure. Steps chain, and `->` leads to the NPCUnit
// for the rarer ones: leo.Face(door).Do("bai"); leo->DriveSomething("InDoor_motuo2");
class Actor {
public:
    // A voice without a figure, as on the telephone.
    Actor(Role role) : m_Role(role) {}
    Actor(Role role, NPCPtr unit) : m_Role(role), m_Unit(std::move(unit)) {}

    const Role& GetRole() const { return m_Role; }
    bool HasFigure() const { return m_Unit && m_Unit->IsPresent(); }
    NPCUnit* operator->() const { return m_Unit.get(); }
    Vec3 Pos() const { return m_Unit->m_NPC->Position(); }

    // The pose lasts until the next.
    const Actor& Do(std::string_view trigger) const;
    const Actor& AnimSpeed(float speed) const;
    const Actor& Face(Vec3 place, float seconds = 0) const;
    const Actor& Face(const Actor& other, float seconds = 0) const { return Face(other.Pos(), seconds); }
    // In a straight line, in whatever pose it has.
    const Actor& GoTo(Vec3 place, float seconds, Action arrived = {}) const;
    const Actor& Say(std::string_view text, Bubble bubble = {}) const;
    // Closes the head bubble.
    const Actor& Hush() const;
    // Gives the prop.
    Ref<Node> Hold(std::string_view prop) const { return m_Unit->HandleSomething(prop); }
    // Fades out for good.
    void Exit() const { m_Unit->Hide(); }
    // Takes the figure off its seat or out of its room, which would otherwise destroy it along with itself.
    void Detach() const;

private:
    Role m_Role;
    NPCPtr m_Unit;
};

}  // namespace tamwick
