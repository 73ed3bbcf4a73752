#include "drive/canvas_view.h"

#include <unordered_map>

#include "drive/target.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/tween/tween.h"
#include "engine/world/geometry.h"
#include "engine/world/renderer.h"
#include "ui/events/listeners.h"
#include "ui/page/overlay.h"
#include "ui/page/seen.h"
#include "ui/tween/button_effects.h"
#include "ui/tween/tweener_base.h"

namespace tamwick::CanvasView {
namespace {

template <class T>
std::vector<Ref<T>> AllVisible(Ref<Node> root = {}) {
    if (!root && Canvas::Main()) root = Canvas::Main()->NodeRef();
    if (!root) return {};
    auto graphics = root->GetAllInChildren<T>();
    std::erase_if(graphics,
                  [](const Ref<T>& graphic) { return !graphic->Enabled() || !IsVisible(graphic->NodeRef()); });
    return graphics;
}

// The box round the lines that a text lays out, which may be much smaller than its own.
Rect InkOf(const Ref<Text>& text) {
    const Rect box = text->node().Rect().LocalRect();
    const Vec2 laid = glm::min(text->Lines().size, box.Size());
    const Vec2 spare = box.Size() - laid;
    const Vec2 share = SpareRoomShare(text->GetAlignment());
    const Vec2 min{box.x + spare.x * share.x, box.Max().y - spare.y * share.y - laid.y};
    const Vec2 a = Canvases::LocalToScreen(text->NodeRef(), min);
    const Vec2 b = Canvases::LocalToScreen(text->NodeRef(), min + laid);
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

// The box of each letter or character that a text lays out, on the screen; none for a space.
std::vector<Rect> GlyphsOf(const Ref<Text>& text) {
    std::vector<Rect> glyphs;
    const TextLayout& layout = text->Lines();
    const Rect box = text->node().Rect().LocalRect();
    const Vec2 laid = glm::min(layout.size, box.Size());
    const Vec2 share = SpareRoomShare(text->GetAlignment());
    const float left = box.x + (box.width - laid.x) * share.x;
    const float top = box.Max().y - (box.height - laid.y) * share.y;
    for (const TextLine& line : layout.lines) {
        const float start = left + (laid.x - line.width) * share.x;
        for (const PlacedGlyph& glyph : line.glyphs) {
            if (glyph.advance <= 0 || glyph.character == U' ' || glyph.character == U'\u3000') continue;
            const Vec2 a = Canvases::LocalToScreen(text->NodeRef(),
                                                   {start + glyph.x, top - line.baseline - glyph.size * Font::Descent});
            const Vec2 b = Canvases::LocalToScreen(
                text->NodeRef(), {start + glyph.x + glyph.advance, top - line.baseline + glyph.size * Font::Ascent});
            glyphs.push_back(Rect::FromCorners(glm::min(a, b), glm::max(a, b)));
        }
    }
    return glyphs;
}

// The middle of a box: an arrow's picture has room round its point, and a turned arrow a wider box.
Rect Core(const Rect& box, float share) {
    const Vec2 half = box.Size() * share / 2.0f;
    return Rect::FromCorners(box.Center() - half, box.Center() + half);
}

std::vector<Ref<Node>> VisibleNamed(const Ref<Node>& root, std::string_view name) {
    std::vector<Ref<Node>> found;
    if (!root) return found;
    std::vector<Ref<Node>> open{root};
    while (!open.empty()) {
        const Ref<Node> node = open.back();
        open.pop_back();
        if (!node->ActiveSelf()) continue;
        if (node->Name() == name && IsVisible(node)) found.push_back(node);
        for (const Ref<Node>& child : node->Children()) open.push_back(child);
    }
    return found;
}

}  // namespace

Rect LettersOf(const Ref<Text>& text) { return InkOf(text); }

bool IsVisible(const Ref<Node>& node) {
    if (!node || !node->ActiveInHierarchy()) return false;
    if (!node->GetInParent<Canvas>()) return true;
    // Widened a little, so that a mere holder with no size of its own counts by where it stands.
    const Rect exact = Canvases::ScreenRect(node);
    const Rect box = Rect::FromCorners(exact.Min() - 0.01f, exact.Max() + 0.01f);
    if (node->WorldScale().x == 0 || node->WorldScale().y == 0) return false;
    for (Ref<Node> above = node; above; above = above->Parent()) {
        if (const auto group = above->Get<CanvasGroup>(); group && group->Alpha() < 0.01f) return false;
        if (above->Get<Mask>() && !box.Overlaps(Canvases::ScreenRect(above))) return false;
    }
    return box.Overlaps(Rect::FromCorners(Vec2(0), Vec2(Screen::Size())));
}

std::string TextOf(const Ref<Node>& node) {
    const Ref<Text> text = node->GetInChildren<Text>();
    if (!text) throw DriveFailure(fmt::format("\"{}\" shows no text", PathOf(*node)));
    return text->GetText();
}

std::vector<std::string> Texts(Ref<Node> root) {
    std::vector<std::string> texts;
    for (const Ref<Text>& text : AllVisible<Text>(root)) {
        if (!text->GetText().empty()) texts.push_back(text->GetText());
    }
    return texts;
}

std::vector<std::string> SpilledTexts() {
    std::vector<std::string> paths;
    for (const Ref<Text>& text : AllVisible<Text>()) {
        if (text->Overflows()) paths.push_back(PathOf(text->node()));
    }
    return paths;
}

namespace {

// The page that a node of the canvas belongs to: its ancestor just below the canvas.
Ref<Node> PageOf(Ref<Node> node) {
    const Ref<Node> canvas = Canvas::Main()->NodeRef();
    while (node && node->Parent() != canvas) node = node->Parent();
    return node;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 low = glm::max(a.Min(), b.Min()), high = glm::min(a.Max(), b.Max());
    return Rect::FromCorners(low, glm::max(low, high));
}

float Area(const Rect& box) { return box.width * box.height; }

// What of a box is left inside the masks above it.
Rect Unmasked(const Ref<Node>& node, Rect box) {
    for (Ref<Node> above = node->Parent(); above; above = above->Parent()) {
        if (above->Get<Mask>()) box = Intersection(box, Canvases::ScreenRect(above));
    }
    return box;
}

bool Inside(const Rect& box, const Rect& room) {
    constexpr float Slack = 1;
    return box.x >= room.x - Slack && box.y >= room.y - Slack && box.Max().x <= room.Max().x + Slack &&
           box.Max().y <= room.Max().y + Slack;
}

// What floats over the town follows it out of the window, and flying rewards pass over each other.
bool FollowsTheTown(const Ref<Node>& node) {
    for (Ref<Node> above = node; above; above = above->Parent()) {
        if (above->Name() == "TitleUIRoot") return true;
    }
    return false;
}

// A page popping or fading in, or a bar sliding away, is judged once it has come to rest. Tweens that loop never
// rest.
bool StillMoving(Ref<Node> node) {
    for (; node; node = node->Parent()) {
        if (const auto group = node->Get<CanvasGroup>(); group && group->Alpha() < 0.99f) return true;
        if (Tween::AnyEndingPlays(*node)) return true;
        for (const Ref<UITweenerBase>& tween : node->GetAll<UITweenerBase>()) {
            if (tween->Enabled() && tween->style == UITweenerBase::Style::Once) return true;
        }
    }
    return false;
}

bool IsAncestor(const Node& above, Ref<Node> node) {
    for (; node; node = node->Parent()) {
        if (&*node == &above) return true;
    }
    return false;
}

// How a finding names what a talk covers: a page's title, a button, a figure or else plain words.
std::string_view WhatItIs(const Text& text) {
    switch (KindOf(text)) {
        case Seen::Title: return "the title ";
        case Seen::Button: return "the button ";
        case Seen::Figure: return "the figure ";
        default: return "";
    }
}

bool Blank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char letter) { return std::isspace(letter); });
}

}  // namespace

