#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace tamwick {

// What stays the same when a node changes parent.
enum class Keep { LocalPose, WorldPose };
enum class Search { ActiveOnly, WithInactive };

// A thing in the scene: a name, a pose, children and components. The scene owns it; hold it by Ref<Node>.
class Node final : public Object {
public:
    // A new node takes its parent's layer.
    static Ref<Node> Create(std::string name = "Node", Ref<Node> parent = {});
    // A copy of this subtree with its components' settings; references within it point into the copy.
    Ref<Node> Clone(Ref<Node> parent = {}) const;
    ~Node() override;

    // Until the end of the frame the node stays alive and still counts as a child. Twice is harmless.
    void Destroy();
    void DestroyAfter(float seconds);
    // References die at once; the memory lasts to the end of the frame.
    void DestroyNow();
    void DestroyChildren();
    bool Dying() const { return m_Dying; }
    // For a root: survives scene loads with all below it.
    void KeepAcrossScenes() { m_KeptAcrossScenes = true; }
    bool KeptAcrossScenes() const { return m_KeptAcrossScenes; }

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    // "Root/Child/This".
    std::string Path() const;
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    // Hierarchy
    Ref<Node> Parent() const { return m_Parent; }
    void SetParent(Ref<Node> parent, Keep keep = Keep::LocalPose);
    // Also true of the node itself.
    bool IsWithin(const Node& ancestor) const;
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    // Throws when out of range.
    Ref<Node> Child(int index) const;
    // A descendant by "a/b" path, or none. ".." is the parent; an empty path or "." is the node itself.
    Ref<Node> Find(std::string_view path) const;
    // Like Find, but a missing node throws, naming the path.
    Ref<Node> Child(std::string_view path) const;
    // The first node of that name at any depth below, or none.
    Ref<Node> FindDeep(std::string_view name) const;
    // A snapshot, safe to walk while the tree changes.
    std::vector<Ref<Node>> Children() const;
    // The live list, for hot loops that change nothing.
    const std::vector<std::unique_ptr<Node>>& ChildList() const { return m_Children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    // Pose
    Vec3 LocalPosition() const { return m_LocalPosition; }
    Quat LocalRotation() const { return m_LocalRotation; }
    Vec3 LocalEuler() const { return Math::ToEuler(m_LocalRotation); }
    Vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(Math::Euler(degrees)); }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const;
    Vec3 Euler() const { return Math::ToEuler(Rotation()); }
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 degrees) { SetRotation(Math::Euler(degrees)); }

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    // Points +z at a world position; does nothing when standing on it.
    void LookAt(Vec3 target, Vec3 up = {0, 1, 0});
    // Turns about the node's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(m_LocalRotation * Math::Euler(degrees)); }
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    const Mat4& LocalToWorld() const {
        if (m_PoseStale) RefreshWorldPose();
        return m_LocalToWorld;
    }
    Vec3 TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
    // An axis of zero scale maps to 0.
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Differs from its earlier values whenever the world pose may have changed since.
    uint32_t PoseVersion() const {
        if (m_PoseStale) RefreshWorldPose();
        return m_PoseVersion;
    }

    // The layout rectangle; a node that has none gets one, 100 square, where it stands.
    RectTransform& Rect();
    bool HasRect() const { return m_Rect != nullptr; }
    const RectTransform* RectOrNull() const { return m_Rect.get(); }

    // Components. Lookups are by class, base class or interface, in the order added, and skip dying components.
    template <class T, class... Args>
    Ref<T> Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        Ref<T> result = component.get();
        if constexpr (std::is_default_constructible_v<T>) component->Component::m_Factory = &MakeComponent<T>;
        Attach(std::move(component)).Create();
        return result;
    }
    // The raw form of Get, for hot loops and for interfaces, which a Ref cannot hold.
    template <class T>
    T* Peek() const {
        for (const auto& component : m_Components) {
            if (T* match = Match<T>(*component)) return match;
        }
        return nullptr;
    }
    template <class T>
    Ref<T> Get() const {
        return Peek<T>();
    }
    template <class T>
    Ref<T> GetOrAdd() {
        if (T* existing = Peek<T>()) return existing;
        return Add<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        std::vector<Ref<T>> found;
        Collect(found);
        return found;
    }
    // On this node or below it, depth first. This node is searched even when inactive.
    template <class T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly) const {
        if (T* own = Peek<T>()) return own;
        for (const auto& child : m_Children) {
            if (!child->Matches(search)) continue;
            if (Ref<T> found = child->GetInChildren<T>(search)) return found;
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::ActiveOnly) const {
        std::vector<Ref<T>> found;
        Visit(search, [&found](const Node& node) { node.Collect(found); });
        return found;
    }
    // On this node or above it.
    template <class T>
    Ref<T> GetInParent() const {
        for (const Node* node = this; node; node = node->m_Parent) {
            if (T* found = node->Peek<T>()) return found;
        }
        return {};
    }
    // The live list, for hot loops that change nothing.
    const std::vector<std::unique_ptr<Component>>& ComponentList() const { return m_Components; }

    // Calls `visit` for this node and those below it, depth first. It must not change the tree.
    template <class Visitor>
    void Visit(Search search, const Visitor& visit) const {
        visit(*this);
        for (const auto& child : m_Children) {
            if (child->Matches(search)) child->Visit(search, visit);
        }
    }

private:
    friend class Component;
    friend class RectTransform;
    friend class NodeBuilder;
    friend class Scenes;

    Node() = default;

    template <class T>
    static T* Match(Component& component) {
        return component.Dying() ? nullptr : ObjectCast<T>(&component);
    }
    template <class T>
    void Collect(std::vector<Ref<T>>& found) const {
        for (const auto& component : m_Components) {
            if (T* match = Match<T>(*component)) found.emplace_back(match);
        }
    }
    bool Matches(Search search) const { return m_ActiveSelf || search == Search::WithInactive; }

    template <class Change>
    void ForSubtree(const Change& change) {
        change(*this);
        for (const auto& child : m_Children) child->ForSubtree(change);
    }

    // Adds a bare node without telling anyone.
    static Node& Sprout(std::string name, Node* parent);
    static std::vector<std::unique_ptr<Node>>& Roots();
    std::vector<std::unique_ptr<Node>>& Siblings() const { return m_Parent ? m_Parent->m_Children : Roots(); }
    std::unique_ptr<Node> Detach();
    Component& Attach(std::unique_ptr<Component> component);
    std::vector<Component*> SubtreeComponents(Search search) const;
    void Notify(void (Component::*hook)(), const char* name);
    void NotifyChildrenChanged();
    void NotifyRectChanged();
    void RefreshActive();
    void PropagateActive(std::vector<Component*>& affected);
    void SetWorldPose(Vec3 position, Quat rotation, Vec3 scale);
    void MarkPoseStale();
    void RefreshWorldPose() const;

    Node* m_Parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::unique_ptr<RectTransform> m_Rect;
    std::string m_Name;
    std::string m_Tag;

    Vec3 m_LocalPosition{0};
    Quat m_LocalRotation{1, 0, 0, 0};
    Vec3 m_LocalScale{1};
    mutable Mat4 m_LocalToWorld{1};
    mutable uint32_t m_PoseVersion = 0;
    mutable bool m_PoseStale = true;

    uint8_t m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_KeptAcrossScenes = false;
    bool m_Dying = false;
    bool m_TearingDown = false;
};

// Destroys the node if there is one, and forgets it.
void DestroyAndForget(Ref<Node>& node);

}  // namespace tamwick
