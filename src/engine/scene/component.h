#pragma once

#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "engine/scene/sequence.h"

namespace tamwick {

class Node;
class RectTransform;
class Settings;

// A behaviour on a node. Made by Node::Add or from a template, and owned by the node.
class Component : public Object {
public:
    ~Component() override;

    // Usable for as long as code of this component can run, also after its own destruction.
    Node& node() const { return *m_Node; }
    Ref<Node> NodeRef() const;
    // For messages: the class and the node's path.
    std::string Description() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on a node that is active in the hierarchy.
    bool ActiveAndEnabled() const { return m_Running; }

    // Removes this component alone: at the end of the frame, or at once. Lookups stop finding it straight away.
    void Destroy();
    void DestroyNow();
    bool Dying() const { return m_Dying; }

    // Runs the first step inside the call. Sequences end when the node is deactivated or the component destroyed,
    // but not when it is disabled. None starts on an inactive node.
    SequenceHandle Start(Sequence sequence);
    void StopAllSequences();

    // Lists what a template can set and a clone keeps. "enabled" is always there.
    virtual void Describe(Settings&) {}

protected:
    // Inside the add call, also on an inactive node. From a template: after all its settings are in place.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before the first update.
    virtual void OnStart() {}
    virtual void OnDestroy() {}
    // The node or one of its ancestors has a new parent.
    virtual void OnParentChanged() {}
    // A child was added, removed, moved among its siblings, activated or deactivated.
    virtual void OnChildrenChanged() {}
    // The node's layout rectangle has a new size or pivot.
    virtual void OnRectChanged() {}

private:
    friend class Node;
    friend class Scheduler;
    friend class NodeBuilder;
    friend class SequenceRun;

    // Every frame while active and enabled. These defaults take the component off the lists, so idle ones cost nothing.
    virtual void OnUpdate() { m_Updates = false; }
    virtual void OnLateUpdate() { m_LateUpdates = false; }

    void RunHook(void (Component::*hook)(), const char* name);
    bool HearsHooks() const { return m_Created && !m_Retired; }
    void Create();
    void RefreshRunning();
    void Retire();

    Node* m_Node = nullptr;
    std::unique_ptr<Component> (*m_Factory)() = nullptr;
    std::vector<SequenceHandle> m_Sequences;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_Running = false;
    bool m_Started = false;
    bool m_Dying = false;
    bool m_Retired = false;
    bool m_Updates = true;
    bool m_LateUpdates = true;
    bool m_InUpdateList = false;
    bool m_InLateList = false;
};

template <class T>
std::unique_ptr<Component> MakeComponent() {
    return std::make_unique<T>();
}

}  // namespace tamwick
