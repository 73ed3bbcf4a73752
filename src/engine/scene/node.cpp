/*
 * Keeps the node tree: who owns whom, sibling order, lookups by name, activity and teardown. A
 * node is owned by its parent's child list, or by the list of roots when it has no parent, and
 * moves between these lists through Detach. Activity is cached per node in m_ActiveInHierarchy,
 * which PropagateActive carries downwards before RefreshActive lets the components react.
 * Structural changes are reported to Scenes as they happen, while a parent's components hear of
 * them last.
 */
#include "engine/scene/node.h"

#include <fmt/format.h>

#include "engine/scene/scenes.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/timers.h"

// Hooks may change the tree at will, so each operation first finishes its own changes and collects whom to tell,
// and only then calls them. The collected pointers stay valid, because memory is freed at the end of the frame.
namespace tamwick {

Node::~Node() = default;

// Allocated once and never freed, so roots that remain at exit are not destroyed along with other
// statics.
std::vector<std::unique_ptr<Node>>& Node::Roots() {
    static auto& roots = *new std::vector<std::unique_ptr<Node>>;
    return roots;
}

Node& Node::Sprout(std::string name, Node* parent) {
    std::unique_ptr<Node> owned(new Node);
    Node& node = *owned;
    node.m_Name = std::move(name);
    node.m_Parent = parent;
    if (parent) {
        // A new node has m_ActiveSelf set, so its effective activity is simply that of the parent.
        node.m_Layer = parent->m_Layer;
        node.m_ActiveInHierarchy = parent->m_ActiveInHierarchy;
    }
    node.Siblings().push_back(std::move(owned));
    Scenes::NoteHierarchyChange(node);
    return node;
}

Ref<Node> Node::Create(std::string name, Ref<Node> parent) {
    Node& node = Sprout(std::move(name), parent.Get());
    if (parent) parent->NotifyChildrenChanged();
    return &node;
}

void Node::Destroy() {
    if (!std::exchange(m_Dying, true)) Scheduler::DestroyLater(Ref(this));
}

void Node::DestroyAfter(float seconds) { Timers::After(seconds, {this, &Node::Destroy}); }

// Destroy only marks and queues a child, which leaves the list unchanged during the loop.
void Node::DestroyChildren() {
    for (const auto& child : m_Children) child->Destroy();
}

// Tears down the whole subtree. For components A and B the order is OnDisable of A, OnDisable of
// B, then OnDestroy of A and of B, so no component is told of its destruction while another still
// runs. A further pass picks up what those hooks have added, and the loop ends once a pass finds
// nothing left to retire.
void Node::DestroyNow() {
    if (m_TearingDown) return;
    // Repeats in case a destruction hook has added something below.
    for (bool retiredAny = true; retiredAny;) {
        ForSubtree([](Node& node) {
            node.m_TearingDown = node.m_Dying = true;
            node.m_ActiveInHierarchy = false;
        });
        auto components = SubtreeComponents(Search::WithInactive);
        std::erase_if(components, [](Component* component) { return component->m_Retired; });
        for (Component* component : components) component->RefreshRunning();
        for (Component* component : components) component->Retire();
        retiredAny = !components.empty();
    }
    // References are cut only after the last hook, so hooks can still use them throughout the
    // subtree.
    ForSubtree([](Node& node) {
        node.CutLifeline();
        for (const auto& component : node.m_Components) component->CutLifeline();
    });
    // Read now, because Detach clears m_Parent.
    Node* const parent = m_Parent;
    Scheduler::FreeLater(Detach());
    if (parent) parent->NotifyChildrenChanged();
}

void DestroyAndForget(Ref<Node>& node) {
    if (node) node->Destroy();
    node = nullptr;
}

std::string Node::Path() const { return m_Parent ? m_Parent->Path() + "/" + m_Name : m_Name; }

void Node::SetLayer(int layer) {
    // Checked before the narrowing to uint8_t, which would turn 256 into 0.
    if (layer < 0 || layer > 31) throw Misuse(fmt::format("\"{}\" cannot be on layer {}", Path(), layer));
    if (std::exchange(m_Layer, static_cast<uint8_t>(layer)) != layer) Scenes::NoteHierarchyChange(*this);
}

void Node::SetLayerRecursively(int layer) {
    ForSubtree([layer](Node& node) { node.SetLayer(layer); });
}

// Switching on a node below an inactive parent changes only its own flag: the effective state
// stays false, so its components get no OnEnable until the parent is active too.
void Node::SetActive(bool active) {
    if (active == m_ActiveSelf) return;
    m_ActiveSelf = active;
    Scenes::NoteHierarchyChange(*this);
    RefreshActive();
    if (m_Parent) m_Parent->NotifyChildrenChanged();
}

void Node::RefreshActive() {
    std::vector<Component*> affected;
    PropagateActive(affected);
    // Each component judges the state at its own turn. If an earlier hook has switched the node
    // back, the later ones see no change and get no hook.
    for (Component* component : affected) component->RefreshRunning();
}

void Node::PropagateActive(std::vector<Component*>& affected) {
    const bool active = m_ActiveSelf && !m_TearingDown && (!m_Parent || m_Parent->m_ActiveInHierarchy);
    // Descendants depend on this node only through this flag, so an unchanged value ends the walk
    // here. A child that was already switched off keeps its subtree untouched when the parent goes
    // inactive.
    if (std::exchange(m_ActiveInHierarchy, active) == active) return;
    for (const auto& component : m_Components) {
        // Done here and not left to RefreshRunning, which sees no change in a disabled component
        // although its sequences may be running.
        if (!active) component->StopAllSequences();
        affected.push_back(component.get());
    }
    for (const auto& child : m_Children) child->PropagateActive(affected);
}

// Moves the node to the end of the new parent's children, or of the roots when there is none.
// Tree, pose and layout are settled before the first hook; then activity hooks run, then
// OnParentChanged, then the old and the new parent are told.
void Node::SetParent(Ref<Node> parent, Keep keep) {
    Node* const oldParent = m_Parent;
    if (parent == oldParent || m_TearingDown) return;
    if (parent && parent->IsWithin(*this)) throw Misuse(fmt::format("\"{}\" cannot go below itself", Path()));

    // These go through m_Parent, so they must be read before the node is detached.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    const Vec2 size = m_Rect ? m_Rect->Size() : Vec2(0);

    std::unique_ptr<Node> self = Detach();
    m_Parent = parent.Get();
    Siblings().push_back(std::move(self));
    Scenes::NoteHierarchyChange(*this);
    MarkPoseStale();
    // The layout is kept and the local position worked out anew from it, against the new parent's
    // rectangle.
    if (m_Rect) m_Rect->Refresh();
    if (keep == Keep::WorldPose) {
        if (m_Rect) m_Rect->SetSize(size);
        SetWorldPose(position, rotation, scale);
    }

    RefreshActive();
    for (Component* component : SubtreeComponents(Search::WithInactive)) {
        // Asked right before each call, since an earlier hook may have retired the component.
        if (component->HearsHooks()) component->RunHook(&Component::OnParentChanged, "OnParentChanged");
    }
    if (oldParent) oldParent->NotifyChildrenChanged();
    if (parent) parent->NotifyChildrenChanged();
}

// Hands ownership to the caller, who must store or free it. Until it is stored again, the node is
// in no list, not even among the roots. m_Parent is cleared last because Siblings picks the list
// by it.
std::unique_ptr<Node> Node::Detach() {
    auto& siblings = Siblings();
    const auto place = siblings.begin() + SiblingIndex();
    std::unique_ptr<Node> self = std::move(*place);
    siblings.erase(place);
    Scenes::NoteHierarchyChange(*this);
    m_Parent = nullptr;
    return self;
}

bool Node::IsWithin(const Node& ancestor) const {
    for (const Node* node = this; node; node = node->m_Parent) {
        if (node == &ancestor) return true;
    }
    return false;
}

Ref<Node> Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw Misuse(fmt::format("\"{}\" has no child {}", Path(), index));
    return m_Children[index].get();
}

