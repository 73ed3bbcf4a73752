#pragma once

#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"

namespace tamwick {

// For a tip over the town: a drag that starts on it pans the camera, and only a tap that did not pan calls back.
class UITipClick final : public Component, public PointerDownHandler, public PointerClickHandler {
public:
    void SetClickCB(Action cb) { m_ClickCB = std::move(cb); }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

private:
    Action m_ClickCB;
    Vec3 m_OnDownCameraPos{0};
};

}  // namespace tamwick
