/*
 * Runs a frame's start, update and late update hooks from lists that Enlist fills, and carries out
 * destruction at the frame's end. A component is updated only once RunStarts has started it. The
 * lists hold Refs that are tested before each use, since a hook may destroy a component still
 * waiting its turn.
 */
#include "engine/scene/scheduler.h"

#include "engine/scene/node.h"
#include "engine/scene/sequence_run.h"

namespace tamwick {
namespace {

struct Lists {
    Ref<Component> first;
    std::vector<Ref<Component>> starting, updating, lateUpdating, dyingComponents;
    std::vector<Ref<Node>> dyingNodes;
    std::vector<std::unique_ptr<Object>> graveyard;
};

// Allocated once and never deleted, so that destructors of other static objects can still reach
// the lists at exit.
Lists& TheLists() {
    static Lists& lists = *new Lists;
    return lists;
}

// Calls `visit` for those that were on the list when the pass began, then drops the ones that `keep` turns down.
template <class Visit, class Keep>
void Pass(std::vector<Ref<Component>>& list, Visit visit, Keep keep) {
    // By index and with a fixed count: a hook may append to the list, which can move its storage,
    // and what it appends waits for the next pass.
    for (size_t i = 0, count = list.size(); i < count; ++i) {
        if (Component* component = list[i].Get()) visit(*component);
    }
    std::erase_if(list, [&](const Ref<Component>& component) { return !component || !keep(*component); });
}

}  // namespace

void Scheduler::RunStarts() {
    // By index: what a start hook adds starts in the same pass.
    auto& starting = TheLists().starting;
    for (size_t i = 0; i < starting.size(); ++i) {
        if (Component* component = starting[i].Get()) StartOnce(*component);
    }
    starting.clear();
}

void Scheduler::StartOnce(Component& component) {
    // A component can be on the starting list twice, and m_Started lets only the first entry
    // through. One that is not running is passed over and stays unstarted, so a later Enlist lists
    // it again.
    if (component.m_Started || !component.m_Running) return;
    component.m_Started = true;
    component.RunHook(&Component::OnStart, "OnStart");
}

void Scheduler::RunUpdates() {
    const auto update = [](Component& component) {
        if (component.m_Running && component.m_Started) component.RunHook(&Component::OnUpdate, "OnUpdate");
    };
    Component* const first = TheLists().first.Get();
    if (first) update(*first);
    // The second lambda also stores its answer in m_InUpdateList. Cleared when the component
    // leaves the list, the flag lets Enlist add it again; still set, it prevents a second entry
    // and thus two updates a frame.
    Pass(
        TheLists().updating,
        [&](Component& component) {
            if (&component != first) update(component);
        },
        [](Component& component) { return component.m_InUpdateList = component.m_Running && component.m_Updates; });
}

void Scheduler::RunLateUpdates() {
    Pass(
        TheLists().lateUpdating,
        [](Component& component) {
            if (component.m_Running && component.m_Started) component.RunHook(&Component::OnLateUpdate, "OnLateUpdate");
        },
        [](Component& component) { return component.m_InLateList = component.m_Running && component.m_LateUpdates; });
}

void Scheduler::EndFrame() {
    Lists& lists = TheLists();
    do {
        // Each batch is moved out before it is walked, because destroying one object may queue
        // others. Those are handled in another turn of this loop.
        while (!lists.dyingComponents.empty() || !lists.dyingNodes.empty()) {
            for (const auto& component : std::exchange(lists.dyingComponents, {})) {
                if (component) component->DestroyNow();
            }
            for (const auto& node : std::exchange(lists.dyingNodes, {})) {
                if (node) node->DestroyNow();
            }
        }
        SequenceRun::FreeEnded();
        // In order of death, so that a component removed alone goes before its node.
        for (auto& object : std::exchange(lists.graveyard, {})) object.reset();
    } while (!lists.graveyard.empty());
}

// Holds one component, so a second call replaces the first. It is updated without being on the
// updating list, as long as it is running and started.
void Scheduler::UpdateFirst(Ref<Component> component) { TheLists().first = std::move(component); }

void Scheduler::Enlist(Component& component) {
    Lists& lists = TheLists();
    if (!component.m_Started) lists.starting.emplace_back(&component);
    if (component.m_Updates && !std::exchange(component.m_InUpdateList, true)) lists.updating.emplace_back(&component);
    if (component.m_LateUpdates && !std::exchange(component.m_InLateList, true)) {
        lists.lateUpdating.emplace_back(&component);
    }
}

void Scheduler::DestroyLater(Ref<Node> node) { TheLists().dyingNodes.push_back(std::move(node)); }
void Scheduler::DestroyLater(Ref<Component> component) { TheLists().dyingComponents.push_back(std::move(component)); }
void Scheduler::FreeLater(std::unique_ptr<Object> object) { TheLists().graveyard.push_back(std::move(object)); }

}  // namespace tamwick
