#pragma once

#include "engine/tween/tween.h"

namespace tamwick {

class CanvasGroup;
class Graphic;
class Image;

// Tweens of what only the canvas has. Each belongs to the component that it changes.
namespace CanvasTween {

Tween Fade(Ref<Graphic> graphic, float alpha, float seconds);
Tween Fade(Ref<CanvasGroup> group, float alpha, float seconds);
Tween Tint(Ref<Graphic> graphic, Color color, float seconds);
Tween Fill(Ref<Image> image, float amount, float seconds);

}  // namespace CanvasTween
}  // namespace tamwick
