#pragma once

#include "engine/canvas/pointer_event.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace tamwick {

// A control: takes the focus when pressed, and can be switched off.
class Selectable : public Component, public PointerDownHandler {
public:
    void Describe(Settings& s) override;

    // False also below a CanvasGroup that is not interactable.
    bool IsInteractable() const;
    void SetInteractable(bool interactable) { m_Interactable = interactable; }

    void OnPointerDown(PointerEvent& event) override;

private:
    bool m_Interactable = true;
};

class Button : public Selectable, public PointerClickHandler {
public:
    Signal<> onClick;

    void OnPointerClick(PointerEvent& event) override;
};

// A switch that a tap flips. It shows its node "on" while on and its node "off" while off. Toggles with the same
// `group` node are radio buttons.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Signal<bool> onValueChanged;

    void Describe(Settings& s) override;

    bool IsOn() const { return m_IsOn; }
    void SetOn(bool on);
    void SetOnWithoutNotify(bool on);

    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnEnable() override { ShowState(); }

private:
    void ShowState();

    bool m_IsOn = false;
    Ref<Node> m_OnNode;
    Ref<Node> m_OffNode;
    Ref<Node> m_Group;
};

}  // namespace tamwick