Ref<Node> Node::Child(std::string_view path) const {
    if (Ref<Node> found = Find(path)) return found;
    throw Misuse(fmt::format("\"{}\" has no child \"{}\"", Path(), path));
}

// Takes one name off the path and searches on with the rest: "a/b" looks for "b" below each child
// called "a". If the first "a" has no "b", the next one is tried. Going ".." from a root finds
// nothing.
Ref<Node> Node::Find(std::string_view path) const {
    if (path.empty()) return const_cast<Node*>(this);
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);
    if (name == ".") return Find(rest);
    if (name == "..") return m_Parent ? m_Parent->Find(rest) : nullptr;
    for (const auto& child : m_Children) {
        if (child->m_Name != name) continue;
        if (Ref<Node> found = child->Find(rest)) return found;
    }
    return {};
}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over a direct child further along.
Ref<Node> Node::FindDeep(std::string_view name) const {
    for (const auto& child : m_Children) {
        if (child->m_Name == name) return child.get();
        if (Ref<Node> found = child->FindDeep(name)) return found;
    }
    return {};
}

std::vector<Ref<Node>> Node::Children() const {
    std::vector<Ref<Node>> children;
    children.reserve(m_Children.size());
    for (const auto& child : m_Children) children.emplace_back(child.get());
    return children;
}

int Node::SiblingIndex() const {
    // From the back, where the short-lived ones are.
    const auto& siblings = Siblings();
    for (int index = static_cast<int>(siblings.size()) - 1; index >= 0; --index) {
        if (siblings[index].get() == this) return index;
    }
    return -1;
}

void Node::SetSiblingIndex(int index) {
    const int from = SiblingIndex();
    if (from < 0) return;
    auto& siblings = Siblings();
    // The target counts places after the removal. In A, B, C, moving A to 2 leaves B, C and
    // inserts at the end, giving B, C, A. Clamping is what lets SetAsLastSibling pass INT32_MAX.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (to == from) return;
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    Scenes::NoteHierarchyChange(*this);
    if (m_Parent) m_Parent->NotifyChildrenChanged();
}

// Only stores the component and sets its node; no hook runs until the caller goes on to Create.
Component& Node::Attach(std::unique_ptr<Component> component) {
    if (!Alive()) throw Misuse(fmt::format("\"{}\" is destroyed and takes no component", Path()));
    component->m_Node = this;
    return *m_Components.emplace_back(std::move(component));
}

std::vector<Component*> Node::SubtreeComponents(Search search) const {
    std::vector<Component*> components;
    Visit(search, [&](const Node& node) {
        for (const auto& component : node.m_Components) components.push_back(component.get());
    });
    return components;
}

void Node::Notify(void (Component::*hook)(), const char* name) {
    // By index with the size read anew, because a hook may add or remove components and so
    // invalidate iterators.
    for (size_t i = 0; i < m_Components.size(); ++i) {
        if (m_Components[i]->HearsHooks()) m_Components[i]->RunHook(hook, name);
    }
}

void Node::NotifyChildrenChanged() { Notify(&Component::OnChildrenChanged, "OnChildrenChanged"); }
void Node::NotifyRectChanged() { Notify(&Component::OnRectChanged, "OnRectChanged"); }

}  // namespace tamwick
