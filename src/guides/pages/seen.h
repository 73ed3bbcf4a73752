#pragma once

#include <vector>

#include "engine/scene/node.h"

// What the guides' pages see of the screen beneath them, so that their arrow and talk keep off it.
namespace tamwick {

Rect Union(const Rect& a, const Rect& b);
Rect Shifted(const Rect& box, Vec2 step);
// The area that two boxes have in common.
float Shared(const Rect& a, const Rect& b);

struct Shown {
    Rect box;
    float weight;
    bool words;
};

// What the other pages show, on the screen: the lines that their texts lay out, and their icons and buttons, words
// more than pictures and those of the page on top most. Pictures as large as a page's frame are what the rest stands
// on, and hide what a page under them has.
std::vector<Shown> ThingsBesides(const Node& page);

}  // namespace tamwick
