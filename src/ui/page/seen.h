#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace tamwick {
class Graphic;
}

// What the pages show of the screen, so that what comes up over them (a guide's arrow and talk, a counter that pops
// up) can keep off what a player reads there.
namespace tamwick {

Rect Union(const Rect& a, const Rect& b);
Rect Shifted(const Rect& box, Vec2 step);
// The area that two boxes have in common.
float Shared(const Rect& a, const Rect& b);

// What a thing on a page is to a player, from what matters least to what matters most.
enum class Seen { Picture, Words, Figure, Button, Title };

struct Shown {
    Rect box;
    float weight;  // words more than pictures, and those of the page on top most
    bool words;
    Seen kind;
    bool onTop;   // of the page on top: the last drawn with a frame, or else the last drawn
    bool inList;  // a row of a list that scrolls
    // What it is a part of, to be told apart from other things by: its button, its title's ribbon, or itself.
    const Node* whole = nullptr;
};

// What the other pages show, on the screen: the lines that their texts lay out, and their icons and buttons. A title
// is its ribbon and the words on it, or a heading named so; a button is all that is drawn on it; a figure is a few
// letters round a digit (a price, a count, a time). Panels as large as a page's frame are what the rest stands on;
// they and pictures as large (a portrait) hide what a page under them has, but not what their own page draws under
// them (a cell's highlight).
std::vector<Shown> ThingsBesides(const Node& page);

// How much a player misses of each pixel of it that something covers: a page's title and its buttons most, then its
// figures, its other words and last its pictures; on a page under the one on top a quarter of that.
float Importance(const Shown& thing);

// What a text or a picture of a page is, as ThingsBesides tells them apart.
Seen KindOf(const Graphic& graphic);

// The ribbons of the titles that the other pages show, on the screen.
std::vector<Rect> TitlesBesides(const Node& page);

// A notice that stands over the pages while a player reads it, such as a guide's talk: what pops up over the pages for
// a moment keeps off it, as it keeps off their titles.
void MarkAsNotice(Node& notice);
// The boxes round what each notice of the other pages shows, on the screen.
std::vector<Rect> NoticesBesides(const Node& page);

}  // namespace tamwick
