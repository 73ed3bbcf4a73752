#include "drive/canvas_view.h"

#include "drive/target.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/tween/tween.h"
#include "ui/page/seen.h"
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
