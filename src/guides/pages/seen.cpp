/*
 * Finds what stands on the main canvas outside a given page, as screen boxes with weights that a
 * caller can use as the cost of covering them. One pass over the canvas's graphics gathers the
 * visible texts and pictures in order, and a second drops the large pictures and whatever a later
 * one of them covers whole. Without a main canvas the list is empty.
 */
#include "guides/pages/seen.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/text/text_layout.h"

namespace tamwick {

Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

Rect Shifted(const Rect& box, Vec2 step) { return {box.x + step.x, box.y + step.y, box.width, box.height}; }

// Both sides must be tested before they are multiplied: boxes apart on both axes would give two
// negative sides and a positive area. Boxes that only touch share 0.
float Shared(const Rect& a, const Rect& b) {
    const Vec2 low = glm::max(a.Min(), b.Min()), high = glm::min(a.Max(), b.Max());
    return high.x > low.x && high.y > low.y ? (high.x - low.x) * (high.y - low.y) : 0;
}

namespace {

bool Shows(Ref<Node> node) {
    if (!node->ActiveInHierarchy()) return false;
    // Each group's alpha is tested by itself, not multiplied up the chain.
    for (; node; node = node->Parent()) {
        if (const auto group = node->Get<CanvasGroup>(); group && group->Alpha() < 0.01f) return false;
    }
    return true;
}

bool Within(const Node& page, Ref<Node> node) {
    for (; node; node = node->Parent()) {
        if (&*node == &page) return true;
    }
    return false;
}

// The box round the lines that a text lays out, on the screen.
Rect InkOf(const Text& text) {
    const Rect box = text.node().Rect().LocalRect();
    // Cut to the box, so that the spare room below is never negative.
    const Vec2 laid = glm::min(text.Lines().size, box.Size());
    const Vec2 share = SpareRoomShare(text.GetAlignment());
    const Vec2 min{box.x + (box.width - laid.x) * share.x, box.Max().y - (box.height - laid.y) * share.y - laid.y};
    const Vec2 a = Canvases::LocalToScreen(text.NodeRef(), min);
    const Vec2 b = Canvases::LocalToScreen(text.NodeRef(), min + laid);
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Max().x <= outer.Max().x && inner.Max().y <= outer.Max().y;
}

// The page that a node of the canvas belongs to: its ancestor just below the canvas.
const Node* PageOf(const Node& canvas, Ref<Node> node) {
    while (node && node->Parent() && &*node->Parent() != &canvas) node = node->Parent();
    return node ? &*node : nullptr;
}

}  // namespace

std::vector<Shown> ThingsBesides(const Node& page) {
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return {};
    const Vec2 screen(Screen::Size());
    // On a screen of 1920 by 1080 this is 86400 square pixels, such as 360 by 240.
    const float largest = screen.x * screen.y / 24;
    struct Drawn {
        Rect box;
        bool frame;
        bool words;
        const Node* page;
    };
    std::vector<Drawn> drawn;
    for (const Ref<Graphic>& graphic : canvas->node().GetAllInChildren<Graphic>()) {
        if (!graphic->Enabled() || !Shows(graphic->NodeRef()) || Within(page, graphic->NodeRef())) continue;
        const Node* owner = PageOf(canvas->node(), graphic->NodeRef());
        if (const Ref<Text> text = graphic.As<Text>()) {
            if (!text->GetText().empty() && text->Alpha() >= 0.05f) drawn.push_back({InkOf(*text), false, true, owner});
        } else if (const Ref<Image> image = graphic.As<Image>(); image && image->GetSprite()) {
            const Rect box = Canvases::ScreenRect(image->NodeRef());
            if (image->Alpha() >= 0.5f) drawn.push_back({box, box.width * box.height >= largest, false, owner});
        }
    }
    std::vector<Shown> things;
    const Node* top = drawn.empty() ? nullptr : drawn.back().page;
    for (size_t at = 0; at < drawn.size(); ++at) {
        if (drawn[at].frame) continue;
        // Only a frame later in the list hides a thing, and only by covering all of it; one half
        // covered keeps its whole box.
        const bool hidden =
            std::any_of(drawn.begin() + static_cast<std::ptrdiff_t>(at) + 1, drawn.end(),
                        [&](const Drawn& over) { return over.frame && Contains(over.box, drawn[at].box); });
        // Words weigh 4 on the top page and 1 elsewhere, pictures 2 and 0.5.
        if (!hidden)
            things.push_back({drawn[at].box, (drawn[at].page == top ? 2.0f : 0.5f) * (drawn[at].words ? 2.0f : 1.0f),
                              drawn[at].words});
    }
    return things;
}

}  // namespace tamwick
