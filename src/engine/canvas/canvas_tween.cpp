/*
 * Makes tweens from pairs of a getter and a setter on canvas components; the functions differ only
 * in the property that they hand to `Property`.
 */
#include "engine/canvas/canvas_tween.h"

#include "engine/canvas/image.h"

namespace tamwick::CanvasTween {
namespace {

// `Value` is deduced from the getter, the setter and `to` alike, so the three must agree exactly.
// The lambdas capture by value because they are called after this function has returned.
template <class Target, class Value>
Tween Property(Ref<Target> target, Value (Target::*get)() const, void (Target::*set)(Value), Value to, float seconds) {
    return Tween::To(
        target, [=] { return (*target.*get)(); }, [=](Value value) { (*target.*set)(value); }, to, seconds);
}

}  // namespace

Tween Fade(Ref<Graphic> graphic, float alpha, float seconds) {
    return Property(graphic, &Graphic::Alpha, &Graphic::SetAlpha, alpha, seconds);
}

Tween Fade(Ref<CanvasGroup> group, float alpha, float seconds) {
    return Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds);
}

Tween Tint(Ref<Graphic> graphic, Color color, float seconds) {
    return Property(graphic, &Graphic::GetColor, &Graphic::SetColor, color, seconds);
}

Tween Fill(Ref<Image> image, float amount, float seconds) {
    return Property(image, &Image::FillAmount, &Image::SetFillAmount, amount, seconds);
}

}  // namespace tamwick::CanvasTween
