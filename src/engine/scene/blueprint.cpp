/*
 * Turns a template's XML into a tree of Blueprint values, without calling any component factory.
 * Parse loads the document and gives its root to a NodeReader; each nested Node gets a reader of
 * its own, and other elements are matched by name with the registered factories, so registration
 * must come before parsing. A bad setting or an unknown component is logged and left out, and the
 * rest is still read.
 */
#include "engine/scene/blueprint.h"

#include <map>
#include <pugixml.hpp>

#include "engine/base/log.h"

namespace tamwick {
namespace {

// Made on first use, so that a static initialiser in another file can register whatever the order.
// The transparent std::less<> lets a string_view be looked up without building a string.
std::map<std::string, ComponentFactory, std::less<>>& Factories() {
    static std::map<std::string, ComponentFactory, std::less<>> factories;
    return factories;
}

// "minX minY maxX maxY", "x y", or words: "top-left", "bottom", "top-stretch" (along the top), "stretch" (all over),
// "stretch-x", "stretch-y".
struct Anchors {
    Vec2 min{0.5f}, max{0.5f};
};

bool ParseAnchorWords(std::string_view text, Anchors& anchors) {
    // An axis in `pinned` was placed by a word and will not stretch; `only` marks the axis that
    // "stretch" is limited to.
    glm::bvec2 pinned(false);
    glm::bvec2 only(false);
    bool stretch = false;
    const auto pin = [&](int axis, float at) {
        anchors.min[axis] = anchors.max[axis] = at;
        pinned[axis] = true;
    };
    for (const std::string_view word : SplitSetting(text, "- ")) {
        if (word == "left" || word == "right") {
            pin(0, word == "right");
        } else if (word == "bottom" || word == "top") {
            pin(1, word == "top");
        } else if (word == "center" || word == "middle") {
            // Anchors starts out in the middle, so the axis only has to be kept from stretching.
            pinned[word == "middle"] = true;
        } else if (word == "x" || word == "y") {
            only[word == "y"] = true;
        } else if (word == "stretch") {
            stretch = true;
        } else {
            return false;
        }
    }
    for (int axis = 0; axis < 2; ++axis) {
        // "top-stretch" pins y at 1 and stretches x from 0 to 1; "stretch-x" stretches x and
        // leaves y at 0.5.
        if (!stretch || pinned[axis] || only[1 - axis]) continue;
        anchors.min[axis] = 0;
        anchors.max[axis] = 1;
    }
    return true;
}

bool ParseSetting(std::string_view text, Anchors& anchors) {
    std::vector<float> numbers;
    if (!tamwick::ParseSetting(text, numbers)) return ParseAnchorWords(text, anchors);
    if (numbers.size() != 2 && numbers.size() != 4) return false;
    // Two numbers serve as both corners, which makes a point: "0 1" gives (0, 1) for min and max
    // alike.
    anchors = {{numbers[0], numbers[1]}, {numbers[numbers.size() - 2], numbers.back()}};
    return true;
}

class NodeReader {
public:
    NodeReader(std::string_view templatePath, pugi::xml_node element) : m_Template(templatePath), m_Element(element) {}

    Blueprint Read() {
        Blueprint node;
        node.name = Value<std::string>("name").value_or("");
        node.tag = Value<std::string>("tag").value_or("");
        node.layer = Value<int>("layer");
        node.active = Value<bool>("active").value_or(true);
        node.position = Value("pos", Vec3(0)).value_or(Vec3(0));
        node.rotation = Math::Euler(Value("rot", Vec3(0)).value_or(Vec3(0)));
        node.scale = Value("scale", Vec3(1)).value_or(Vec3(1));
        node.rect = ReadRect(node.position);
        for (const pugi::xml_attribute attribute : m_Element.attributes()) {
            // Value notes each name it is asked for, so this check must follow every read,
            // ReadRect's included, or good settings would be reported.
            if (std::ranges::count(m_Known, attribute.name()) == 0) Complain("has no setting", attribute.name());
        }
        for (const pugi::xml_node child : m_Element.children()) {
            if (child.type() == pugi::node_element) ReadChild(child, node);
        }
        return node;
    }

private:
    template <class T>
    std::optional<T> Value(const char* name, T value = {}) {
        m_Known.emplace_back(name);
        const pugi::xml_attribute attribute = m_Element.attribute(name);
        if (!attribute) return std::nullopt;
        using tamwick::ParseSetting;
        // The overload for Anchors is found through its argument's namespace, since the using line
        // hides it from ordinary lookup.
        if (ParseSetting(std::string_view(attribute.value()), value)) return value;
        Complain("cannot use", fmt::format("{}=\"{}\"", name, attribute.value()));
        return std::nullopt;
    }

