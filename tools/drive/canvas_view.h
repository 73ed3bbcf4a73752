#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace tamwick {
class Text;
}

// What a player can see of the canvas.
namespace tamwick::CanvasView {

// Active, not faded out, and at least partly on screen and inside its masks.
bool IsVisible(const Ref<Node>& node);
// The text on the node, or else the first one below it.
std::string TextOf(const Ref<Node>& node);
// Where a text's letters lie on the screen, in screen points: the part of its box that they fill.
Rect LettersOf(const Ref<Text>& text);
// Every visible text at or below the node, or on the whole canvas.
std::vector<std::string> Texts(Ref<Node> root = {});
// The paths of the visible texts that do not fit their boxes.
std::vector<std::string> SpilledTexts();
// What a player would see as a page laid out badly: two texts of one page over each other, or a text or a button
// cut off by the window's edge. Each is a line that names the nodes. Empty when the canvas is sound.
std::vector<std::string> LayoutFaults();
// The names of the active pages, bottom first.
std::vector<std::string> Pages();
// A line for each visible node that draws something: path, rectangle in window pixels, and text.
std::string Tree();
// Where a guide hides what the player must read: its arrow over any word, or its talk over a counter at the top of
// the screen. Empty when nothing is hidden.
std::vector<std::string> GuideOverlaps();
// Where a guide's figure or talk covers a third or more of the words of another page, or most of any letter or
// character of them, naming a page's title, a button
// or a figure as such. Kept apart from GuideOverlaps, as the opening tutorial lets its talk stand over a page that it
// is about.
std::vector<std::string> GuideTalkOverWords();
// Where something that comes up over the pages by itself (a toast, a banner, a floating tip, a popup, confetti) covers
// a button of the pages or what it speaks of, or takes a tap meant for a button under it, or one at all while it is not
// seen. Empty when none does.
std::vector<std::string> OverlayFaults();

}  // namespace tamwick::CanvasView
