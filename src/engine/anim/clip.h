#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace tamwick {

// One property of one node over time, as a change from the node's rest pose. docs/rendering.md has the XML.
struct Channel {
    enum class Property { Position, Rotation, Scale, Alpha, Shown };
    enum class Shape { Keys, Swing, Bounce, Spin };
    enum class Ease { Smooth, Linear, Step };
    struct Key {
        float time;
        Vec3 value;
    };

    int node = 0;  // an index into `ClipSet::nodes`
    Property property = Property::Position;
    Shape shape = Shape::Keys;
    Ease ease = Ease::Smooth;
    std::vector<Key> keys;
    Vec3 amount{0};
    float cycles = 1;
    float phase = 0;

    // Zero is the rest pose for every property: a factor (scale, alpha, shown) is given less one.
    Vec3 Sample(float time, float length) const;
};

struct Clip {
    std::string name;
    float length = 1;
    bool loop = true;
    bool overlay = false;   // an animator plays it once, on top of its current clip: a blink
    float mix = 0.15f;      // seconds that an animator takes to blend into it
    std::string next;       // what an animator plays once this clip, which then does not loop, has ended
    std::string parameter;  // an animator's float that takes the place of time, from 0 to 1
    std::vector<Channel> channels;
};

class ClipSet;
using ClipSetPtr = std::shared_ptr<const ClipSet>;

// The clips of one figure or machine.
class ClipSet {
public:
    // The resource of kind "clips" with this name, which is XML text; null when there is none.
    static ClipSetPtr Find(std::string_view name);
    // Logs what is wrong, naming `source`, and gives null. An `include` is looked up with `Find`.
    static ClipSetPtr Parse(std::string_view xml, std::string_view source);

    const Clip* FindClip(std::string_view name) const;

    std::vector<std::string> nodes;  // each a path, or the name of a node anywhere below; empty is the node itself
    std::vector<Clip> clips;
};

// For `s("clips", m_Clips)`: the text is the resource's name.
bool ParseSetting(std::string_view text, ClipSetPtr& clips);

}  // namespace tamwick
