#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {

class Node;

// What stands at the top of the view for a while, as the HUD's hint and the town hall's toasts do, would hide the
// signs of the town under it and take their taps. It steps down instead, as little as leaves every sign in view
// clear, with its top no lower than the middle of the screen: how many window pixels, for `box` as it stands at its
// own place (window pixels) and `unit`, the pixels of one of its units. Where no place is clear, the one that hides
// least, and above all least of the signs over `place`, what it speaks of, and of the place that the camera was last
// sent to show (ClearView::LastFramed), which the camera framed clear of what stands at the top.
//
// It keeps clear of `alsoClear` (window pixels) as of a sign: another piece that stepped down already, as the hint does
// before the toasts that stand below it, and which would otherwise be met at the same place.
//
// What one piece's last drop was found from: while neither it, the camera nor the signs have moved, the drop stays,
// for half a second at most, as a sign's pop in is not counted as a move.
struct SignsMemo {
    struct Sight {
        uint32_t camera = 0;
        float fieldOfView = 0;
        Vec2i screen{0};
        uint64_t signs = 0;
        Rect box;
        float unit = 0;
        const Node* place = nullptr;
        const Node* framed = nullptr;
        std::optional<Rect> alsoClear;
        std::optional<Rect> besides;
        double at = 0;

        bool Near(const Sight& other) const;
        // The same but for the time.
        bool Same(const Sight& other) const;
    };
    std::optional<Sight> sight;
    float drop = 0;
    float hidden = 0;  // what the last drop still hides, as it is weighed; 0 when it leaves every sign clear
    // Where the place spoken of and the place last framed were drawn, once looked for, for the sight as it is.
    std::optional<std::optional<Rect>> own, framed;
    // The points of the place spoken of, found when it was last looked for.
    std::vector<Vec3> ownPoints;
    const Node* pointsOf = nullptr;
    double pointsAt = -1;
};
float DropClearOfSigns(const Rect& box, float unit, const Ref<Node>& place, SignsMemo& memo,
                       const std::optional<Rect>& alsoClear = std::nullopt);

// Where a piece that finds no clear place below may stand beside what it would hide instead. For each of its `shapes`,
// as it would stand (window pixels) and the room it may stand in, the centre nearest to its own, inside that room,
// that lies on no sign in view, nor on `place` or its signs, nor on the place that the camera was last sent to show
// (ClearView::LastFramed), nor on `besides`, another piece that stands there already, nor on what `alsoClear` lists
// (the HUD's buttons, asked for only when the places are looked for); none for a shape that finds no place wholly
// clear. While neither the camera, the signs, the shapes, `besides` nor the place last shown have changed, the last
// answers stay; so they do while the camera moves, until it rests; and once they have stood for a while, those that
// are still clear stay.
struct BesideShape {
    Rect box;
    Rect room;
};
struct BesideMemo {
    std::optional<SignsMemo::Sight> sight;
    std::vector<std::optional<Vec2>> at;
    bool moved = false;       // the camera moved since they were found
    std::vector<Rect> fixed;  // what they keep clear of besides the signs, as it was then
};
const std::vector<std::optional<Vec2>>& BesideClearOfSigns(std::span<const BesideShape> shapes, float unit,
                                                           const Ref<Node>& place, const std::optional<Rect>& besides,
                                                           const std::function<std::vector<Rect>()>& alsoClear,
                                                           BesideMemo& memo);

// The HUD's buttons, words and pictures in view (window pixels), as a piece that stands beside the signs keeps off
// them, with every one kept in `seen` since it was last emptied: one that a moment's block keeps a finger from, or that
// the piece itself now stands on, is there all the same.
const std::vector<Rect>& HudButtonsSeen(std::vector<Rect>& seen);

// The boxes, in window pixels, of the signs in view that `area` (window pixels) lies on, for a piece over the town that
// keeps off them once the camera rests (none while it moves). While neither they, the camera nor the area have moved,
// the last ones stay.
struct SignBoxesMemo {
    std::optional<SignsMemo::Sight> sight;
    std::vector<Rect> boxes;
};
const std::vector<Rect>& SignBoxesAbout(const Rect& area, SignBoxesMemo& memo);

}  // namespace tamwick
