#pragma once

#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"

namespace tamwick {

// What sets a sound or a tip off.
enum class UITrigger {
    OnPointerClick,
    OnPointerEnter,
    OnPointerExit,
    OnPointerDown,
    OnPointerUp,
    OnSelect,
    OnDeselect,
    OnEnable,
    OnDisable,
    OnCountNumber,   // for sounds
    OnHideTimeover,  // for hiding tips
    Custom,          // only code
};
void DescribeTrigger(Settings& s, std::string_view name, UITrigger& trigger);

// The base of components whose template chooses the event that sets them off.
class UITriggerComponent : public Component,
                           public PointerClickHandler,
                           public PointerEnterHandler,
                           public PointerExitHandler,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public SelectHandler,
                           public DeselectHandler {
public:
    void OnPointerClick(PointerEvent&) override { OnEvent(UITrigger::OnPointerClick, false); }
    void OnPointerEnter(PointerEvent&) override { OnEvent(UITrigger::OnPointerEnter, std::exchange(mIsOver, true)); }
    void OnPointerExit(PointerEvent&) override { OnEvent(UITrigger::OnPointerExit, !std::exchange(mIsOver, false)); }
    void OnPointerDown(PointerEvent&) override { OnEvent(UITrigger::OnPointerDown, std::exchange(mIsPressed, true)); }
    void OnPointerUp(PointerEvent&) override { OnEvent(UITrigger::OnPointerUp, !std::exchange(mIsPressed, false)); }
    void OnSelect() override { OnEvent(UITrigger::OnSelect, false); }
    void OnDeselect() override { OnEvent(UITrigger::OnDeselect, false); }

protected:
    // `repeated`: the pointer was in that state already, as when a second finger presses.
    virtual void OnEvent(UITrigger event, bool repeated) = 0;

    bool mIsOver = false;
    bool mIsPressed = false;
};

}  // namespace tamwick
