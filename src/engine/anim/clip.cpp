/*
 * Reads clip sets from XML and samples their channels. ClipSet::Find passes a resource's text to
 * Parse, where a ClipReader fills a new set: the included set first, then each clip with its
 * channels. The reading functions report bad input by throwing BadClip, which Parse turns into a
 * log line and a null set, so a half-read set never gets out. Channel::Sample later relies on what
 * the reader has checked: a length above 0, and keys that are present and in order of time.
 */
#include "engine/anim/clip.h"

#include <pugixml.hpp>

#include "engine/base/log.h"
#include "engine/gfx/resource_cache.h"
#include "engine/scene/settings.h"

namespace tamwick {
namespace {

using Property = Channel::Property;
using Shape = Channel::Shape;

// In the order of Channel::Property and Channel::Ease.
constexpr std::array<std::string_view, 5> kProperties{"pos", "rot", "scale", "alpha", "shown"};
// The position in this array is cast to the enum, so both have to change together.
constexpr std::array<std::string_view, 3> kEases{"smooth", "linear", "step"};

struct BadClip : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::optional<int> IndexOf(const auto& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? std::nullopt : std::optional(int(found - names.begin()));
}

template <class T>
T Read(std::string_view text, T value = {}) {
    if (!ParseSetting(text, value)) throw BadClip(fmt::format("cannot read \"{}\"", text));
    return value;
}

template <class T>
T ReadOr(pugi::xml_node element, const char* name, T fallback) {
    const pugi::xml_attribute attribute = element.attribute(name);
    return attribute ? Read<T>(attribute.value()) : fallback;
}

// A misspelt attribute thus fails the whole set rather than being passed over.
void RefuseOthers(pugi::xml_node element, std::initializer_list<std::string_view> known, bool takesProperties) {
    for (const pugi::xml_attribute attribute : element.attributes()) {
        if (IndexOf(known, attribute.name()) || (takesProperties && IndexOf(kProperties, attribute.name()))) continue;
        throw BadClip(fmt::format("<{}> has no attribute \"{}\"", element.name(), attribute.name()));
    }
}

// A key's value as a change from rest. A lone number turns about z, as flat figures do.
Vec3 ReadValue(std::string_view text, Property property, bool isKey) {
    const size_t parts = SplitSetting(text, " ,").size();
    if (property == Property::Rotation && parts == 1) return {0, 0, Read<float>(text)};
    // Scale, alpha and shown rest at 1, which the comparison takes from the order of the enum. A
    // scale key of "1.2 1 1" becomes 0.2, 0, 0. The amount of a swing, bounce or spin is a change
    // already, so nothing is taken off it.
    const Vec3 rest(isKey && property >= Property::Scale ? 1 : 0);
    return Read<Vec3>(text, rest) - rest;
}

// "0: 1; 0.4: 2", or without the times for keys spread evenly over the clip.
std::vector<Channel::Key> ReadKeys(std::string_view text, Property property, float length) {
    const std::vector<std::string_view> entries = SplitSetting(text, ";");
    std::vector<Channel::Key> keys;
    for (const std::string_view entry : entries) {
        const std::vector<std::string_view> halves = SplitSetting(entry, ":");
        if (halves.empty() || halves.size() > 2) throw BadClip(fmt::format("cannot read the key \"{}\"", entry));
        // Three keys on a clip of 2 seconds fall at 0, 1 and 2. The divisor is at least 1, so a
        // lone key lands at 0.
        const float evenly = length * float(keys.size()) / float(std::max<size_t>(entries.size() - 1, 1));
        const float time = halves.size() == 2 ? Read<float>(halves[0]) : evenly;
        // Equal times are allowed and make a sudden jump, as SampleKeys goes on from the later of
        // the two.
        if (!keys.empty() && time < keys.back().time) throw BadClip(fmt::format("keys out of order: \"{}\"", text));
        keys.push_back({time, ReadValue(halves.back(), property, true)});
    }
    if (keys.empty()) throw BadClip("a channel has no keys");
    return keys;
}

Shape ShapeOf(std::string_view element) {
    if (element == "Keys" || element == "Hold") return Shape::Keys;
    if (element == "Swing") return Shape::Swing;
    if (element == "Bounce") return Shape::Bounce;
    if (element == "Spin") return Shape::Spin;
    throw BadClip(fmt::format("<{}> is no kind of channel", element));
}

class ClipReader {
public:
    explicit ClipReader(ClipSet& set) : m_Set(set) {}