std::vector<std::string> LayoutFaults() {
    std::vector<std::string> faults;
    if (!Canvas::Main()) return faults;
    const Rect screen = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    struct Seen {
        Ref<Text> text;
        Ref<Node> page;
        Rect ink;
    };
    std::vector<Seen> seen;
    // In the order of drawing, so that a picture drawn after a text and over it hides it.
    const std::vector<Ref<Graphic>> drawn = AllVisible<Graphic>();
    for (size_t at = 0; at < drawn.size(); ++at) {
        const Ref<Text> text = drawn[at].As<Text>();
        if (!text || Blank(text->GetText()) || text->Alpha() < 0.05f || FollowsTheTown(text->NodeRef()) ||
            StillMoving(text->NodeRef()))
            continue;
        const Rect ink = Unmasked(text->NodeRef(), InkOf(text));
        if (Area(ink) <= 0) continue;
        if (!Inside(ink, screen)) faults.push_back(fmt::format("the window's edge cuts {}", PathOf(text->node())));
        const bool hidden = std::any_of(
            drawn.begin() + static_cast<std::ptrdiff_t>(at) + 1, drawn.end(), [&](const Ref<Graphic>& over) {
                return over.As<Image>() && over->Alpha() > 0.9f && !IsAncestor(over->node(), text->NodeRef()) &&
                       Inside(ink, Canvases::ScreenRect(over->NodeRef()));
            });
        if (!hidden) seen.push_back({text, PageOf(text->NodeRef()), ink});
    }
    // A third of the smaller text covered is more than any outline or close line spacing would do.
    constexpr float Covered = 0.33f;
    for (size_t a = 0; a < seen.size(); ++a) {
        for (size_t b = a + 1; b < seen.size(); ++b) {
            const Seen& one = seen[a];
            const Seen& other = seen[b];
            if (one.page != other.page) continue;
            const float shared = Area(Intersection(one.ink, other.ink));
            if (shared <= Covered * std::min(Area(one.ink), Area(other.ink))) continue;
            // The same words twice in one place are a shadow under a text.
            if (one.text->GetText() == other.text->GetText()) continue;
            faults.push_back(
                fmt::format("{} and {} are over each other", PathOf(one.text->node()), PathOf(other.text->node())));
        }
    }
    // An icon that code never filled shows as a white square.
    for (const Ref<Graphic>& graphic : drawn) {
        const Ref<Image> image = graphic.As<Image>();
        // One that code has faded out (until its product is ready, say) shows nothing at all.
        if (!image || image->GetSprite() || image->GetColor() != Color::White() || image->CrossFadeAlpha() < 0.05f ||
            StillMoving(image->NodeRef()))
            continue;
        const Rect box = Canvases::ScreenRect(image->NodeRef());
        if (Area(box) > 0) faults.push_back(fmt::format("{} is a blank white square", PathOf(image->node())));
    }
    for (const Ref<Selectable>& button : AllVisible<Selectable>()) {
        const Rect box = Unmasked(button->NodeRef(), Canvases::ScreenRect(button->NodeRef()));
        // A catcher of taps as large as the window may reach past it.
        const bool catcher = box.width > screen.width / 2 || box.height > screen.height / 2;
        if (!catcher && Area(box) > 0 && !Inside(box, screen) && !FollowsTheTown(button->NodeRef()) &&
            !StillMoving(button->NodeRef()))
            faults.push_back(fmt::format("the window's edge cuts {}", PathOf(button->node())));
    }
    return faults;
}

