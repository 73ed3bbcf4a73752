#pragma once

#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace tamwick {

class Outline;
class Shadow;

// Points of a rectangle, as fractions of its size from the lower left.
namespace RTInterPos {

inline constexpr Vec2 LeftTop{0, 1}, CenterTop{0.5f, 1}, RightTop{1, 1};
inline constexpr Vec2 LeftMiddle{0, 0.5f}, CenterMiddle{0.5f, 0.5f}, RightMiddle{1, 0.5f};
inline constexpr Vec2 LeftBottom{0, 0}, CenterBottom{0.5f, 0}, RightBottom{1, 0};

}  // namespace RTInterPos

// Helpers for canvas elements. Given no element, each does nothing or gives zero.
namespace Tools {

bool GetActive(const Ref<Node>& element);
bool GetActive(const Ref<Component>& behaviour);
// In compatibility mode, switching on a node whose children are all off switches them on too, all the way down.
void SetActive(const Ref<Node>& element, bool state, bool compatibilityMode = true);
// Leaves its parent at once, so that layouts and counts no longer see it, and is destroyed at the end of the frame.
void Destroy(const Ref<Node>& element);
// Moves an element directly below a sibling.
void PlaceBelow(const Ref<Node>& element, const Ref<Node>& sibling);

// Draws the element's own graphic in grey or in colour; with `withChildren`, every graphic below it too.
void SetGrey(const Ref<Node>& element, bool grey, bool withChildren = false);
// A disabled button is grey all over and not interactable, which silences it.
// Its click listener still hears taps: ask IsButtonEnabled there.
void SetButtonEnabled(const Ref<Node>& button, bool enabled);
bool IsButtonEnabled(const Ref<Node>& button);

Ref<Shadow> GetEffectShadow(const Ref<Node>& element, bool create);
Ref<Outline> GetEffectOutline(const Ref<Node>& element, bool create);

// World x and y; setters keep z. `point` is a place on the rectangle, such as RTInterPos::LeftTop.
Vec2 GetWorldPosition(const Ref<Node>& element);
void SetWorldPosition(const Ref<Node>& element, Vec2 world);
Vec2 GetPivotToInterOffset_Simple(const Ref<Node>& element, Vec2 point);
Vec2 GetWorldInterPosition(const Ref<Node>& element, Vec2 point);
void SetWorldInterPosition(const Ref<Node>& element, Vec2 point, Vec2 world);
Vec2 GetWorladSize(const Ref<Node>& element);

// Canvas units from the parent's top-left corner, y down. The size setters keep that corner of the element.
Rect GetRectTransformPixelRect(const Ref<Node>& element);
void SetRectTransformPixelRect(const Ref<Node>& element, Rect rect);
void SetRectTransformPixelWidth(const Ref<Node>& element, float width);
void SetRectTransformPixelHeight(const Ref<Node>& element, float height);

// Moves `target` back inside the rectangle of `other`, its parent, at once or on a spring. True when it had to.
bool ConstrainTargetToOther(const Ref<Node>& target, const Ref<Node>& other, bool immediate);

}  // namespace Tools

namespace GameConfig {

// Resizes about the pivot.
void SetRectTransformSize(const Ref<Node>& element, Vec2 size);
// Scales a background so that it covers the whole canvas.
void SetUIRectTransformFitScreenAnchorRightCorner(const Ref<Node>& element);
// Whether a drag between two screen points touches the element.
bool RectangleCrossScreenLine(const Ref<Node>& element, Vec2 start, Vec2 end);

}  // namespace GameConfig
}  // namespace tamwick