    void ReadSet(pugi::xml_node root) {
        if (const pugi::xml_attribute include = root.attribute("include")) {
            const ClipSetPtr base = ClipSet::Find(include.value());
            if (!base) throw BadClip(fmt::format("cannot include \"{}\"", include.value()));
            // A copy, so the included set stays as it was for its other users. Its nodes come
            // along, which keeps the node indices in its channels valid.
            m_Set = *base;
        }
        for (const pugi::xml_node element : root.children()) {
            if (std::string_view(element.name()) != "Clip") throw BadClip("<Clips> may hold only <Clip>");
            Clip clip = ReadClip(element);
            // Done after ReadClip, so a clip may be `like` the one of the same name that it
            // replaces.
            std::erase_if(m_Set.clips, [&clip](const Clip& old) { return old.name == clip.name; });
            m_Set.clips.push_back(std::move(clip));
        }
        // Checked once all clips are read, so `next` may name a clip further down, whereas `like`
        // needs one that is already in the set.
        for (const Clip& clip : m_Set.clips) {
            if (!clip.next.empty()) Named(clip.next);
        }
    }

private:
    const Clip& Named(std::string_view name) const {
        if (const Clip* clip = m_Set.FindClip(name)) return *clip;
        throw BadClip(fmt::format("there is no clip \"{}\"", name));
    }

    Clip ReadClip(pugi::xml_node element) {
        RefuseOthers(element, {"name", "like", "length", "loop", "mix", "next", "parameter", "overlay"}, false);
        const pugi::xml_attribute like = element.attribute("like");
        Clip clip = like ? Named(like.value()) : Clip{};
        const float length = ReadOr(element, "length", clip.length);
        // Written this way round so that a NaN is refused too.
        if (!(length > 0)) throw BadClip("a clip's length must be above 0");
        for (Channel& channel : clip.channels) {
            // Inherited keys keep their share of the clip: from a length of 1 to 2, a key at 0.4
            // moves to 0.8. This needs the old length, so it comes before the assignment below.
            for (Channel::Key& key : channel.keys) key.time *= length / clip.length;
        }
        clip.length = length;
        // Unlike the settings below, the name is not inherited through `like`.
        clip.name = element.attribute("name").value();
        clip.next = ReadOr(element, "next", clip.next);
        clip.parameter = ReadOr(element, "parameter", clip.parameter);
        // A clip with a follower has to end, so `next` overrules `loop`, inherited or not.
        clip.loop = ReadOr(element, "loop", clip.loop) && clip.next.empty();
        clip.overlay = ReadOr(element, "overlay", clip.overlay);
        clip.mix = ReadOr(element, "mix", clip.mix);

        const size_t inherited = clip.channels.size();
        for (const pugi::xml_node child : element.children()) ReadChannels(child, clip);
        DropReplaced(clip.channels, inherited);
        return clip;
    }

    // The clip's own channels stand from `inherited` on. One of them removes every inherited
    // channel for the same node and property, while two own channels for the same pair both stay.
    static void DropReplaced(std::vector<Channel>& channels, size_t inherited) {
        const auto own = channels.begin() + inherited;
        const auto isReplaced = [&](const Channel& old) {
            return std::any_of(own, channels.end(), [&old](const Channel& channel) {
                return channel.node == old.node && channel.property == old.property;
            });
        };
        channels.erase(std::remove_if(channels.begin(), own, isReplaced), own);
    }

    void ReadChannels(pugi::xml_node element, Clip& clip) {
        // One element can set several properties. Each gives a channel of its own, copied from
        // this one, with the keys or the amount overwritten each time.
        Channel channel{.shape = ShapeOf(element.name())};
        RefuseOthers(element, {"node", "cycles", "phase", "ease"}, true);
        channel.node = NodeIndex(element.attribute("node").value());
        channel.cycles = ReadOr(element, "cycles", 1.0f);
        channel.phase = ReadOr(element, "phase", 0.0f);
        const std::optional<int> ease = IndexOf(kEases, element.attribute("ease").as_string("smooth"));
        if (!ease) throw BadClip("an ease is smooth, linear or step");

        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::optional<int> property = IndexOf(kProperties, attribute.name());
            if (!property) continue;
            channel.property = Property(*property);
            // Shown is either on or off, so its keys step whatever ease the element names.
            channel.ease = channel.property == Property::Shown ? Channel::Ease::Step : Channel::Ease(*ease);
            if (channel.shape == Shape::Keys) {
                channel.keys = ReadKeys(attribute.value(), channel.property, clip.length);
            } else {
                channel.amount = ReadValue(attribute.value(), channel.property, false);
            }
            clip.channels.push_back(channel);
        }
    }

