/*
 * Mixes the channels of clips into one slot per node and property, then writes the slots to the
 * nodes. A pose takes BeginPose, then for each track from the lowest up BeginTrack and its Mix
 * calls, and last Apply. Slots hold offsets from the rest value, so clips can be shared by nodes
 * that rest differently. The flags in a slot carry over from pose to pose and tell Apply which
 * properties have just been let go.
 */
#include "engine/anim/rig.h"

#include "engine/canvas/graphic.h"
#include "engine/scene/node.h"
#include "engine/world/renderer.h"

namespace tamwick {
namespace {

using Property = Channel::Property;

// Looks in the same order as SetAlpha, so that the rest value is read from the kind of component
// that will be written.
float AlphaOf(Node& node) {
    if (const auto* group = node.Peek<CanvasGroup>()) return group->Alpha();
    if (const auto* graphic = node.Peek<Graphic>()) return graphic->Alpha();
    const Ref<Renderer> renderer = node.GetInChildren<Renderer>();
    return renderer ? renderer->Fade().value_or(1) : 1;
}

void SetAlpha(Node& node, float alpha) {
    if (auto* group = node.Peek<CanvasGroup>()) return group->SetAlpha(alpha);
    if (auto* graphic = node.Peek<Graphic>()) return graphic->SetAlpha(alpha);
    for (const auto& renderer : node.GetAllInChildren<Renderer>(Search::WithInactive)) {
        // Full alpha removes the fade instead of setting it to 1; AlphaOf reads a missing fade as
        // 1.
        alpha < 1 ? renderer->SetFade(alpha) : renderer->ClearFade();
    }
}

Vec4 RestOf(Node& node, Property property) {
    switch (property) {
        case Property::Position:
            if (node.HasRect()) return {node.Rect().AnchoredPosition(), 0, 0};
            return {node.LocalPosition(), 0};
        case Property::Rotation: {
            // Kept as x, y, z, w; Write has to put w first again for the constructor.
            const Quat rotation = node.LocalRotation();
            return {rotation.x, rotation.y, rotation.z, rotation.w};
        }
        case Property::Scale: return {node.LocalScale(), 0};
        case Property::Alpha: return Vec4(AlphaOf(node));
        case Property::Shown: return Vec4(node.ActiveSelf() ? 1 : 0);
    }
    return {};
}

// The value that leaves a property at rest. Alpha and shown are not relative to it, so that they can start from 0.
Vec3 Neutral(Property property, const Vec4& rest) { return property >= Property::Alpha ? Vec3(rest) - 1.0f : Vec3(0); }

// Writes only what differs, since any write has the node's meshes placed and lit again.
void Write(Node& node, Property property, const Vec4& rest, const Vec3& value) {
    switch (property) {
        case Property::Position: {
            const Vec3 position = Vec3(rest) + value;
            if (node.HasRect()) return node.Rect().SetAnchoredPosition(Vec2(position));
            if (position != node.LocalPosition()) node.SetLocalPosition(position);
            return;
        }
        case Property::Rotation: {
            // The clip's turn is multiplied on the right, so it happens about the node's axes as
            // they stand at rest.
            const Quat rotation = Quat(rest.w, rest.x, rest.y, rest.z) * Math::Euler(value);
            if (rotation != node.LocalRotation()) node.SetLocalRotation(rotation);
            return;
        }
        case Property::Scale: {
            // The offset is a share of the rest scale: 0.5 on a rest of 2 gives 3.
            const Vec3 scale = Vec3(rest) * (value + 1.0f);
            if (scale != node.LocalScale()) node.SetLocalScale(scale);
            return;
        }
        case Property::Alpha: return SetAlpha(node, Math::Clamp01(value.x + 1));
        // Shown is 0 for on and -1 for off, so a blend switches halfway, and exactly halfway
        // counts as off.
        case Property::Shown: return node.SetActive(value.x > -0.5f);
    }
}

float FurthestMove(const ClipSet& clips) {
    float furthest = 0;
    for (const Clip& clip : clips.clips) {
        for (const Channel& channel : clip.channels) {
            if (channel.property != Property::Position) continue;
            furthest = std::max(furthest, glm::length(channel.amount));
            for (const Channel::Key& key : channel.keys) furthest = std::max(furthest, glm::length(key.value));
        }
    }
    return furthest;
}

}  // namespace

Rig::Rig(Node& root, const ClipSet& clips) : m_Slots(clips.nodes.size() * kPropertyCount) {
    for (const std::string& path : clips.nodes) {
        // Figures share clips without all having every part, so a missing one is no error.
        Ref<Node> node = root.Find(path);
        if (!node) node = root.FindDeep(path);
        // A missing node keeps its place as a null, since channel.node indexes both m_Nodes and
        // m_Slots.
        m_Nodes.push_back(node);
        if (!node) continue;
        // A node takes everything below it along when it moves, so its whole subtree counts
        // towards the reach.
        node->Visit(Search::WithInactive, [&](const Node& part) {
            m_Reach = std::max(m_Reach, glm::length(root.InverseTransformPoint(part.Position())));
        });
    }
    m_Reach += FurthestMove(clips);
}

void Rig::BeginPose() {
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        m_Slots[i].wanted = false;
        // For alpha and shown the offset is from 1: a rest alpha of 0.4 starts at -0.6, and Write
        // adds the 1 back.
        m_Slots[i].value = Neutral(Property(i % kPropertyCount), m_Slots[i].rest);
    }
}

void Rig::BeginTrack() {
    // What the lower tracks made so far is what this track falls back to in Mix.
    for (Slot& slot : m_Slots) slot.below = slot.value;
}

Rig::Slot& Rig::Claim(const Channel& channel) {
    Slot& slot = m_Slots[channel.node * kPropertyCount + int(channel.property)];
    slot.wanted = true;
    // The rest is read only on taking hold. Read again in a later pose, it would be the clip's own
    // result, and the offsets would pile up.
    if (!std::exchange(slot.held, true)) {
        slot.rest = RestOf(*m_Nodes[channel.node], channel.property);
        // The values set by BeginPose and BeginTrack came from the rest of an earlier hold, so
        // they are made anew.
        slot.below = slot.value = Neutral(channel.property, slot.rest);
    }
    return slot;
}

void Rig::Mix(const Clip* clip, float time, float weight) {
    for (const Channel& channel : clip ? std::span(clip->channels) : std::span<const Channel>()) {
        if (!m_Nodes[channel.node]) continue;
        Slot& slot = Claim(channel);
        // Channels of one clip on the same property add up.
        if (!std::exchange(slot.inClip, true)) slot.target = Vec3(0);
        slot.target += channel.Sample(time, clip->length);
    }
    // This covers slots claimed earlier in the pose too, so a clip that does not move them draws
    // them towards the tracks below. From 0 to a target of 4, a weight of 0.25 gives 1.
    for (Slot& slot : m_Slots) {
        if (!slot.wanted) continue;
        const Vec3 target = std::exchange(slot.inClip, false) ? slot.target : slot.below;
        slot.value = weight < 1 ? Math::Lerp(slot.value, target, weight) : target;
    }
}

void Rig::Apply() {
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        Slot& slot = m_Slots[i];
        // A slot that was held but is no longer wanted is written one last time. BeginPose left it
        // neutral, so that write restores the rest value, and afterwards the node is left alone.
        if (!std::exchange(slot.held, slot.wanted)) continue;
        Node* node = m_Nodes[i / kPropertyCount].Get();
        if (node) Write(*node, Property(i % kPropertyCount), slot.rest, slot.value);
    }
}

}  // namespace tamwick
