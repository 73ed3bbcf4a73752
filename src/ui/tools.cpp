/*
 * Implements the helpers for canvas elements: state and looks, positions and sizes, and a few
 * screen-wide tests. Positions are built in layers: GetPivotToInterOffset_Simple finds a point in
 * the element's own space, and the world getters and setters carry it through the element's
 * transform. The pixel rectangle functions instead work from anchors and offsets against the
 * parent's size, and the width and height setters read the rectangle, change one side and write it
 * back.
 */
#include "ui/tools.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "foundation/game_helpers.h"
#include "ui/tween/spring_position.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

Vec2 ParentSize(const Node& element) {
    const Ref<Node> parent = element.Parent();
    return parent && parent->HasRect() ? parent->Rect().Size() : Vec2(0);
}

// With the element's rotation and scale, but not its position.
Vec2 ToWorldVector(const Node& element, Vec2 local) { return element.LocalToWorld() * Vec4(local, 0, 0); }

}  // namespace

namespace Tools {

bool GetActive(const Ref<Node>& element) { return element && element->ActiveInHierarchy(); }

bool GetActive(const Ref<Component>& behaviour) { return behaviour && behaviour->ActiveAndEnabled(); }

void SetActive(const Ref<Node>& element, bool state, bool compatibilityMode) {
    if (!element) return;
    element->SetActive(state);
    // One child that is on by its own flag leaves all the children as they are; with three
    // children all off, all three go on.
    if (!state || !compatibilityMode || std::ranges::any_of(element->ChildList(), &Node::ActiveSelf)) return;
    for (const auto& child : element->Children()) SetActive(child, true);
}

void Destroy(const Ref<Node>& element) {
    if (!element) return;
    element->SetParent({}, Keep::WorldPose);
    element->Destroy();
}

void PlaceBelow(const Ref<Node>& element, const Ref<Node>& sibling) {
    if (!element || !sibling) return;
    const int index = sibling->SiblingIndex();
    // Taking the element out shifts the later siblings down by one. From index 1 to a sibling at 4
    // it goes to 3, and the sibling ends at 4 again; from index 6 it goes to 4 and pushes the
    // sibling to 5. The indices compare only under the same parent.
    element->SetSiblingIndex(element->SiblingIndex() < index ? index - 1 : index);
}

void SetGrey(const Ref<Node>& element, bool grey, bool withChildren) {
    if (!element) return;
    const auto graphics =
        withChildren ? element->GetAllInChildren<Graphic>(Search::WithInactive) : element->GetAll<Graphic>();
    for (const auto& graphic : graphics) graphic->SetGrey(grey);
}

void SetButtonEnabled(const Ref<Node>& button, bool enabled) {
    if (!button) return;
    SetGrey(button, !enabled, true);
    // A button without a Selectable gets one here, even when it is being enabled.
    button->GetOrAdd<Selectable>()->SetInteractable(enabled);
}

bool IsButtonEnabled(const Ref<Node>& button) {
    if (!button) return false;
    const auto control = button->Get<Selectable>();
    // Without a Selectable nothing has disabled the button, so it counts as enabled.
    return !control || control->IsInteractable();
}

Ref<Shadow> GetEffectShadow(const Ref<Node>& element, bool create) {
    if (!element) return {};
    auto shadows = element->GetAll<Shadow>();
    // The search for shadows also finds outlines, which are dropped here so that an outline is not
    // handed out as a plain shadow. Of several shadows left, the last is given.
    std::erase_if(shadows, [](const Ref<Shadow>& shadow) { return !!shadow.As<Outline>(); });
    if (!shadows.empty()) return shadows.back();
    return create ? element->Add<Shadow>() : nullptr;
}

Ref<Outline> GetEffectOutline(const Ref<Node>& element, bool create) {
    if (!element) return {};
    return create ? element->GetOrAdd<Outline>() : element->Get<Outline>();
}

Vec2 GetWorldPosition(const Ref<Node>& element) { return element ? Vec2(element->Position()) : Vec2(0); }

void SetWorldPosition(const Ref<Node>& element, Vec2 world) {
    if (element) element->SetPosition({world, element->Position().z});
}

// The result is relative to the pivot, in the element's own units. For an element of 200 by 100
// with its pivot in the middle, LeftTop gives (-100, 50).
Vec2 GetPivotToInterOffset_Simple(const Ref<Node>& element, Vec2 point) {
    if (!element) return Vec2(0);
    const Rect rect = element->Rect().LocalRect();
    return rect.Min() + point * rect.Size();
}

Vec2 GetWorldInterPosition(const Ref<Node>& element, Vec2 point) {
    return element ? Vec2(element->TransformPoint({GetPivotToInterOffset_Simple(element, point), 0})) : Vec2(0);
}

// Finds where the pivot must stand for the given point to land on `world`: the way from pivot to
// point, turned and scaled as the element is, is taken off the wanted place.
void SetWorldInterPosition(const Ref<Node>& element, Vec2 point, Vec2 world) {
    if (element)
        SetWorldPosition(element, world - ToWorldVector(*element, GetPivotToInterOffset_Simple(element, point)));
}

// This is the diagonal after rotation and scale, not a bounding box: a half turn makes both parts
// negative.
Vec2 GetWorladSize(const Ref<Node>& element) {
    return element ? ToWorldVector(*element, element->Rect().Size()) : Vec2(0);
}

Rect GetRectTransformPixelRect(const Ref<Node>& element) {
    if (!element) return {};
    const RectTransform& rect = element->Rect();
    const Vec2 parent = ParentSize(*element);
    return {parent.x * rect.AnchorMin().x + rect.OffsetMin().x,
            parent.y * (1 - rect.AnchorMax().y) - rect.OffsetMax().y, rect.Width(), rect.Height()};
}

// The inverse of the getter; the anchors stay and only the offsets change. In a parent of 800 by
// 600, the rectangle (10, 20, 100, 50) has its lower left at (10, 530); with both anchors at 0 the
// offsets become (10, 530) and (110, 580).
void SetRectTransformPixelRect(const Ref<Node>& element, Rect wanted) {
    if (!element) return;
    RectTransform& rect = element->Rect();
    const Vec2 parent = ParentSize(*element);
    const Vec2 lowerLeft{wanted.x, parent.y - wanted.y - wanted.height};
    rect.SetOffsets(lowerLeft - parent * rect.AnchorMin(), lowerLeft + wanted.Size() - parent * rect.AnchorMax());
}

void SetRectTransformPixelWidth(const Ref<Node>& element, float width) {
    Rect rect = GetRectTransformPixelRect(element);
    rect.width = width;
    SetRectTransformPixelRect(element, rect);
}

void SetRectTransformPixelHeight(const Ref<Node>& element, float height) {
    Rect rect = GetRectTransformPixelRect(element);
    rect.height = height;
    SetRectTransformPixelRect(element, rect);
}

bool ConstrainTargetToOther(const Ref<Node>& target, const Ref<Node>& other, bool immediate) {
    constexpr float SPRING_STRENGTH = 13;
    if (!target || !other) return false;
    const Rect inner = target->Rect().LocalRect();
    const Rect outer = other->Rect().LocalRect();
    Vec3 position = target->LocalPosition();
    for (const int axis : {0, 1}) {
        // The limits are the positions at which the edges meet. An outer rectangle from -400 to
        // 400 and an inner one from -50 to 50 allow -350 to 350. The target's own scale and
        // rotation are not counted.
        position[axis] =
            Math::Clamp(position[axis], (outer.Min() - inner.Min())[axis], (outer.Max() - inner.Max())[axis]);
    }
    if (position == target->LocalPosition()) return false;

    if (immediate) {
        target->SetLocalPosition(position);
        // A spring still under way would pull the target off to its earlier goal.
        if (const auto spring = target->Get<SpringPosition>()) spring->SetEnabled(false);
    } else {
        const auto spring = SpringPosition::Begin(target, position, SPRING_STRENGTH);
        spring->ignoreTimeScale = true;
        spring->worldSpace = false;
    }
    return true;
}

}  // namespace Tools