std::vector<std::string> Pages() {
    std::vector<std::string> pages;
    if (!Canvas::Main()) return pages;
    for (const auto& child : Canvas::Main()->node().ChildList()) {
        if (child->ActiveSelf() && child->Name().starts_with("UIP")) pages.push_back(child->Name());
    }
    return pages;
}

std::string Tree() {
    std::string lines;
    for (const Ref<Graphic>& graphic : AllVisible<Graphic>()) {
        const Rect box = Canvases::ScreenRect(graphic->NodeRef());
        lines += fmt::format("{} [{:.0f} {:.0f} {:.0f}x{:.0f}]", PathOf(graphic->node()), box.x,
                             static_cast<float>(Screen::Height()) - box.Max().y, box.width, box.height);
        if (const Ref<Text> text = graphic.As<Text>()) {
            lines += fmt::format(" {:?}{}", text->GetText(), text->Overflows() ? " (spills)" : "");
        }
        lines += '\n';
    }
    return lines;
}

}  // namespace tamwick::CanvasView

namespace tamwick::CanvasView {

namespace {

// Whether the middle of a picture drawn along its own x, as it is turned, covers a box on the screen: its middle line
// from a fifth to four fifths of its length, and three tenths of its height to either side of it.
bool MiddleCovers(const Ref<Node>& picture, const Rect& box) {
    const Rect local = picture->Rect().LocalRect();
    const Vec2 middle = local.Center();
    const Vec2 from = Canvases::LocalToScreen(picture, {local.x + local.width * 0.2f, middle.y});
    const Vec2 to = Canvases::LocalToScreen(picture, {local.x + local.width * 0.8f, middle.y});
    const Vec2 across = Canvases::LocalToScreen(picture, middle + Vec2(0, local.height * 0.3f)) -
                        Canvases::LocalToScreen(picture, middle);
    constexpr int kAlong = 16, kAcross = 7;
    for (int i = 0; i <= kAlong; ++i) {
        for (int j = 0; j <= kAcross; ++j) {
            const Vec2 point = from + (to - from) * (static_cast<float>(i) / kAlong) +
                               across * (static_cast<float>(j) / kAcross * 2 - 1);
            if (box.Contains(point)) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> GuideOverlaps() {
    std::vector<std::string> found;
    if (!Canvas::Main()) return found;
    std::vector<Ref<Node>> guides;
    for (const Ref<Node>& page : Canvas::Main()->node().Children()) {
        if (page->ActiveSelf() && page->Name().starts_with("UIPGuide")) guides.push_back(page);
    }
    const Ref<Node> hud = Canvas::Main()->node().Find("UIPMainGameMenu");  // none while loading
    std::vector<std::pair<std::string, Rect>> counters;
    for (const char* counter : {"BtnExpLvl", "BtnCoin", "BtnCash"}) {
        for (const Ref<Node>& node : VisibleNamed(hud, counter))
            counters.emplace_back(counter, Canvases::ScreenRect(node));
    }

    // Words that a page drawn over them hides are not the arrow's doing.
    std::vector<Ref<Text>> texts;
    const std::vector<Ref<Graphic>> drawn = AllVisible<Graphic>();
    for (size_t at = 0; at < drawn.size(); ++at) {
        const Ref<Text> text = drawn[at].As<Text>();
        if (!text || text->GetText().empty()) continue;
        const Rect ink = InkOf(text);
        const bool hidden = std::any_of(
            drawn.begin() + static_cast<std::ptrdiff_t>(at) + 1, drawn.end(), [&](const Ref<Graphic>& over) {
                return over.As<Image>() && over->Alpha() > 0.9f &&
                       !PageOf(over->NodeRef())->Name().starts_with("UIPGuide") &&
                       !IsAncestor(over->node(), text->NodeRef()) && Inside(ink, Canvases::ScreenRect(over->NodeRef()));
            });
        if (!hidden) texts.push_back(text);
    }
    for (const Ref<Node>& guide : guides) {
        for (const Ref<Node>& arrow : VisibleNamed(guide, "ImgArrow")) {
            for (const Ref<Image>& picture : AllVisible<Image>(arrow)) {
                const Rect point = Core(Canvases::ScreenRect(picture->NodeRef()), 0.6f);
                for (const Ref<Text>& text : texts) {
                    if (!MiddleCovers(picture->NodeRef(), InkOf(text))) continue;
                    found.push_back(fmt::format("the arrow {} covers \"{}\"", PathOf(*arrow), text->GetText()));
                }
                for (const auto& [name, box] : counters) {
                    if (point.Overlaps(box))
                        found.push_back(fmt::format("the arrow {} covers {}", PathOf(*arrow), name));
                }
            }
        }
        for (const Ref<Image>& picture : AllVisible<Image>(guide)) {
            const std::string path = PathOf(picture->node());
            const bool talks = path.find("/contain") != std::string::npos || path.find("/ImgTalk") != std::string::npos;
            if (!talks || picture->node().Name() == "Triangle") continue;
            const Rect bubble = Canvases::ScreenRect(picture->NodeRef());
            for (const auto& [name, box] : counters) {
                if (bubble.Overlaps(box)) found.push_back(fmt::format("the talk {} covers {}", path, name));
            }
        }
    }
    return found;
}

std::vector<std::string> GuideTalkOverWords() {
    std::vector<std::string> found;
    if (!Canvas::Main()) return found;
    std::vector<std::pair<std::string, Rect>> talks;
    for (const Ref<Node>& page : Canvas::Main()->node().Children()) {
        if (!page->ActiveSelf() || !page->Name().starts_with("UIPGuide")) continue;
        for (const Ref<Image>& picture : AllVisible<Image>(page)) {
            const std::string path = PathOf(picture->node());
            const bool talking = path.find("/contain") != std::string::npos ||
                                 path.find("/ImgTalk") != std::string::npos ||
                                 path.find("/ImgNPCBg") != std::string::npos || path.find("/npc") != std::string::npos;
            if (talking && picture->node().Name() != "Triangle" && !StillMoving(picture->NodeRef()))
                talks.emplace_back(path, Canvases::ScreenRect(picture->NodeRef()));
        }
    }
    if (talks.empty()) return found;
    const auto guides = [](const Ref<Node>& node) { return PageOf(node)->Name().starts_with("UIPGuide"); };
    const std::vector<Ref<Graphic>> drawn = AllVisible<Graphic>();
    for (size_t at = 0; at < drawn.size(); ++at) {
        const Ref<Text> text = drawn[at].As<Text>();
        if (!text || Blank(text->GetText()) || text->Alpha() < 0.05f || guides(text->NodeRef()) ||
            FollowsTheTown(text->NodeRef()) || StillMoving(text->NodeRef()))
            continue;
        const Rect ink = Unmasked(text->NodeRef(), InkOf(text));
        if (Area(ink) <= 0) continue;
        // Words that a page drawn over them hides are not the talk's doing.
        const bool hidden = std::any_of(
            drawn.begin() + static_cast<std::ptrdiff_t>(at) + 1, drawn.end(), [&](const Ref<Graphic>& over) {
                return over.As<Image>() && over->Alpha() > 0.9f && !guides(over->NodeRef()) &&
                       !IsAncestor(over->node(), text->NodeRef()) && Inside(ink, Canvases::ScreenRect(over->NodeRef()));
            });
        if (hidden) continue;
        // A third of the words, or most of one letter or character: in Chinese one hidden character can be a word
        // lost.
        const std::vector<Rect> glyphs = GlyphsOf(text);
        for (const auto& [path, box] : talks) {
            const bool cut = std::ranges::any_of(glyphs, [&](const Rect& glyph) {
                return Area(Intersection(Unmasked(text->NodeRef(), glyph), box)) > 0.5f * Area(glyph);
            });
            if (!cut && Area(Intersection(ink, box)) < 0.33f * Area(ink)) continue;
            found.push_back(fmt::format("the talk {} covers {}\"{}\"", path, WhatItIs(*text), text->GetText()));
            break;
        }
    }
    return found;
}

}  // namespace tamwick::CanvasView

namespace tamwick::CanvasView {

namespace {

// What a finger can press on a page: a button, a tab, a cell that squashes; not a panel that takes taps all over.
bool IsButton(const Ref<Node>& node, float largest) {
    const bool presses = node->Get<Selectable>() || node->Get<UIPressEffect>() ||
                         (node->Get<EventClickListener>() && node->Get<EventClickListener>()->onPointerClick);
    if (!presses) return false;
    const Rect box = Canvases::ScreenRect(node);
    return box.width * box.height < largest && box.width > 1 && box.height > 1;
}

const Overlay* OverlayOf(Ref<Node> node) {
    for (; node; node = node->Parent()) {
        if (const Ref<Overlay> mark = node->Get<Overlay>()) return &*mark;
    }
    return nullptr;
}

// What an overlay draws, as boxes on the screen: its pictures and words, and each particle that it flies.
struct Drawn {
    const Overlay* overlay;
    std::vector<Rect> boxes;
    std::vector<Rect> words;
    std::vector<Rect> particles;
};

// How faded a node is by the groups above it.
float GroupAlpha(Ref<Node> node) {
    float alpha = 1;
    for (; node; node = node->Parent()) {
        if (const auto group = node->Get<CanvasGroup>()) alpha *= group->Alpha();
    }
    return alpha;
}

// An overlay is judged as it is, moving or not: most of them float or fade all their short lives.
std::optional<Drawn> DrawnBy(const Overlay& overlay) {
    const Ref<Node> root = overlay.NodeRef();
    if (!IsVisible(root) || GroupAlpha(root) < 0.3f) return std::nullopt;
    Drawn drawn{&overlay, {}, {}, {}};
    for (const Ref<Graphic>& graphic : AllVisible<Graphic>(root)) {
        if (graphic->Alpha() < 0.3f || GroupAlpha(graphic->NodeRef()) < 0.3f) continue;
        if (const Ref<Text> text = graphic.As<Text>()) {
            if (Blank(text->GetText())) continue;
            drawn.boxes.push_back(Unmasked(text->NodeRef(), InkOf(text)));
            drawn.words.push_back(drawn.boxes.back());
        } else if (graphic.As<Image>()) {
            drawn.boxes.push_back(Unmasked(graphic->NodeRef(), Canvases::ScreenRect(graphic->NodeRef())));
        }
    }
    const Ref<Canvas> canvas = Canvas::Main();
    for (const Ref<Renderer>& renderer : root->GetAllInChildren<Renderer>()) {
        if (!renderer->Enabled() || !renderer->node().ActiveInHierarchy()) continue;
        Geometry geometry;
        renderer->Build(geometry, Viewpoint{});
        // Quads, corner by corner; a piece faded nearly out is not seen.
        for (size_t at = 0; at + 4 <= geometry.vertices.size(); at += 4) {
            if (geometry.vertices[at].color.a < 60) continue;
            Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
            for (size_t corner = at; corner < at + 4; ++corner) {
                const Vec2 point = canvas->WorldToScreen(geometry.vertices[corner].position);
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
            drawn.particles.push_back(Rect::FromCorners(low, high));
        }
    }
    return drawn;
}

// The share of a box that any of the boxes covers, counted on a grid of points.
float CoveredShare(const Rect& box, const std::vector<Rect>& cover) {
    constexpr int Steps = 8;
    int covered = 0;
    for (int i = 0; i < Steps; ++i) {
        for (int j = 0; j < Steps; ++j) {
            const Vec2 point = box.Min() + box.Size() * Vec2((i + 0.5f) / Steps, (j + 0.5f) / Steps);
            if (std::ranges::any_of(cover, [&](const Rect& over) { return over.Contains(point); })) ++covered;
        }
    }
    return static_cast<float>(covered) / (Steps * Steps);
}

// Whether any piece lies half or more over the box.
bool AnyPieceOver(const Rect& box, const std::vector<Rect>& pieces) {
    return std::ranges::any_of(pieces, [&](const Rect& piece) {
        return Area(piece) > 0 && Area(Intersection(piece, box)) >= 0.5f * Area(piece);
    });
}

}  // namespace

std::vector<std::string> OverlayFaults() {
    std::vector<std::string> found;
    if (!Canvas::Main()) return found;
    const Ref<Node> canvas = Canvas::Main()->NodeRef();
    const Vec2 screen(Screen::Size());
    const float largest = screen.x * screen.y / 24;

    // Every node in the order of drawing, so that what is drawn later is known to be drawn over.
    std::unordered_map<const Node*, int> order;
    std::vector<Ref<Node>> open{canvas};
    while (!open.empty()) {
        const Ref<Node> node = open.back();
        open.pop_back();
        if (!node->ActiveSelf()) continue;
        order.emplace(&*node, static_cast<int>(order.size()));
        const auto children = node->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) open.push_back(*child);
    }

    std::vector<Drawn> overlays;
    for (const Ref<Overlay>& mark : canvas->GetAllInChildren<Overlay>()) {
        if (OverlayOf(mark->node().Parent()) || !mark->Enabled()) continue;  // a mark inside another counts as it
        if (auto drawn = DrawnBy(*mark)) {
            overlays.push_back(std::move(*drawn));
        } else if (!mark->popup && GroupAlpha(mark->NodeRef()) < 0.3f) {
            // Faded in too little to be seen, or faded out, it must not catch what a finger meant for what is under it.
            const Ref<Node> hit = EventSystem::HitTest(Canvases::ScreenRect(mark->NodeRef()).Center());
            if (hit && IsAncestor(mark->node(), hit))
                found.push_back(fmt::format("{} takes taps while it is not seen", PathOf(mark->node())));
        }
    }
    const auto within = [](const Node& above, Ref<Node> node) { return IsAncestor(above, std::move(node)); };

    for (const auto& [node, index] : order) {
        const Ref<Node> button(const_cast<Node*>(node));
        if (!IsButton(button, largest) || OverlayOf(button) || !IsVisible(button) || StillMoving(button)) continue;
        if (PageOf(button) && PageOf(button)->Name().starts_with("UIPGuide")) continue;
        const Rect box = Unmasked(button, Canvases::ScreenRect(button));
        if (Area(box) <= 1) continue;
        // Where a finger on it lands: on it, on an overlay, or on something else that covers it on purpose (a dialog
        // over its page, the dark behind one).
        int own = 0;
        const Overlay* taking = nullptr;
        int taken = 0;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const Vec2 point = box.Min() + box.Size() * Vec2(0.2f + 0.3f * i, 0.2f + 0.3f * j);
                const Ref<Node> hit = EventSystem::HitTest(point);
                if (!hit) continue;
                if (within(*button, hit)) {
                    ++own;
                } else if (const Overlay* over = OverlayOf(hit)) {
                    taking = over;
                    ++taken;
                }
            }
        }
        if (own == 0 && taken == 0) continue;
        const std::string name = PathOf(*button);
        if (taking && !taking->popup && taken >= 2)
            found.push_back(fmt::format("{} takes the taps meant for {}", PathOf(taking->node()), name));
        for (const Drawn& drawn : overlays) {
            if (drawn.overlay->popup || within(drawn.overlay->node(), button) ||
                order.at(&drawn.overlay->node()) < index)
                continue;
            if (CoveredShare(box, drawn.boxes) > 0.15f)
                found.push_back(fmt::format("{} covers the button {}", PathOf(drawn.overlay->node()), name));
            else if (AnyPieceOver(box, drawn.particles))
                found.push_back(fmt::format("{} flies over the button {}", PathOf(drawn.overlay->node()), name));
        }
    }
    // Words of an overlay written over the words of a page.
    for (const Ref<Text>& text : AllVisible<Text>()) {
        if (Blank(text->GetText()) || text->Alpha() < 0.3f || OverlayOf(text->NodeRef()) ||
            FollowsTheTown(text->NodeRef()) || PageOf(text->NodeRef())->Name().starts_with("UIPGuide"))
            continue;
        const Rect ink = Unmasked(text->NodeRef(), InkOf(text));
        if (Area(ink) <= 1) continue;
        for (const Drawn& drawn : overlays) {
            if (drawn.overlay->popup || order.at(&drawn.overlay->node()) < order.at(&text->node())) continue;
            const bool over = std::ranges::any_of(drawn.words, [&](const Rect& words) {
                return Area(Intersection(words, ink)) > 0.33f * std::min(Area(words), Area(ink));
            });
            if (over)
                found.push_back(
                    fmt::format("{} is written over \"{}\"", PathOf(drawn.overlay->node()), text->GetText()));
        }
    }
    for (const Drawn& drawn : overlays) {
        const Ref<Node>& about = drawn.overlay->about;
        if (!about || !IsVisible(about)) continue;
        const Rect box = Unmasked(about, Canvases::ScreenRect(about));
        if (Area(box) > 1 && CoveredShare(box, drawn.boxes) > 0.25f)
            found.push_back(
                fmt::format("{} covers what it is about, {}", PathOf(drawn.overlay->node()), PathOf(*about)));
    }
    std::ranges::sort(found);
    found.erase(std::ranges::unique(found).begin(), found.end());
    return found;
}

}  // namespace tamwick::CanvasView