    // The same path gets the same index throughout a set; DropReplaced compares nodes by that
    // index.
    int NodeIndex(std::string_view path) {
        if (const std::optional<int> known = IndexOf(m_Set.nodes, path)) return *known;
        m_Set.nodes.emplace_back(path);
        return int(m_Set.nodes.size()) - 1;
    }

    ClipSet& m_Set;
};

// Before the first key its value holds, and after the last key the last one does. The keys must
// not be empty.
Vec3 SampleKeys(const std::vector<Channel::Key>& keys, Channel::Ease ease, float time) {
    const auto after =
        std::partition_point(keys.begin(), keys.end(), [time](const Channel::Key& key) { return key.time <= time; });
    if (after == keys.begin()) return after->value;
    const auto before = after - 1;
    if (after == keys.end() || ease == Channel::Ease::Step) return before->value;
    // The divisor is above 0, since `after` lies later than `time` and `before` does not. With
    // keys at 0 and 0.4, a time of 0.1 gives 0.25, which smooth easing turns into about 0.16.
    const float along = (time - before->time) / (after->time - before->time);
    return Math::Lerp(before->value, after->value,
                      ease == Channel::Ease::Smooth ? glm::smoothstep(0.0f, 1.0f, along) : along);
}

}  // namespace

Vec3 Channel::Sample(float time, float length) const {
    const float turns = time / length * cycles + phase;
    switch (shape) {
        case Shape::Swing: return amount * std::sin(turns * 2 * Math::Pi);
        case Shape::Bounce: return amount * std::abs(std::sin(turns * Math::Pi));
        case Shape::Spin: {
            // Other properties climb from 0 towards the amount and jump back with each turn.
            if (property != Property::Rotation) return amount * (turns - std::floor(turns));
            // Kept within half a turn, so that blending out takes the short way back.
            const Vec3 angles = amount * turns;
            // An amount of 360 at 0.75 turns is 270 degrees, given as -90.
            return angles - 360.0f * glm::round(angles / 360.0f);
        }
        case Shape::Keys: break;
    }
    // Unshifted keys use the time as it is, so a clip that has ended shows its last key; wrapping
    // would take its full length back to 0. With 2 cycles over 1 second, a time of 0.75 is 1.5
    // turns and samples at 0.5.
    const bool shifted = cycles != 1 || phase != 0;
    return SampleKeys(keys, ease, shifted ? (turns - std::floor(turns)) * length : time);
}

ClipSetPtr ClipSet::Find(std::string_view name) {
    static ResourceCache<ClipSetPtr> cache("clips");
    return cache.Find(name, [name](ByteView bytes) { return Parse(AsText(bytes), name); });
}

ClipSetPtr ClipSet::Parse(std::string_view xml, std::string_view source) {
    try {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
        if (!parsed) throw BadClip(parsed.description());
        auto set = std::make_shared<ClipSet>();
        ClipReader(*set).ReadSet(document.document_element());
        return set;
    } catch (const BadClip& error) {
        Log::Error("Clips {}: {}", source, error.what());
        return nullptr;
    }
}

const Clip* ClipSet::FindClip(std::string_view name) const {
    // The pointer leads into the vector, so it holds only while the set lives and its clips are
    // not changed.
    const auto found = std::find_if(clips.begin(), clips.end(), [name](const Clip& clip) { return clip.name == name; });
    return found == clips.end() ? nullptr : &*found;
}

bool ParseSetting(std::string_view text, ClipSetPtr& clips) {
    clips = text.empty() ? nullptr : ClipSet::Find(text);
    // Empty text is a valid way to ask for no clips; a name that yields no set is a failure.
    return clips || text.empty();
}

}  // namespace tamwick
