/*
 * Places the joystick under the finger, moves its knob along with the drag and puts both back on
 * release. BindJoystick has to run first, since the other methods use the nodes it finds. Each
 * press brightens the joystick, and a delayed fade dims it again.
 */
#include "features/house/page/house_joystick.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_tween.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_event.h"

namespace tamwick {
namespace {

// Local positions count from the parent, so the screen point is converted into the parent's space.
void PutUnder(const Ref<Node>& element, Vec2 screenPos) {
    element->SetLocalPosition(Vec3(Canvases::ScreenToLocal(element->Parent(), screenPos), 0));
}

}  // namespace

void HouseJoystick::BindJoystick(const Node& page) {
    m_JoystickBG = page.Child("Joystick/ImgJoystick");
    m_Joystick = m_JoystickBG->Child("Image");
    m_JoystickOriginPos = m_JoystickBG->Rect().AnchoredPosition();
}

void HouseJoystick::ShowJoystick() {
    m_JoystickBG->SetActive(true);
    Brighten();
    FadeLater();
    // Ends a shake still under way, so that the new one starts from the full scale.
    Tween::CompleteAll(*m_JoystickBG);
    Tween::ShakeScale(m_JoystickBG, 0.5f, Vec3(1));
}

bool HouseJoystick::OnTryJoystickDown(const PointerEvent& event) {
    if (!m_JoystickBG->ActiveSelf() || !Canvases::ContainsScreenPoint(m_JoystickBG, event.pressPosition)) return false;
    PutUnder(m_JoystickBG, event.pressPosition);
    Brighten();
    return true;
}

void HouseJoystick::OnJoystickDrag(const PointerEvent& event) { PutUnder(m_Joystick, event.position); }

void HouseJoystick::OnJoystickUp() {
    m_JoystickBG->Rect().SetAnchoredPosition(m_JoystickOriginPos);
    m_Joystick->Rect().SetAnchoredPosition(Vec2(0));
    FadeLater();
}

void HouseJoystick::Brighten() {
    const Ref<CanvasGroup> group = m_JoystickBG->Get<CanvasGroup>();
    // Also stops a fade still in its delay, which would dim the joystick under the finger.
    Tween::KillAll(*group);
    group->SetAlpha(1);
}

void HouseJoystick::FadeLater() {
    constexpr float kRestingAlpha = 0.3f;
    CanvasTween::Fade(m_JoystickBG->Get<CanvasGroup>(), kRestingAlpha, 1).SetDelay(1);
}

}  // namespace tamwick
