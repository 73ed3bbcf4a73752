#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"

// The small motions that the guides' pages are made of.
namespace tamwick {

class Image;

// Calls `apply` each frame with the share of the time that has passed, and last with exactly 1.
Sequence CorOver(float seconds, std::function<void(float)> apply);

inline Vec2 PlaceOf(const Ref<Node>& widget) { return widget->Rect().AnchoredPosition(); }
inline void Place(const Ref<Node>& widget, Vec2 place) { widget->Rect().SetAnchoredPosition(place); }
// Bobs the triangle that asks for a tap, until it is stopped.
Sequence CorPlayTriangle(Ref<Node> triangle);
// Shows the pictured hand pressing, or open.
void PressFinger(const Ref<Image>& finger, bool pressed);
// The turn that makes an arrow, drawn along +x, point from `offset` back at its target.
float AngleTowardsTarget(Vec2 offset);

// Where the point of a guide's arrow is on the screen, as it stands now: the front of its picture, which points along
// its own +x.
Vec2 ArrowTipOnScreen(const Ref<Node>& arrow);
// Moves an arrow, as it is turned now, so that its point is at that place on the screen.
void PutArrowTipAt(const Ref<Node>& arrow, Vec2 screen);

// The way that an arrow's point bobs along inside what it points at, on the screen: from just inside the edge of
// `target` on that side (or its corner) to part of the way to its middle, so that a tap at the point reaches the
// target wherever the point is. `across` moves the way along that edge, in pixels, as far as keeps it inside.
struct TipWay {
    Vec2 outer{0}, inner{0};
    float Length() const { return glm::distance(outer, inner); }
};
TipWay TipWayInto(const Rect& target, Vec2 side, float across, float longest);

// A line through two or more points, walked at an even speed.
class Track {
public:
    struct Spot {
        Vec2 place;
        int segment;  // the index of the point that lies ahead
    };

    Track() = default;
    explicit Track(std::vector<Vec2> points);

    Vec2 operator[](size_t index) const { return m_Points.at(index); }
    Vec2 End() const { return m_Points.back(); }
    // `share` runs from 0 to 1.
    Spot At(float share) const;

private:
    std::vector<Vec2> m_Points;
    std::vector<float> m_Distances;  // from the start
};

}  // namespace tamwick
