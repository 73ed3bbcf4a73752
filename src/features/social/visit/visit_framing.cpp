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
// A move is refined until the board lies this near, in pixels, to where it was sent, or for so many passes.
constexpr float kCloseEnough = 0.5f;
constexpr int kRefinePasses = 3;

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

Vec3 VisitMgr::FramedClearOfTheMenu(Vec3 target, const Ref<Node>& shown, float zoomFactor) const {
    const Ref<UIPVisitOtherMenu> menu = UISystem::GetUIPage<UIPVisitOtherMenu>();
    const Ref<Node> board = pNameBoard();
    const CameraCtrl& camera = CameraCtrl::instance();
    if (!menu || !board || !camera.pCamera()) return target;
    // Everything is seen as the camera, standing where it stands now, would see it with its target moved and its lens
    // narrowed to the zoom that the view is put on at, if it has one, as the camera takes it.
    const float now = camera.pCamera()->fieldOfView;
    const float fov = zoomFactor >= 0 && zoomFactor <= 1 ? camera.FovFor(zoomFactor) : now;
    const auto tangent = [](float degrees) { return std::tan(glm::radians(degrees) / 2); };
    const float lens = tangent(now) / tangent(fov);
    const auto boxOf = [lens](const Ref<Node>& thing, Vec3 shift) {
        return ClearView::ScreenBoxOf(thing, shift, lens);
    };
    const Vec3 from = camera.GetCurrPos();
    const std::optional<Rect> seen = boxOf(board, target - from);
    const std::vector<Rect> pieces = menu->KeptOverTheTown();
    if (!seen || !OverlapsAny(*seen, pieces)) return target;

    const Rect window = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    const Ref<Node> page = menu->NodeRef();
    const float gap = kGap * (Canvases::LocalToScreen(page, Vec2(1, 0)).x - Canvases::LocalToScreen(page).x);
    // The place the view is put on stays whole in the open view, if it was. Else its middle stays in the open view, if
    // it was: a science station's pier reaches under the help button, so that it is never whole there, and the least
    // move would take it off the bottom of the window.
    const auto open = [&](const std::optional<Rect>& place) {
        return place && Inside(*place, window) && !OverlapsAny(*place, pieces);
    };
    const auto middleOpen = [&](const std::optional<Rect>& place) {
        return place && window.Contains(place->Center()) &&
               std::ranges::none_of(pieces, [&place](const Rect& piece) { return piece.Contains(place->Center()); });
    };
    const std::optional<Rect> placed = boxOf(shown, target - from);
    const bool keepShown = open(placed), keepMiddle = middleOpen(placed);
    // A board that the view shows whole stays whole in it, if it can. One that the view cuts already is moved by the
    // least: bringing it whole into view would take the view far from what it was put on.
    const bool boardInView = Inside(*seen, window);
    // Moving the camera's target along the ground moves the town on screen the other way, nearly alike everywhere
    // with so narrow a lens; the boxes below are seen exactly as the moved camera would see them.
    const Vec2 alongX =
        (GameConfig::WorldToScreenPos(from + Vec3(1, 0, 0)) - GameConfig::WorldToScreenPos(from)) * lens;
    const Vec2 alongZ =
        (GameConfig::WorldToScreenPos(from + Vec3(0, 0, 1)) - GameConfig::WorldToScreenPos(from)) * lens;
    const float determinant = alongX.x * alongZ.y - alongX.y * alongZ.x;
    if (std::abs(determinant) < 1e-6f) return target;
    const auto stepFor = [&](Vec2 move) {
        const Vec2 ground = -move;
        return Vec3((ground.x * alongZ.y - ground.y * alongZ.x) / determinant, 0,
                    (alongX.x * ground.y - alongX.y * ground.x) / determinant);
    };
    // Not quite alike, though: what stands far off, at the top of the view, moves a little less than the middle does,
    // by enough to leave a board a pixel short of clearing the card at 4:3. Each move is refined on what the moved
    // camera would see until the board has come as far as it should.
    const auto shiftFor = [&](Vec2 move) {
        Vec3 step = stepFor(move);
        for (int pass = 0; pass < kRefinePasses; ++pass) {
            const std::optional<Rect> moved = boxOf(board, target + step - from);
            if (!moved) break;
            const Vec2 left = move - (moved->Center() - seen->Center());
            if (glm::length(left) < kCloseEnough) break;
            step += stepFor(left);
        }
        return camera.KeptInRange(target + step, fov) - from;
    };
    // What a move costs, or none when it leaves the board under a piece or the shown place out of the open view.
    const auto cost = [&](Vec3 shift) -> std::optional<float> {
        const std::optional<Rect> moved = boxOf(board, shift);
        if (!moved) return std::nullopt;
        if (OverlapsAny(*moved, pieces)) return std::nullopt;
        if (keepShown || keepMiddle) {
            const std::optional<Rect> place = boxOf(shown, shift);
            if ((keepShown && !open(place)) || (keepMiddle && !middleOpen(place))) return std::nullopt;
        }
        const float away = glm::length(moved->Center() - seen->Center());
        return !boardInView || Inside(*moved, window) ? away : away + kOutOfViewCost;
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
