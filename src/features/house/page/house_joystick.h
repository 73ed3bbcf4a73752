#pragma once

#include "engine/scene/node.h"

namespace tamwick {

struct PointerEvent;

// The part of the house page that shows the joystick. It takes no touches itself: the house hands them on.
class HouseJoystick {
public:
    void ShowJoystick();
    void HideJoystick() { m_JoystickBG->SetActive(false); }
    // True when the press is on it; it then jumps under the finger.
    bool OnTryJoystickDown(const PointerEvent& event);
    void OnJoystickDrag(const PointerEvent& event);
    void OnJoystickUp();
    // The knob.
    Ref<Node> pJoystick() const { return m_Joystick; }

protected:
    void BindJoystick(const Node& page);

private:
    void Brighten();
    void FadeLater();

    Ref<Node> m_JoystickBG, m_Joystick;
    Vec2 m_JoystickOriginPos{0};
};

}  // namespace tamwick
