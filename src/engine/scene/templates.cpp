/*
 * Builds live subtrees of nodes, either from a parsed Blueprint or from nodes that already exist.
 * A template path leads through a process-wide cache, which parses the resource when it is first
 * asked for, to a NodeBuilder that serves one build and is then dropped. Cloning goes round the
 * cache and reads the current state of the original nodes. Both routes place nodes, attach
 * components and run the closing hooks with the same code, and differ in where the settings come
 * from.
 */
#include "engine/scene/templates.h"

#include <unordered_map>

#include "engine/assets/resources.h"
#include "engine/base/log.h"
#include "engine/scene/blueprint.h"

namespace tamwick {

// Grows a subtree in three steps: all nodes and components, then all settings, then the hooks. So a setting can
// refer to anything in the subtree, and no hook sees it half made.
class NodeBuilder {
public:
    static Ref<Node> Instantiate(const Blueprint& blueprint, Node* parent, std::optional<Vec3> position,
                                 std::optional<Quat> rotation) {
        NodeBuilder builder;
        Node& root = builder.Grow(blueprint, parent);
        // Place has already given the root its local pose from the blueprint, so a position
        // without a rotation leaves the blueprint's rotation as it was.
        if (position) root.SetPosition(*position);
        if (rotation) root.SetRotation(*rotation);
        for (const auto& [component, part] : builder.m_FromTemplate) ReadSettings(*component, *part, root);
        return Finish(root);
    }

    static Ref<Node> Clone(const Node& original, Node* parent) {
        NodeBuilder builder;
        Node& root = builder.Copy(original, parent);
        for (const auto& [from, to] : builder.m_Copies) builder.CopySettings(*from, *to, root);
        return Finish(root);
    }

private:
    static Node& Place(const Blueprint& blueprint, Node* parent) {
        Node& node = Node::Sprout(blueprint.name, parent);
        node.m_Tag = blueprint.tag;
        if (blueprint.layer) node.SetLayer(*blueprint.layer);
        node.m_ActiveSelf = blueprint.active;
        // Combined rather than assigned: an active blueprint cannot switch on a node that Sprout
        // left inactive in the hierarchy.
        node.m_ActiveInHierarchy &= blueprint.active;
        node.m_LocalPosition = blueprint.position;
        node.m_LocalRotation = blueprint.rotation;
        node.m_LocalScale = blueprint.scale;
        if (blueprint.rect) node.Rect().SetLayout(*blueprint.rect);
        return node;
    }

    static Component& Make(ComponentFactory factory, Node& node) {
        Component& component = node.Attach(factory());
        // Copy needs the factory to make a component of the same type later, and passes over
        // components that have none.
        component.m_Factory = factory;
        return component;
    }

    // Goes depth first and records each component with its part. The recorded pointers lead into
    // the blueprint, which must therefore stay unchanged until the settings are read.
    Node& Grow(const Blueprint& blueprint, Node* parent) {
        Node& node = Place(blueprint, parent);
        for (const Blueprint::Part& part : blueprint.components) {
            m_FromTemplate.emplace_back(&Make(part.factory, node), &part);
        }
        for (const Blueprint& child : blueprint.children) Grow(child, &node);
        return node;
    }

    Node& Copy(const Node& original, Node* parent) {
        // Counted first, in case the copy goes below the original.
        const int childCount = original.ChildCount();
        Node& node = Place({.name = original.m_Name,
                            .tag = original.m_Tag,
                            .layer = original.m_Layer,
                            .active = original.m_ActiveSelf,
                            .position = original.m_LocalPosition,
                            .rotation = original.m_LocalRotation,
                            .scale = original.m_LocalScale},
                           parent);
        // The blueprint made above carries no rect, so the layout is copied separately, and only
        // for an original that has one.
        if (original.m_Rect) node.Rect().SetLayout(original.m_Rect->GetLayout());
        if (!m_CopyRoot) m_CopyRoot = &node;
        m_Counterparts.emplace_back(&original, &node);
        for (const auto& component : original.m_Components) {
            // A skipped component gets no entry in m_Counterparts either.
            if (component->m_Dying || !component->m_Factory) continue;
            Component& copy = Make(component->m_Factory, node);
            m_Copies.emplace_back(component.get(), &copy);
            m_Counterparts.emplace_back(component.get(), &copy);
        }
        for (int i = 0; i < childCount; ++i) {
            const Node& child = *original.m_Children[i];
            // Matters when the copy goes below a descendant. Cloning A under its child B first
            // puts the new A under B, so by the time B is copied, its children include the new A.
            // Without the test against m_CopyRoot the copy would go on copying itself without end.
            if (!child.m_Dying && &child != m_CopyRoot) Copy(child, &node);
        }
        return node;
    }

