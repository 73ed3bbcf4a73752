#pragma once

#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"

namespace tamwick {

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
    enum class Event { Click, Enter, Exit, Down, Up, Select, Deselect };

    void OnPointerClick(PointerEvent&) override { OnEvent(Event::Click, false); }
    void OnPointerEnter(PointerEvent&) override { OnEvent(Event::Enter, std::exchange(mIsOver, true)); }
    void OnPointerExit(PointerEvent&) override { OnEvent(Event::Exit, !std::exchange(mIsOver, false)); }
    void OnPointerDown(PointerEvent&) override { OnEvent(Event::Down, std::exchange(mIsPressed, true)); }
    void OnPointerUp(PointerEvent&) override { OnEvent(Event::Up, !std::exchange(mIsPressed, false)); }
    void OnSelect() override { OnEvent(Event::Select, false); }
    void OnDeselect() override { OnEvent(Event::Deselect, false); }

protected:
    // `repeated`: the pointer was in that state already, as when a second finger presses.
    virtual void OnEvent(Event event, bool repeated) = 0;

    bool mIsOver = false;
    bool mIsPressed = false;
};

}  // namespace tamwick
