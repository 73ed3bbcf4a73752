// The views that a visit puts the camera on, where it opens and where its help button goes: the town's name board
// stands clear of the visit's card and buttons, which speak of the town, and what the view was put on stays in it.
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/world/camera.h"
#include "features/social/visit/visit_menu.h"
#include "features/social/visit/visit_mgr.h"
#include "foundation/game_config.h"
#include "town/camera/camera_ctrl.h"
#include "town/camera/clear_view.h"
#include "town/town_helpers.h"
#include "ui/ui_system.h"

namespace tamwick {
namespace {

// Between the board and a piece of the page, in pixels at the canvas's own scale.
constexpr float kGap = 10;
// A board moved wholly out of the window is not covered, but a player who has come to see the town misses its name:
// any move that keeps it in view goes first.
constexpr float kOutOfViewCost = 1e5f;

bool OverlapsAny(const Rect& box, const std::vector<Rect>& pieces) {
    return std::ranges::any_of(pieces, [&box](const Rect& piece) { return box.Overlaps(piece); });
}

bool Inside(const Rect& box, const Rect& room) {
    return glm::all(glm::greaterThanEqual(box.Min(), room.Min())) &&
           glm::all(glm::lessThanEqual(box.Max(), room.Max()));
}

// The moves on screen that take the board off one piece: below it, to its right, above it or to its left.
void MovesOff(const Rect& board, const Rect& piece, float gap, std::vector<Vec2>& moves) {
    moves.emplace_back(0, piece.Min().y - gap - board.Max().y);
    moves.emplace_back(piece.Max().x + gap - board.Min().x, 0);
    moves.emplace_back(0, piece.Max().y + gap - board.Min().y);
    moves.emplace_back(piece.Min().x - gap - board.Max().x, 0);
}

}  // namespace

Vec3 VisitMgr::FramedClearOfTheMenu(Vec3 target, const Ref<Node>& shown) const {
    const Ref<UIPVisitOtherMenu> menu = UISystem::GetUIPage<UIPVisitOtherMenu>();
    const Ref<Node> board = pNameBoard();
    const CameraCtrl& camera = CameraCtrl::instance();
    if (!menu || !board || !camera.pCamera()) return target;
    // Everything is seen as the camera, standing where it stands now, would see it with its target moved.
    const Vec3 from = camera.GetCurrPos();
    const std::optional<Rect> seen = ClearView::ScreenBoxOf(board, target - from);
    const std::vector<Rect> pieces = menu->KeptOverTheTown();
    if (!seen || !OverlapsAny(*seen, pieces)) return target;

    const Rect window = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    const Ref<Node> page = menu->NodeRef();
    const float gap = kGap * (Canvases::LocalToScreen(page, Vec2(1, 0)).x - Canvases::LocalToScreen(page).x);
    // The place the visit opens on stays whole in the open view, if it was.
    const auto open = [&](Vec3 shift) {
        const std::optional<Rect> place = ClearView::ScreenBoxOf(shown, shift);
        return place && Inside(*place, window) && !OverlapsAny(*place, pieces);
    };
    const bool keepShown = shown && open(target - from);
    // Moving the camera's target along the ground moves the town on screen the other way, nearly alike everywhere
    // with so narrow a lens; the boxes below are seen exactly as the moved camera would see them.
    const Vec2 alongX = GameConfig::WorldToScreenPos(from + Vec3(1, 0, 0)) - GameConfig::WorldToScreenPos(from);
    const Vec2 alongZ = GameConfig::WorldToScreenPos(from + Vec3(0, 0, 1)) - GameConfig::WorldToScreenPos(from);
    const float determinant = alongX.x * alongZ.y - alongX.y * alongZ.x;
    if (std::abs(determinant) < 1e-6f) return target;
    const float fov = camera.pCamera()->fieldOfView;
    const auto shiftFor = [&](Vec2 move) {
        const Vec2 ground = -move;
        const Vec3 step((ground.x * alongZ.y - ground.y * alongZ.x) / determinant, 0,
                        (alongX.x * ground.y - alongX.y * ground.x) / determinant);
        return camera.KeptInRange(target + step, fov) - from;
    };
    // What a move costs, or none when it leaves the board under a piece or the shown place out of the open view.
    const auto cost = [&](Vec3 shift) -> std::optional<float> {
        const std::optional<Rect> moved = ClearView::ScreenBoxOf(board, shift);
        if (!moved) return std::nullopt;
        if (OverlapsAny(*moved, pieces)) return std::nullopt;
        if (keepShown && !open(shift)) return std::nullopt;
        const float away = glm::length(moved->Center() - seen->Center());
        return Inside(*moved, window) ? away : away + kOutOfViewCost;
    };

    std::vector<Vec2> moves;
    for (const Rect& piece : pieces) {
        if (seen->Overlaps(piece)) MovesOff(*seen, piece, gap, moves);
    }
    // Off one piece may be onto the next: each first move is tried again from where it leaves the board.
    const size_t firsts = moves.size();
    for (size_t i = 0; i < firsts; ++i) {
        const Rect after{seen->x + moves[i].x, seen->y + moves[i].y, seen->width, seen->height};
        for (const Rect& piece : pieces) {
            if (!after.Overlaps(piece)) continue;
            std::vector<Vec2> seconds;
            MovesOff(after, piece, gap, seconds);
            for (const Vec2& second : seconds) moves.push_back(moves[i] + second);
        }
    }
    std::optional<Vec3> best;
    float least = 0;
    for (const Vec2& move : moves) {
        const Vec3 shift = shiftFor(move);
        const std::optional<float> price = cost(shift);
        if (price && (!best || *price < least)) {
            best = shift;
            least = *price;
        }
    }
    return best ? from + *best : target;
}

}  // namespace tamwick
