/*
 * Places a tip page beside its target and keeps it there. AttachTips fills in the content, takes
 * over the stage and layer of the target's page, then places and shows the tip; the tick repeats
 * the placing, so the tip follows a moving target. The placing works on world rectangles with y
 * upwards.
 */
#include "ui/tips/tips_page.h"

#include "engine/canvas/canvas.h"

namespace tamwick {
namespace {

using Dir = RectTips::Dir;

Rect GetWorldLBRect(const Ref<Node>& element) {
    const Vec2 corner = Tools::GetWorldInterPosition(element, RTInterPos::LeftBottom);
    return Rect::FromCorners(corner, corner + Tools::GetWorladSize(element));
}

// Tests only the axis that leads away from the target; PlaceBeside clamps the other one. With the
// root starting at x 0 and the target at x 100, a tip 150 wide fails on the left, since 100 - 150
// is below 0.
bool Fits(Dir side, const Rect& target, Vec2 size, const Rect& root) {
    switch (side) {
        case Dir::Left: return root.x <= target.x - size.x;
        case Dir::Right: return root.Max().x >= target.Max().x + size.x;
        case Dir::Top: return root.Max().y >= target.Max().y + size.y;
        case Dir::Bottom: return root.y <= target.y - size.y;
    }
    return false;
}

Dir ChooseSide(Dir preferred, const Rect& target, Vec2 size, const Rect& root) {
    using enum RectTips::Dir;
    // Indexed by the value of Dir, so the rows must keep the order of that enum.
    constexpr Dir ORDERS[4][4] = {
        {Left, Right, Top, Bottom}, {Right, Left, Top, Bottom}, {Top, Bottom, Left, Right}, {Bottom, Top, Left, Right}};
    for (const Dir side : ORDERS[static_cast<int>(preferred)]) {
        if (Fits(side, target, size, root)) return side;
    }
    return preferred;
}

}  // namespace

Vec2 UITipsPageCore::PlaceBeside(const Rect& target, Vec2 size, const Rect& root, Dir preferred) {
    const float centredLeft = Math::Clamp(target.Center().x - size.x / 2, root.x, root.Max().x - size.x);
    const float centredTop = target.Center().y + size.y / 2;
    // With the root from y 0, a tip 100 high and a target centred at y 20, the centred top of 70
    // is raised to 100, which puts the tip's bottom edge on the root's.
    const float top = centredTop > root.Max().y ? root.Max().y : std::max(centredTop, root.y + size.y);
    switch (ChooseSide(preferred, target, size, root)) {
        case Dir::Left: return {target.x - size.x, top};
        case Dir::Right: return {target.Max().x, top};
        case Dir::Top: return {centredLeft, target.Max().y + size.y};
        case Dir::Bottom: return {centredLeft, target.y};
    }
    return Vec2(0);
}

void UITipsPageCore::AttachTips(const Ref<RectTips>& tips) {
    if (!tips || !tips->pTarget) return;
    mRectTips = tips;
    mDependInterface = tips->pTarget->GetInParent<UIPageInterface>();
    // RefreshPos measures this page, so the content has to be in before it runs.
    OnAttachTips(*tips);
    if (mDependInterface) {
        pInterface()->pPageStage = mDependInterface->pPageStage;
        pInterface()->pPageLayer = mDependInterface->pPageLayer;
    }
    RefreshPos();
    Show();
}

void UITipsPageCore::RefreshPos() {
    Vec2 position(0);
    if (const Ref<Node> target = mRectTips ? mRectTips->pTarget : nullptr) {
        const auto canvas = target->GetInParent<Canvas>();
        const Rect root = canvas ? GetWorldLBRect(canvas->NodeRef()) : Rect{};
        position = PlaceBeside(GetWorldLBRect(target), Tools::GetWorladSize(NodeRef()), root, mRectTips->pDir);
    }
    SetWorldInterPosition(RTInterPos::LeftTop, position);
}

void UITipsPageCore::OnHide() {
    mRectTips = nullptr;
    mDependInterface = nullptr;
}

}  // namespace tamwick
