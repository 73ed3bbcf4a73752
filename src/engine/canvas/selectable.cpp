/*
 * Turns presses and clicks into focus, click signals and toggle changes, asking IsInteractable
 * anew at each event; the toggle's own setters do not ask it.
 */
#include "engine/canvas/selectable.h"

#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/node_parts.h"
#include "engine/scene/settings.h"

namespace tamwick {

TAMWICK_COMPONENT(Selectable);
TAMWICK_COMPONENT(Button);
TAMWICK_COMPONENT(Toggle);

void Selectable::Describe(Settings& s) { s("interactable", m_Interactable); }

bool Selectable::IsInteractable() const {
    for (Ref<Node> above = NodeRef(); above; above = above->Parent()) {
        const auto* group = FindRunning<CanvasGroup>(*above);
        // A group is asked before it can end the walk, so one that ignores its parents still
        // blocks what lies below it.
        if (group && !group->IsInteractable()) return false;
        if (group && group->IgnoresParentGroups()) break;
    }
    return m_Interactable;
}

void Selectable::OnPointerDown(PointerEvent&) {
    if (IsInteractable()) EventSystem::Select(NodeRef());
}

void Button::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) onClick.Raise();
}

void Toggle::Describe(Settings& s) {
    Selectable::Describe(s);
    s("isOn", m_IsOn);
    s("on", m_OnNode);
    s("off", m_OffNode);
    s("group", m_Group);
}

void Toggle::SetOnWithoutNotify(bool on) {
    m_IsOn = on;
    ShowState();
    if (!on || !m_Group) return;
    // The others go off through SetOn, so they raise onValueChanged even though this toggle does
    // not. Passing false makes them return above, which ends the recursion.
    for (const Ref<Toggle>& other : m_Group->GetAllInChildren<Toggle>(Search::WithInactive)) {
        if (other && other != this && other->m_Group == m_Group) other->SetOn(false);
    }
}

void Toggle::SetOn(bool on) {
    if (on == m_IsOn) return;
    SetOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEvent&) {
    // In a group a click can only switch on, so the toggle that is already on stays on.
    if (IsInteractable()) SetOn(m_Group || !m_IsOn);
}

void Toggle::ShowState() {
    if (m_OnNode) m_OnNode->SetActive(m_IsOn);
    if (m_OffNode) m_OffNode->SetActive(!m_IsOn);
}

}  // namespace tamwick
