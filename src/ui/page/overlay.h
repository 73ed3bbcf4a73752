#pragma once

#include "engine/scene/component.h"

namespace tamwick {

// Marks what comes up over the pages by itself and goes again: a toast, a banner, a floating tip, a burst of confetti.
// Such a thing leaves every button of the pages within reach and in view, and does not hide what it speaks of. A
// popup that the player opened with a tap, beside what was tapped, may lie over other buttons until it is closed, but
// not over what it serves. The layout check of the pictures holds them to that.
//     <Overlay/>  <Overlay popup="true"/>
class Overlay final : public Component {
public:
    // Tells what a marked node speaks of (the seat that a load panel serves), which it must leave in view.
    static void About(const Ref<Node>& node, Ref<Node> about);

    void Describe(Settings& s) override;

    bool popup = false;
    Ref<Node> about;
};

// Keeps `node`, a sibling of `page` on the canvas, drawn just under that page in every frame, whatever order the pages
// take meanwhile: confetti round a dialog flies behind its buttons, not over them.
void KeepBelowPage(const Ref<Node>& node, const Ref<Node>& page);

}  // namespace tamwick