namespace GameConfig {

void SetRectTransformSize(const Ref<Node>& element, Vec2 size) { element->Rect().SetSize(size); }

void SetUIRectTransformFitScreenAnchorRightCorner(const Ref<Node>& element) {
    const Vec2 scales = UISystem::pUICanvas()->Size() / element->Rect().Size();
    // The larger ratio covers both axes: an element of 800 by 600 on a canvas of 1600 by 900 has
    // ratios 2 and 1.5, and at scale 2 becomes 1600 by 1200.
    element->SetLocalScale(std::max(scales.x, scales.y));
}

bool RectangleCrossScreenLine(const Ref<Node>& element, Vec2 start, Vec2 end) {
    // A drag wholly inside the element crosses no edge, so the end points are tested first.
    if (Canvases::ContainsScreenPoint(element, end) || Canvases::ContainsScreenPoint(element, start)) return true;
    // In the element's own space its edges are straight along the axes, however it is turned on
    // screen.
    const Vec2 from = Canvases::ScreenToLocal(element, start);
    const Vec2 to = Canvases::ScreenToLocal(element, end);
    const auto crosses = [&](Vec2 corner, Vec2 nextCorner) {
        return IsSegmentIntersection(from, to, Tools::GetPivotToInterOffset_Simple(element, corner),
                                     Tools::GetPivotToInterOffset_Simple(element, nextCorner));
    };
    using namespace RTInterPos;
    return crosses(LeftTop, LeftBottom) || crosses(RightTop, RightBottom) || crosses(LeftTop, RightTop) ||
           crosses(RightBottom, LeftBottom);
}

}  // namespace GameConfig
}  // namespace tamwick