    std::optional<RectTransform::Layout> ReadRect(Vec2 position) {
        const auto size = Value<Vec2>("size");
        const auto anchors = Value<Anchors>("anchor");
        const auto pivot = Value<Anchors>("pivot");
        const auto margins = Value<Vec4>("margins");
        if (!size && !anchors && !pivot && !margins) return std::nullopt;

        RectTransform::Layout layout;
        if (anchors) {
            layout.anchorMin = anchors->min;
            layout.anchorMax = anchors->max;
        }
        if (pivot) layout.pivot = pivot->min;
        layout.position = position;
        // Margins run left, top, right, bottom, while y grows upwards, so the low corner takes the
        // first and the last.
        const Vec2 low = margins ? Vec2(margins->x, margins->w) : Vec2(0);
        const Vec2 high = margins ? Vec2(margins->z, margins->y) : Vec2(0);
        for (int axis = 0; axis < 2; ++axis) {
            const bool stretched = layout.anchorMin[axis] != layout.anchorMax[axis];
            // On a stretched axis margins win over size; on any other axis they are ignored.
            if (stretched && (margins || !size)) {
                // With margins "10 20 30 40", both axes stretched and a pivot of 0.5, x gets a
                // sizeDelta of -40 and moves by 10 - 20 = -10, and y gets -60 and moves by 40 - 30
                // = 10.
                layout.sizeDelta[axis] = -low[axis] - high[axis];
                layout.position[axis] += low[axis] + layout.sizeDelta[axis] * layout.pivot[axis];
            } else if (size) {
                layout.sizeDelta[axis] = (*size)[axis];
            }
        }
        return layout;
    }

    void ReadChild(pugi::xml_node child, Blueprint& node) const {
        const std::string_view className = child.name();
        if (className == "Node") return node.children.push_back(NodeReader(m_Template, child).Read());

        const auto factory = Factories().find(className);
        if (factory == Factories().end()) return Complain("names an unknown component,", className);
        Blueprint::Part& part = node.components.emplace_back(std::string(className), factory->second);
        for (const pugi::xml_attribute attribute : child.attributes()) {
            part.attributes.push_back({attribute.name(), attribute.value()});
        }
    }

    void Complain(std::string_view fault, std::string_view subject) const {
        Log::Error("Template {}: node \"{}\" {} {}", m_Template, m_Element.attribute("name").value(), fault, subject);
    }

    std::string_view m_Template;
    pugi::xml_node m_Element;
    std::vector<std::string_view> m_Known;
};

}  // namespace

bool RegisterComponent(std::string_view name, ComponentFactory factory) {
    // The first factory under a name stays; a second one gets false and changes nothing.
    return Factories().emplace(name, factory).second;
}

bool IsRegisteredComponent(std::string_view name) { return Factories().contains(name); }

std::optional<Blueprint> Blueprint::Parse(std::string_view path, std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result || !document.child("Node")) {
        Log::Error("Template {} cannot be read: {}", path, result ? "its root is no Node" : result.description());
        return std::nullopt;
    }
    Blueprint root = NodeReader(path, document.child("Node")).Read();
    // For "ui/menu.xml" the name is "menu.xml". Without a slash, npos + 1 wraps to 0 and the whole
    // path serves.
    if (root.name.empty()) root.name = path.substr(path.rfind('/') + 1);
    return root;
}

}  // namespace tamwick
