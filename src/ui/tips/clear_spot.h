#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {
class Node;
}

namespace tamwick::ClearSpot {

// What a notice that comes up by itself must leave in view, in window pixels: every button of the pages that a
// finger can reach, or will reach once the dialog over it closes, with what it draws beyond its box, and every word
// that the pages show, with the plate or bubble that it is written on. With `All`, also the pictures that stand on
// their own (an icon, a face, a play box, but not the scenery of a masked view such as a list or a map) and the rim
// of every window, so that nothing lies half across a frame. What floats over the town with it, and other such
// notices, are left out.
enum class Keep { ButtonsAndWords, All };
std::vector<Rect> Taken(const Ref<Node>& root = {}, Keep keep = Keep::All);
// What Taken finds, in two steps: the boxes, each with the button whose reach it waits on, and then which buttons a
// finger reaches. Where nothing but what lies over the buttons may have changed, as another page shown, hidden or
// added over them, the second step alone finds what Taken would, for a fraction of the cost.
class TakenPlan {
public:
    TakenPlan() = default;
    TakenPlan(const Ref<Node>& root, Keep keep);
    std::vector<Rect> Reached() const;
    // Whether what the boxes were found on still stands where it stood, at the size it had.
    bool Still() const;

private:
    void From(const Ref<Node>& node);

    static constexpr int kAlways = -1;
    struct Box {
        Rect box;
        int button = kAlways;  // the button whose reach it waits on, in m_Buttons
    };
    std::vector<Box> m_Boxes;
    std::vector<std::pair<Ref<Node>, Rect>> m_Buttons;
    struct Source {
        Ref<const Node> node;
        uint32_t pose = 0;
        Vec2 size{0};
    };
    std::vector<Source> m_From;
};
// The box round all that a page has to keep in view, when it has any.
std::optional<Rect> Extent(const Ref<Node>& page);

// The grid lines of `step` through `from` (kept between `min` and `max`), as far as those go on each side: `from`
// first, then the nearer ones before the further, the lower before the higher.
std::vector<float> GridLines(float from, float min, float max, float step);
// The centre for a box of `size` inside `room` that lies over none of `taken`, the nearest to `preferred` on a grid
// of `step`, which holds `preferred` itself. Where every place lies over something, the one that hides the least.
Vec2 Nearest(Vec2 preferred, Vec2 size, const Rect& room, std::span<const Rect> taken, float step);

// How much of `taken` a box hides; 0 when it leaves them all in view.
float Hidden(const Rect& box, std::span<const Rect> taken);

}  // namespace tamwick::ClearSpot
