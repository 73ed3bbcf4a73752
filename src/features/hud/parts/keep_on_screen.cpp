#include "features/hud/parts/keep_on_screen.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"
#include "engine/scene/sequence.h"
#include "features/hud/uip_main_game_menu.h"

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

}  // namespace tamwick
