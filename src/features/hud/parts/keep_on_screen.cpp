#include "features/hud/parts/keep_on_screen.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/time.h"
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

// What the HUD's buttons and words take of the screen. Finding them tries a finger on every button, which is dear, so
// it is done once a frame for all the pieces that step clear of them.
const std::vector<Rect>& HudButtons() {
    static int64_t s_Frame = -1;
    static const Node* s_Hud = nullptr;
    static std::vector<Rect> s_Taken;
    const Node* hud = &Hud().node();
    if (std::exchange(s_Frame, Time::FrameCount()) == Time::FrameCount() && std::exchange(s_Hud, hud) == hud)
        return s_Taken;
    s_Hud = hud;
    s_Taken.clear();
    for (const Ref<Node>& part : Hud().NodeRef()->Children()) {
        if (part != Hud().pTitleUIRoot) std::ranges::move(ClearSpot::Taken(part), std::back_inserter(s_Taken));
    }
    return s_Taken;
}

bool Inside(const Rect& box, const Rect& room) {
    // A pixel's grace, since the piece may already stand right at the room's edge.
    return glm::all(glm::greaterThanEqual(box.Min() + 1.0f, room.Min())) &&
           glm::all(glm::lessThanEqual(box.Max() - 1.0f, room.Max()));
}

Rect Moved(const Rect& box, Vec2 way) { return Rect::FromCorners(box.Min() + way, box.Max() + way); }

// The shortest step along one axis that leaves the box clear of the buttons and in the room, if there is one.
std::optional<Vec2> StepAlongAnAxis(const Rect& box, const Rect& room, std::span<const Rect> buttons, Vec2 gap) {
    std::vector<Vec2> ways;
    for (const Rect& button : buttons) {
        if (!box.Overlaps(button)) continue;
        ways.insert(ways.end(),
                    {Vec2(button.Max().x - box.Min().x + gap.x, 0), Vec2(button.Min().x - box.Max().x - gap.x, 0),
                     Vec2(0, button.Max().y - box.Min().y + gap.y), Vec2(0, button.Min().y - box.Max().y - gap.y)});
    }
    std::ranges::sort(ways, {}, [](Vec2 way) { return glm::length(way); });
    for (const Vec2& way : ways) {
        const Rect moved = Moved(box, way);
        if (Inside(moved, room) && ClearSpot::Hidden(moved, buttons) <= 0) return way;
    }
    return std::nullopt;
}

// The way to the nearest place that hides none of the buttons, or else the least; none when the box does no better
// elsewhere. The places are weighed nearest first, so the search keeps first to the square round the box in which the
// nearest clear place lies if one lies as near as the square's half, and weighs the whole room only when none does.
Vec2 WayToTheNearestClearPlace(const Rect& box, const Rect& room, std::span<const Rect> buttons, Vec2 gap) {
    constexpr float kStep = 12, kNear = 160;
    const Vec2 pixels = gap / 4.0f;
    const Vec2 size = box.Size() + 2.0f * gap;
    const Vec2 reach = box.Size() + kNear * pixels;
    const Rect near =
        Rect::FromCorners(glm::max(room.Min(), box.Center() - reach), glm::min(room.Max(), box.Center() + reach));
    Vec2 spot = ClearSpot::Nearest(box.Center(), size, near, buttons, kStep * pixels.x);
    const auto at = [&box](Vec2 centre) { return Moved(box, centre - box.Center()); };
    if (ClearSpot::Hidden(at(spot), buttons) > 0 || glm::length(spot - box.Center()) > std::min(reach.x, reach.y))
        spot = ClearSpot::Nearest(box.Center(), size, room, buttons, kStep * pixels.x);
    if (ClearSpot::Hidden(at(spot), buttons) >= ClearSpot::Hidden(box, buttons)) return Vec2(0);
    return spot - box.Center();
}

// Where a piece hemmed in along both axes went last. The search for it weighs thousands of places, so while the
// piece, moved the same way, still stands clear there, it stays, also as its words rise or the town moves under it.
class HudStep final : public Component {
public:
    std::optional<Vec2> way;
};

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

void StepClearOfTheHud(const Ref<Node>& body, float clearBelow, std::span<const Rect> alsoLeave) {
    constexpr float kGap = 4, kEdge = 12, kTopBar = 88;
    // The piece moves in its parent's units; its own scale, which pops it in, is left out.
    const Rect box = ScreenBoxAtRest(body);
    if (ClearSpot::Hidden(box, HudButtons()) <= 0) return;
    std::vector<Rect> buttons = HudButtons();
    buttons.insert(buttons.end(), alsoLeave.begin(), alsoLeave.end());
    const Ref<Node> piece = body->Parent();
    const Vec2 origin = Canvases::LocalToScreen(piece->Parent());
    const Vec2 pixels = Canvases::LocalToScreen(piece->Parent(), Vec2(1)) - origin;
    if (pixels.x <= 0 || pixels.y <= 0) return;
    const Rect room = Rect::FromCorners(Vec2(kEdge, kEdge + clearBelow) * pixels,
                                        Vec2(Screen::Size()) - Vec2(kEdge, kEdge + kTopBar) * pixels);
    const Vec2 gap = kGap * pixels;
    std::optional<Vec2> way = StepAlongAnAxis(box, room, buttons, gap);
    if (!way) {
        // Hemmed in along both axes, as a wide line of words among the entry buttons is.
        std::optional<Vec2>& last = body->GetOrAdd<HudStep>()->way;
        const bool stillClear =
            last && Inside(Moved(box, *last), room) && ClearSpot::Hidden(Moved(box, *last), buttons) <= 0;
        if (!stillClear) last = WayToTheNearestClearPlace(box, room, buttons, gap);
        way = last;
    }
    piece->SetLocalPosition(piece->LocalPosition() + Vec3(*way / pixels, 0));
}

}  // namespace tamwick
