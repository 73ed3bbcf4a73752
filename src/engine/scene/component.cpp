/*
 * Carries a component through creation, running and destruction, calling its hooks on the way.
 * RefreshRunning is the meeting point: it weighs the created, enabled and retired flags against
 * the node's activity and calls OnEnable or OnDisable only when the result changes. Destruction
 * goes through Retire, which ends sequences and runs the last hooks while the component still sits
 * on its node.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/sequence_run.h"

namespace tamwick {

Component::~Component() = default;

Ref<Node> Component::NodeRef() const { return m_Node; }

std::string Component::Description() const {
    return fmt::format("{} on \"{}\"", ShortTypeName(typeid(*this)), m_Node ? m_Node->Path() : "");
}

void Component::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    RefreshRunning();
}

void Component::Destroy() {
    if (m_Dying) return;
    m_Dying = true;
    Scheduler::DestroyLater(Ref(this));
}

// The hooks run in Retire, before references are cut. The place among the siblings is looked up
// only afterwards, because those hooks may add or remove components.
void Component::DestroyNow() {
    if (m_Retired) return;
    Retire();
    CutLifeline();
    auto& siblings = m_Node->m_Components;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Component>::get);
    Scheduler::FreeLater(std::move(*place));
    siblings.erase(place);
}

SequenceHandle Component::Start(Sequence sequence) {
    if (m_Retired || !m_Node->ActiveInHierarchy()) {
        Log::Info("No sequence starts for {}, which is inactive", Description());
        return {};
    }
    std::erase_if(m_Sequences, [](const SequenceHandle& handle) { return !handle.Running(); });
    return SequenceRun::Start(this, std::move(sequence));
}

void Component::StopAllSequences() {
    for (const SequenceHandle& handle : m_Sequences) handle.Stop();
    m_Sequences.clear();
}

void Component::RunHook(void (Component::*hook)(), const char* name) {
    try {
        (this->*hook)();
    } catch (...) {
        ReportException(fmt::format("{} of {}", name, Description()));
    }
}

void Component::Create() {
    if (m_Created || m_Retired) return;
    m_Created = true;
    RunHook(&Component::OnCreate, "OnCreate");
    RefreshRunning();
}

void Component::RefreshRunning() {
    const bool running = m_Created && m_Enabled && !m_Retired && m_Node->ActiveInHierarchy();
    if (running == m_Running) return;
    // Stored before the hook runs, so a hook that calls SetEnabled is compared with the new state.
    m_Running = running;
    // What a finger can reach and what is seen may change with it, as they do with a node shown or hidden.
    Scenes::NoteHierarchyChange(*m_Node);
    if (running) {
        Scheduler::Enlist(*this);
        RunHook(&Component::OnEnable, "OnEnable");
    } else {
        RunHook(&Component::OnDisable, "OnDisable");
    }
}

void Component::Retire() {
    if (m_Retired) return;
    // Set first, so that a nested call returns at once and the refresh below comes out as not
    // running. OnDisable therefore precedes OnDestroy.
    m_Retired = m_Dying = true;
    StopAllSequences();
    RefreshRunning();
    if (m_Created) RunHook(&Component::OnDestroy, "OnDestroy");
}

}  // namespace tamwick
