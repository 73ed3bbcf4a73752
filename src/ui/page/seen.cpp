#include "ui/page/seen.h"

#include <algorithm>
#include <optional>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/text/text_layout.h"
#include "engine/tween/tween.h"
#include "ui/tween/button_effects.h"
#include "ui/tween/tweener_base.h"
#include "ui/tween/tweens.h"

namespace tamwick {

Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

Rect Shifted(const Rect& box, Vec2 step) { return {box.x + step.x, box.y + step.y, box.width, box.height}; }

float Shared(const Rect& a, const Rect& b) {
    const Vec2 low = glm::max(a.Min(), b.Min()), high = glm::min(a.Max(), b.Max());
    return high.x > low.x && high.y > low.y ? (high.x - low.x) * (high.y - low.y) : 0;
}

namespace {

bool Shows(Ref<Node> node) {
    if (!node->ActiveInHierarchy()) return false;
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

// The name that a page's heading has, on a ribbon or not.
bool IsTitle(std::string_view name) { return name == "Title" || name == "TxtTitle"; }

bool IsRibbon(const Image& image) { return image.GetSprite() && image.GetSprite()->name.starts_with("ribbon"); }

// A figure is short: a price, a count or a time, with a digit and few letters round it ("x120", "5 h 59 m",
// "Lasts: 30 m"), not a sentence that holds a number. Markup of colours and sizes does not count.
bool IsFigure(std::string_view text) {
    constexpr int MostLetters = 12;
    bool inTag = false, digit = false;
    int letters = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto letter = static_cast<unsigned char>(text[at]);
        if (letter == '<') inTag = true;
        const bool counted = !inTag && letter != ' ' && (letter & 0xC0) != 0x80;  // one for each character
        if (counted && letter >= '0' && letter <= '9')
            digit = true;
        else if (counted)
            ++letters;
        if (letter == '>') inTag = false;
    }
    return digit && letters <= MostLetters;
}

// On something that answers a press below the page's root: a button, a tab, a cell that squashes. `largest` leaves
// out what takes taps on a whole panel.
const Node* ButtonOf(const Node& canvas, Ref<Node> node, float largest) {
    for (; node && node->Parent() && &*node->Parent() != &canvas; node = node->Parent()) {
        if (!node->Get<UIPressEffect>() && !node->Get<Selectable>()) continue;
        const Rect box = Canvases::ScreenRect(node);
        if (box.width * box.height < largest) return &*node;
    }
    return nullptr;
}

bool InAList(const Node& canvas, Ref<Node> node) {
    for (; node && &*node != &canvas; node = node->Parent()) {
        if (node->Get<ScrollView>()) return true;
    }
    return false;
}

Rect InkOrBox(const Graphic& graphic) {
    if (const auto* text = dynamic_cast<const Text*>(&graphic)) return InkOf(*text);
    return Canvases::ScreenRect(graphic.NodeRef());
}

// A panel, card or inset: a sprite with a rim that stretches to any size, unlike a picture of something.
bool Stretches(const Image& image) {
    return image.GetSprite()->border != Vec4(0) && image.GetType() != Image::Type::Plain;
}

// A fade that ends shown, or a growth that ends at full size: what pops up so stays where it is, and is seen.
bool Arriving(const UITweenerBase& tween) {
    const bool forward = tween.direction() == Direction::Forward;
    if (const auto* fade = dynamic_cast<const UITweenAlpha*>(&tween))
        return (forward ? fade->to : fade->from) >= 0.5f && (forward ? fade->to >= fade->from : fade->from >= fade->to);
    if (const auto* growth = dynamic_cast<const UITweenScale*>(&tween)) {
        const Vec3 end = forward ? growth->to : growth->from, start = forward ? growth->from : growth->to;
        return glm::all(glm::equal(end, Vec3(1))) && glm::all(glm::lessThanEqual(start, end));
    }
    return false;
}

bool Moving(const Node& node) {
    for (const Node* above = &node; above; above = above->Parent() ? &*above->Parent() : nullptr) {
        if (Tween::AnyEndingPlays(*above)) return true;
        for (const Ref<UITweenerBase>& tween : above->GetAll<UITweenerBase>()) {
            if (tween->Enabled() && tween->style == UITweenerBase::Style::Once && !Arriving(*tween)) return true;
        }
    }
    return false;
}

// Its box once what grows it has brought it to full size: what pops up is seen where and as large as it will stay.
Rect AsItWillStand(Ref<Node> node, Rect box) {
    for (; node; node = node->Parent()) {
        for (const Ref<UITweenScale>& growth : node->GetAll<UITweenScale>()) {
            const Vec2 now = node->LocalScale();
            if (!growth->Enabled() || growth->style != UITweenerBase::Style::Once || !Arriving(*growth) ||
                glm::any(glm::lessThanEqual(now, Vec2(0.01f))))
                continue;
            const Rect whole = Canvases::ScreenRect(node);
            const Vec2 pivot = whole.Min() + whole.Size() * node->Rect().Pivot(), grow = Vec2(1) / now;
            box = Rect::FromCorners(pivot + (box.Min() - pivot) * grow, pivot + (box.Max() - pivot) * grow);
        }
    }
    return box;
}

struct Ribbon {
    Rect box;
    const Node* node;
};

struct Sorted {
    Seen kind;
    const Node* whole;  // the title, button or text that the graphic is part of
};

// `ribbons` are those of the graphic's page that are drawn before it.
Sorted Sort(const Node& canvas, const Graphic& graphic, const std::vector<Ribbon>& ribbons, float largest) {
    const Node* self = &graphic.node();
    const auto* image = dynamic_cast<const Image*>(&graphic);
    if (image && IsRibbon(*image)) return {Seen::Title, self};
    const auto* text = dynamic_cast<const Text*>(&graphic);
    if (text) {
        const Vec2 middle = InkOf(*text).Center();
        for (const Ribbon& ribbon : ribbons) {
            if (ribbon.box.Contains(middle)) return {Seen::Title, ribbon.node};
        }
        if (IsTitle(text->node().Name())) return {Seen::Title, self};
    }
    // A price on a button is a figure of its own: the button may be left to be pressed, but not hidden.
    if (text && IsFigure(text->GetText())) return {Seen::Figure, self};
    if (const Node* button = ButtonOf(canvas, graphic.NodeRef(), largest)) return {Seen::Button, button};
    return {text ? Seen::Words : Seen::Picture, self};
}

float Largest() {
    const Vec2 screen(Screen::Size());
    return screen.x * screen.y / 24;
}

}  // namespace

Seen KindOf(const Graphic& graphic) {
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return Seen::Picture;
    const Node& root = canvas->node();
    std::vector<Ribbon> ribbons;
    if (const Node* page = PageOf(root, graphic.NodeRef())) {
        for (const Ref<Image>& image : page->GetAllInChildren<Image>()) {
            if (&*image == &graphic) break;
            if (IsRibbon(*image) && Shows(image->NodeRef()))
                ribbons.push_back({Canvases::ScreenRect(image->NodeRef()), &image->node()});
        }
    }
    return Sort(root, graphic, ribbons, Largest()).kind;
}

std::vector<Shown> ThingsBesides(const Node& page) {
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return {};
    const float largest = Largest();
    struct Drawn {
        Rect box;
        bool frame;  // what a page stands on: a large panel that stretches
        bool large;  // a frame, or a picture as large, which hides what a page under it has
        bool words;
        Sorted sorted;
        bool inList;
        const Node* page;
        const Node* node;
    };
    std::vector<Drawn> drawn;
    // The ribbons of the page drawn now, which are drawn before their titles.
    std::vector<Ribbon> ribbons;
    const Node* ribbonsOf = nullptr;
    const Node& root = canvas->node();
    for (const Ref<Graphic>& graphic : root.GetAllInChildren<Graphic>()) {
        if (!graphic->Enabled() || !Shows(graphic->NodeRef()) || Within(page, graphic->NodeRef())) continue;
        const Node* owner = PageOf(root, graphic->NodeRef());
        if (owner != std::exchange(ribbonsOf, owner)) ribbons.clear();
        const Ref<Text> text = graphic.As<Text>();
        const Ref<Image> image = graphic.As<Image>();
        if (text && (text->GetText().empty() || text->Alpha() < 0.05f)) continue;
        if (!text && (!image || !image->GetSprite() || image->Alpha() * image->CrossFadeAlpha() < 0.5f)) continue;
        const Rect box = AsItWillStand(graphic->NodeRef(), InkOrBox(*graphic));
        const Sorted sorted = Sort(root, *graphic, ribbons, largest);
        const bool ribbon = image && IsRibbon(*image);
        if (ribbon) ribbons.push_back({box, &graphic->node()});
        const bool large = image && !ribbon && box.width * box.height >= largest;
        drawn.push_back({box, large && Stretches(*image), large, static_cast<bool>(text), sorted,
                         InAList(root, graphic->NodeRef()), owner, &graphic->node()});
    }
    std::vector<Shown> things;
    // The page on top is the last one drawn with a frame to stand on, or else the last one drawn: what flies over the
    // pages (a coin that pops up, a tip) does not push them under.
    const auto framed = std::ranges::find_if(drawn.rbegin(), drawn.rend(), &Drawn::frame);
    const Node* top = framed != drawn.rend() ? framed->page : drawn.empty() ? nullptr : drawn.back().page;
    for (size_t at = 0; at < drawn.size(); ++at) {
        const Drawn& thing = drawn[at];
        if (thing.frame) continue;
        // On its own page a large picture drawn later is round it (a cell's highlight), not over it.
        const bool hidden = std::any_of(
            drawn.begin() + static_cast<std::ptrdiff_t>(at) + 1, drawn.end(),
            [&](const Drawn& over) { return over.large && over.page != thing.page && Contains(over.box, thing.box); });
        if (hidden) continue;
        const bool onTop = thing.page == top;
        // What slides or pops on a page below (a bar of buttons that goes away as a guide begins) is not where it
        // will stay.
        if (!onTop && Moving(*thing.node)) continue;
        things.push_back({thing.box, (onTop ? 2.0f : 0.5f) * (thing.words ? 2.0f : 1.0f), thing.words,
                          thing.sorted.kind, onTop, thing.inList, thing.sorted.whole});
    }
    return things;
}

float Importance(const Shown& thing) {
    float cost = 1;
    switch (thing.kind) {
        case Seen::Title:
        case Seen::Button: cost = 16; break;
        case Seen::Figure: cost = 12; break;
        case Seen::Words: cost = 4; break;
        case Seen::Picture: cost = 1; break;
    }
    return thing.onTop ? cost : cost / 4;
}

std::vector<Rect> TitlesBesides(const Node& page) {
    std::vector<Rect> titles;
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return titles;
    for (const Ref<Image>& image : canvas->node().GetAllInChildren<Image>()) {
        if (image->Enabled() && IsRibbon(*image) && image->Alpha() >= 0.5f && Shows(image->NodeRef()) &&
            !Within(page, image->NodeRef()))
            titles.push_back(Canvases::ScreenRect(image->NodeRef()));
    }
    return titles;
}

namespace {

constexpr std::string_view NoticeTag = "Notice";

void FindNotices(const Ref<Node>& node, std::vector<Ref<Node>>& found) {
    if (!node->ActiveSelf()) return;
    if (node->Tag() == NoticeTag) found.push_back(node);
    for (const Ref<Node>& child : node->Children()) FindNotices(child, found);
}

}  // namespace

void MarkAsNotice(Node& notice) { notice.SetTag(std::string(NoticeTag)); }

std::vector<Rect> NoticesBesides(const Node& page) {
    std::vector<Rect> notices;
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return notices;
    std::vector<Ref<Node>> marked;
    FindNotices(canvas->NodeRef(), marked);
    for (const Ref<Node>& node : marked) {
        if (!Shows(node) || Within(page, node)) continue;
        std::optional<Rect> box;
        for (const Ref<Image>& image : node->GetAllInChildren<Image>()) {
            if (!image->Enabled() || image->Alpha() < 0.05f || !Shows(image->NodeRef())) continue;
            const Rect drawn = Canvases::ScreenRect(image->NodeRef());
            box = box ? Union(*box, drawn) : drawn;
        }
        if (box) notices.push_back(*box);
    }
    return notices;
}

}  // namespace tamwick