    static void ReadSettings(Component& component, const Blueprint::Part& part, Node& root) {
        Settings settings(Settings::Mode::Read, component.node(), root);
        settings.m_Attributes = &part.attributes;
        settings.m_Taken.resize(part.attributes.size());
        settings("enabled", component.m_Enabled);
        component.Describe(settings);
        // An attribute whose flag is still unset after Describe matched no setting, which usually
        // means a misspelt name; it is logged and the build goes on.
        for (size_t i = 0; i < part.attributes.size(); ++i) {
            if (!settings.m_Taken[i])
                Log::Error("{} has no setting {}", component.Description(), part.attributes[i].name);
        }
    }

    // One Settings object passes through both components: Describe on the original fills it, then
    // Describe on the copy empties it into the new fields. All nodes must have been copied before
    // this, or m_Counterparts would lack some of the pairs.
    void CopySettings(Component& from, Component& to, Node& root) const {
        Settings settings(Settings::Mode::Store, to.node(), root);
        from.Describe(settings);
        settings.m_Mode = Settings::Mode::Restore;
        settings.m_Counterparts = &m_Counterparts;
        to.Describe(settings);
        to.m_Enabled = from.m_Enabled;
    }

    static Ref<Node> Finish(Node& root) {
        // Fetched before the hooks, so that the parent notified is the one the subtree was built
        // under, even if a hook moves the root.
        const Ref<Node> parent = root.Parent();
        for (Component* component : root.SubtreeComponents(Search::WithInactive)) component->Create();
        if (parent) parent->NotifyChildrenChanged();
        return &root;
    }

    std::vector<std::pair<Component*, const Blueprint::Part*>> m_FromTemplate;
    std::vector<std::pair<Component*, Component*>> m_Copies;
    std::vector<std::pair<const Object*, Object*>> m_Counterparts;
    const Node* m_CopyRoot = nullptr;
};

Ref<Node> Node::Clone(Ref<Node> parent) const { return NodeBuilder::Clone(*this, parent.Get()); }

namespace Templates {
namespace {

// Keys are lower-case paths. An empty optional records a template whose XML could not be used.
std::unordered_map<std::string, std::optional<Blueprint>>& Parsed() {
    static std::unordered_map<std::string, std::optional<Blueprint>> parsed;
    return parsed;
}

// A path without a resource is not remembered and is searched for again next time, while a failed
// parse is remembered and not repeated. The pointer survives later insertions, since the map does
// not move its elements, but not a Define of the same path.
const Blueprint* Lookup(std::string_view path) {
    std::string key = AsciiLower(path);
    auto entry = Parsed().find(key);
    if (entry == Parsed().end()) {
        const auto xml = Resources::Find("template", path);
        if (!xml) return nullptr;
        entry = Parsed().emplace(std::move(key), Blueprint::Parse(path, AsText(*xml))).first;
    }
    return entry->second ? &*entry->second : nullptr;
}

Ref<Node> Build(std::string_view path, const Ref<Node>& parent, std::optional<Vec3> position = {},
                std::optional<Quat> rotation = {}) {
    if (const Blueprint* blueprint = Lookup(path)) {
        return NodeBuilder::Instantiate(*blueprint, parent.Get(), position, rotation);
    }
    Log::Error("Missing template \"{}\"", path);
    return {};
}

}  // namespace

// Also parses the template, so a following Instantiate finds it in the cache. False for one that
// failed to parse.
bool Exists(std::string_view path) { return Lookup(path) != nullptr; }

Ref<Node> Instantiate(std::string_view path, Ref<Node> parent) { return Build(path, parent); }
Ref<Node> Instantiate(std::string_view path, Vec3 position, Ref<Node> parent) { return Build(path, parent, position); }

Ref<Node> Instantiate(std::string_view path, Vec3 position, Quat rotation, Ref<Node> parent) {
    return Build(path, parent, position, rotation);
}

// Since Lookup tries the cache first, a template defined here hides a resource of the same path.
void Define(std::string_view path, std::string_view xml) { Parsed()[AsciiLower(path)] = Blueprint::Parse(path, xml); }

}  // namespace Templates
}  // namespace tamwick
