/*
 * Holds the listener methods that check something before they call a handler: clicks are dropped
 * while more than one touch is down, and an entering pointer counts only when pressed.
 */
#include "ui/events/listeners.h"

#include "engine/input/input.h"

namespace tamwick {

bool IsMultiTouch() { return Input::TouchCount() > 1; }

void EventClickListener::OnPointerClick(PointerEvent& event) {
    if (!IsMultiTouch()) onPointerClick(event, NodeRef());
}

void EventTriggerListener::OnPointerClick(PointerEvent& event) {
    if (!IsMultiTouch()) onPointerClick(event, NodeRef());
}

void EventPointerPressOrPressEnterListener::OnPointerEnter(PointerEvent& event) {
    if (event.pressed) onPointerPressOrPressEnter(event, NodeRef());
}

void UIClickMaskTarget::OnPointerClick(PointerEvent&) {
    if (!IsMultiTouch()) m_ClickCB();
}

// Looks the listener up without adding one, so a node that has none is left alone.
void UIClickMaskTarget::DoDestroy(const Ref<Node>& target) {
    if (const auto listener = target ? target->Get<UIClickMaskTarget>() : nullptr) listener->Destroy();
}

}  // namespace tamwick
