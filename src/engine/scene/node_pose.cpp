/*
 * Holds the local pose as the source of truth and derives the world pose from it on demand.
 * Setters change local values and mark the subtree stale; the matrix is rebuilt when next asked
 * for, parents first. World setters convert into the parent's space and then use the local ones,
 * so staleness and layout are handled there.
 */
#include "engine/scene/node.h"

namespace tamwick {
namespace {

// Works per axis: (4, 6, 2) by (2, 0, 1) gives (2, 0, 2).
Vec3 DivideOrZero(Vec3 value, Vec3 by) {
    for (int axis = 0; axis < 3; ++axis) value[axis] = by[axis] == 0 ? 0 : value[axis] / by[axis];
    return value;
}

}  // namespace

void Node::SetLocalPosition(Vec3 position) {
    if (position == m_LocalPosition) return;
    m_LocalPosition = position;
    MarkPoseStale();
    // The layout must take over the new position, or its next refresh would move the node back.
    if (m_Rect) m_Rect->FollowLocalPosition();
}

void Node::SetLocalRotation(Quat rotation) {
    if (rotation == m_LocalRotation) return;
    m_LocalRotation = glm::normalize(rotation);
    MarkPoseStale();
}

void Node::SetLocalScale(Vec3 scale) {
    if (scale == m_LocalScale) return;
    m_LocalScale = scale;
    MarkPoseStale();
}

Quat Node::Rotation() const { return m_Parent ? m_Parent->Rotation() * m_LocalRotation : m_LocalRotation; }
Vec3 Node::WorldScale() const { return m_Parent ? m_Parent->WorldScale() * m_LocalScale : m_LocalScale; }

void Node::SetPosition(Vec3 position) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

void Node::SetRotation(Quat rotation) {
    // For a unit rotation the conjugate is the inverse, which takes the parent's turn out again.
    SetLocalRotation(m_Parent ? glm::conjugate(m_Parent->Rotation()) * rotation : rotation);
}

void Node::SetWorldPose(Vec3 position, Quat rotation, Vec3 scale) {
    SetPosition(position);
    SetRotation(rotation);
    SetLocalScale(m_Parent ? DivideOrZero(scale, m_Parent->WorldScale()) : scale);
}

void Node::LookAt(Vec3 target, Vec3 up) {
    const Vec3 forward = Math::Normalized(target - Position());
    if (forward != Vec3(0)) SetRotation(Math::LookRotation(forward, up));
}

void Node::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = Math::AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

// Undoes the transforms from the root down to this node, and at each level in the order position,
// rotation, scale, the reverse of how they were applied.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    return DivideOrZero(glm::conjugate(m_LocalRotation) * (inParent - m_LocalPosition), m_LocalScale);
}

// A stale node has only stale descendants, so marking stops at the first one.
void Node::MarkPoseStale() {
    if (std::exchange(m_PoseStale, true)) return;
    for (const auto& child : m_Children) child->MarkPoseStale();
}

void Node::RefreshWorldPose() const {
    const Mat4 local = Math::Compose(m_LocalPosition, m_LocalRotation, m_LocalScale);
    // Asking the parent refreshes it first, so a fresh node never has a stale parent, which is
    // what MarkPoseStale relies on.
    m_LocalToWorld = m_Parent ? m_Parent->LocalToWorld() * local : local;
    m_PoseStale = false;
    ++m_PoseVersion;
}

RectTransform& Node::Rect() {
    if (!m_Rect) {
        m_Rect = std::make_unique<RectTransform>(*this);
        // Must precede the refresh, which would otherwise place the node by the default layout
        // instead of where it stands.
        m_Rect->FollowLocalPosition();
        m_Rect->Refresh(true);
    }
    return *m_Rect;
}

}  // namespace tamwick
