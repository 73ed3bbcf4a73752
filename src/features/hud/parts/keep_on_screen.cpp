#include "features/hud/parts/keep_on_screen.h"

#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/sequence.h"
#include "features/hud/uip_main_game_menu.h"
#include "ui/tips/clear_spot.h"

namespace tamwick {
namespace {

constexpr float kEdgeMargin = 12;
constexpr float kTopBarHeight = 88;
constexpr float kLongestShift = 600;

// At the frame's end, since some owners place their piece only then.
Sequence CorKeepOnScreen(Ref<Node> body, float clearBelow) {
    while (body) {
        MoveOntoScreen(body, clearBelow);
        co_await EndOfFrame{};
    }
}

}  // namespace

// The piece's own scale is left out, so that it does not wander while it pops in.
Vec2 ShiftOntoScreen(const Ref<Node>& body, float clearBelow) {
    const Ref<Node> piece = body->Parent();
    const Rect screen = piece->Parent()->Rect().LocalRect();
    const Rect own = body->Rect().LocalRect();
    const Vec2 scale(body->LocalScale());
    const Vec2 at(piece->LocalPosition() + body->LocalPosition());
    const Vec2 lowest = screen.Min() + kEdgeMargin + Vec2(0, clearBelow) - own.Min() * scale;
    const Vec2 highest = screen.Max() - Vec2(kEdgeMargin, kTopBarHeight) - own.Max() * scale;
    return glm::max(lowest, glm::min(at, highest)) - at;
}

Rect ScreenBoxAtRest(const Ref<Node>& body) {
    const Ref<Node> piece = body->Parent();
    const Rect own = body->Rect().LocalRect();
    const Vec2 scale(body->LocalScale());
    const Vec2 at(piece->LocalPosition() + body->LocalPosition());
    const Vec2 low = Canvases::LocalToScreen(piece->Parent(), at + own.Min() * scale);
    const Vec2 high = Canvases::LocalToScreen(piece->Parent(), at + own.Max() * scale);
    return Rect::FromCorners(glm::min(low, high), glm::max(low, high));
}

void MoveOntoScreen(const Ref<Node>& body, float clearBelow) {
    const Vec2 shift = ShiftOntoScreen(body, clearBelow);
    if (glm::length(shift) > kLongestShift) return;
    const Ref<Node> piece = body->Parent();
    piece->SetLocalPosition(piece->LocalPosition() + Vec3(shift, 0));
}

void KeepOnScreen(const Ref<Node>& body, float clearBelow) { Hud().Start(CorKeepOnScreen(body, clearBelow)); }

void StepClearOfTheHud(const Ref<Node>& body, float clearBelow) {
    constexpr float kGap = 4, kEdge = 12, kTopBar = 88;
    std::vector<Rect> buttons;
    for (const Ref<Node>& part : Hud().NodeRef()->Children()) {
        if (part != Hud().pTitleUIRoot) std::ranges::move(ClearSpot::Taken(part), std::back_inserter(buttons));
    }
    // The piece moves in its parent's units; its own scale, which pops it in, is left out.
    const Rect box = ScreenBoxAtRest(body);
    if (ClearSpot::Hidden(box, buttons) <= 0) return;
    const Ref<Node> piece = body->Parent();
    const Vec2 origin = Canvases::LocalToScreen(piece->Parent());
    const Vec2 pixels = Canvases::LocalToScreen(piece->Parent(), Vec2(1)) - origin;
    if (pixels.x <= 0 || pixels.y <= 0) return;
    const Rect room = Rect::FromCorners(Vec2(kEdge, kEdge + clearBelow) * pixels,
                                        Vec2(Screen::Size()) - Vec2(kEdge, kEdge + kTopBar) * pixels);
    std::vector<Vec2> ways;
    for (const Rect& button : buttons) {
        if (!box.Overlaps(button)) continue;
        const float gap = kGap * pixels.x;
        ways.insert(ways.end(),
                    {Vec2(button.Max().x - box.Min().x + gap, 0), Vec2(button.Min().x - box.Max().x - gap, 0),
                     Vec2(0, button.Max().y - box.Min().y + gap), Vec2(0, button.Min().y - box.Max().y - gap)});
    }
    std::ranges::sort(ways, {}, [](Vec2 way) { return glm::length(way); });
    for (const Vec2& way : ways) {
        const Rect moved = Rect::FromCorners(box.Min() + way, box.Max() + way);
        // A pixel's grace, since the piece may already stand right at the room's edge.
        const bool inside = glm::all(glm::greaterThanEqual(moved.Min() + 1.0f, room.Min())) &&
                            glm::all(glm::lessThanEqual(moved.Max() - 1.0f, room.Max()));
        if (!inside || ClearSpot::Hidden(moved, buttons) > 0) continue;
        piece->SetLocalPosition(piece->LocalPosition() + Vec3(way / pixels, 0));
        return;
    }
    // Hemmed in along both axes, as a wide line of words among the entry buttons is: the nearest place that hides
    // none of them, or else the least.
    constexpr float kStep = 12;
    const Vec2 margin = Vec2(2 * kGap) * pixels;
    const Vec2 spot = ClearSpot::Nearest(box.Center(), box.Size() + margin, room, buttons, kStep * pixels.x);
    const Rect moved = Rect::FromCorners(spot - box.Size() / 2.0f, spot + box.Size() / 2.0f);
    if (ClearSpot::Hidden(moved, buttons) >= ClearSpot::Hidden(box, buttons)) return;
    piece->SetLocalPosition(piece->LocalPosition() + Vec3((spot - box.Center()) / pixels, 0));
}

}  // namespace tamwick
