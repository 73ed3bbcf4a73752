/*
 * Gives guides their shared machinery: the one node they sit on, made on first use, and the
 * teardown, camera, pulse and idle-wait steps that scripts call.
 */
#include "guides/guide_component.h"

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "town/camera/camera_ctrl.h"
#include "ui/tween/button_effects.h"

namespace tamwick {

Node& GuideComponent::Host() {
    static Ref<Node> host;
    if (!host) {
        host = Node::Create("[Guides]");
        host->KeepAcrossScenes();
    }
    return *host;
}

void GuideComponent::DoDestroy() {
    StopAllSequences();
    Destroy();
}

void GuideComponent::DestroyAll() {
    for (const Ref<GuideComponent>& guide : Host().GetAll<GuideComponent>()) {
        // Ending one guide may run code that ends another in this list, so each entry is checked
        // just before its turn.
        if (guide && !guide->Dying()) guide->DoDestroy();
    }
}

void GuideComponent::CameraTo(Vec3 place, float zoom, float seconds, float delay) {
    CameraCtrl::instance().MoveTo(place, ECamMoveMethod::Ease, zoom, seconds, delay);
}

void GuideComponent::Pulse(const Ref<Node>& widget) {
    if (widget) widget->GetOrAdd<UITweenBreath>()->Play();
}

void GuideComponent::StopPulse(const Ref<Node>& widget) {
    if (widget) UITweenBreath::DoDestroy(widget);
}

Sequence GuideComponent::CorUntilPlayerIdles(float grace) {
    constexpr float kPatience = 10;
    // With a grace of 5 the wait takes 15 untouched seconds in a row; a touch at second 14 starts
    // the count again from 0.
    for (float idle = 0; idle < kPatience + grace;) {
        co_await NextFrame{};
        // A mouse that moves is a player at work, as a finger on the screen is.
        idle = Input::TouchCount() > 0 || Input::Hovered() ? 0 : idle + Time::Delta();
    }
}

}  // namespace tamwick
