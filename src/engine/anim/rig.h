#pragma once

#include "engine/anim/clip.h"
#include "engine/core/ref.h"

namespace tamwick {

class Node;

// The nodes that a set of clips moves. A pose is mixed track by track and then applied. A property's rest value is
// whatever it had when a clip first took hold of it, and it gets that back when the last one lets go.
class Rig {
public:
    Rig(Node& root, const ClipSet& clips);

    // How far from the root, in its own units, the clips can take a node.
    float Reach() const { return m_Reach; }

    void BeginPose();
    void BeginTrack();
    // Blends a clip over the track so far. What it does not move, or all without a clip, tends to the tracks below.
    void Mix(const Clip* clip, float time, float weight);
    void Apply();

private:
    static constexpr int kPropertyCount = int(Channel::Property::Shown) + 1;

    // One property of one node.
    struct Slot {
        bool held = false;
        bool wanted = false;
        bool inClip = false;
        Vec4 rest{0};
        Vec3 below{0};
        Vec3 value{0};
        Vec3 target{0};
    };

    Slot& Claim(const Channel& channel);

    std::vector<Ref<Node>> m_Nodes;
    std::vector<Slot> m_Slots;
    float m_Reach = 0;
};

}  // namespace tamwick
