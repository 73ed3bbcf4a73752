#include "ui/tips/clear_spot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/text/text_layout.h"
#include "ui/events/listeners.h"
#include "ui/page/full_screen_block.h"
#include "ui/page/overlay.h"
#include "ui/page/page_core.h"
#include "ui/tween/button_effects.h"

namespace tamwick::ClearSpot {
namespace {

float Area(const Rect& box) { return std::max(0.0f, box.width) * std::max(0.0f, box.height); }

Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 low = glm::max(a.Min(), b.Min()), high = glm::min(a.Max(), b.Max());
    return Rect::FromCorners(low, glm::max(low, high));
}

// A node's box as the player sees it: cut by the masks above it, and empty when a group above fades it out.
Rect Seen(const Ref<Node>& node, Rect box) {
    for (Ref<Node> above = node; above; above = above->Parent()) {
        if (const auto group = above->Get<CanvasGroup>(); group && group->Alpha() < 0.3f) return {};
        if (above != node && above->Get<Mask>()) box = Intersection(box, Canvases::ScreenRect(above));
    }
    return box;
}

// The box round the lines that a text lays out, which may be much smaller than its own.
Rect Ink(const Text& text) {
    const Ref<Node> node = text.NodeRef();
    const Rect box = node->Rect().LocalRect();
    const Vec2 laid = glm::min(text.Lines().size, box.Size());
    const Vec2 share = SpareRoomShare(text.GetAlignment());
    const Vec2 low{box.x + (box.width - laid.x) * share.x, box.Max().y - (box.height - laid.y) * share.y - laid.y};
    const Vec2 a = Canvases::LocalToScreen(node, low), b = Canvases::LocalToScreen(node, low + laid);
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

bool Presses(const Node& node) {
    if (node.Get<Selectable>() || node.Get<UIPressEffect>()) return true;
    const auto click = node.Get<EventClickListener>();
    return click && click->onPointerClick;
}

bool Within(const Ref<Node>& above, Ref<Node> node) {
    for (; node; node = node->Parent()) {
        if (node == above) return true;
    }
    return false;
}

// A finger put on the button lands on it, or on the dark behind a dialog or on a page on its way out, which give the
// button back soon, perhaps while the notice still stands; not on a page that stays over it.
bool Reachable(const Ref<Node>& button, const Rect& box) {
    for (const Vec2& share : {Vec2(0.5f), Vec2(0.25f), Vec2(0.75f), Vec2(0.25f, 0.75f), Vec2(0.75f, 0.25f)}) {
        const Ref<Node> hit = EventSystem::HitTest(box.Min() + box.Size() * share);
        if (!hit) continue;
        if (Within(button, hit) || hit->GetInParent<UIFullScreenBlock>()) return true;
        if (const auto page = hit->GetInParent<UIPageCore>(); page && !page->pVisible()) return true;
    }
    return false;
}

// A picture that says something by itself, an icon, a face, a tick, as against a panel or a plate that words and
// buttons stand on: its sprite is drawn whole, not sliced round a stretched middle.
const Image* Picture(const Node& node) {
    const auto image = node.Get<Image>();
    if (!image || !image->Enabled() || !image->GetSprite() || image->Alpha() < 0.3f) return nullptr;
    if (const auto mask = node.Get<Mask>(); mask && !mask->ShowsGraphic()) return nullptr;
    const Image::Type type = image->GetType();
    if (type == Image::Type::Sliced || type == Image::Type::Tiled) return nullptr;
    return type != Image::Type::Auto || image->GetSprite()->border == Vec4(0) ? &*image : nullptr;
}

// The plate or bubble that words are written on, as one with them: a notice on its rim would read as pinned to it.
// It is the sliced picture just above the words that is not much larger than their own box.
Ref<Node> Plate(const Ref<Node>& words) {
    constexpr int kLevels = 2;
    constexpr float kLargest = 2.5f;
    const float own = Area(Canvases::ScreenRect(words));
    Ref<Node> above = words;
    for (int level = 0; level <= kLevels && above; ++level, above = above->Parent()) {
        const auto image = above->Get<Image>();
        if (!image || !image->Enabled() || !image->GetSprite() || image->Alpha() < 0.3f) continue;
        if (Picture(*above)) continue;
        return Area(Canvases::ScreenRect(above)) <= kLargest * own ? above : Ref<Node>();
    }
    return {};
}

// The rim of a panel, a band along each edge: what comes up by itself lies wholly inside a window or wholly beside
// it, never half over its frame.
void AddRim(const Rect& panel, float width, std::vector<Rect>& taken) {
    const float w = std::min({width, panel.width / 2, panel.height / 2});
    if (w <= 0) return;
    taken.push_back(Rect{panel.x, panel.y, panel.width, w});
    taken.push_back(Rect{panel.x, panel.Max().y - w, panel.width, w});
    taken.push_back(Rect{panel.x, panel.y, w, panel.height});
    taken.push_back(Rect{panel.Max().x - w, panel.y, w, panel.height});
}

}  // namespace

TakenPlan::TakenPlan(const Ref<Node>& root, Keep keep) {
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return;
    const Rect screen = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    // A panel that takes taps all over is what the buttons stand on, not one of them.
    const float largest = Area(screen) / 24;
    // How wide a window's rim is kept at the least, in canvas units: its frame's own width where that is wider.
    constexpr float kRim = 10;
    const Ref<Node>& top = canvas->NodeRef();
    const float pixels = glm::length(Canvases::LocalToScreen(top, {1, 0}) - Canvases::LocalToScreen(top, {0, 0}));
    // Where a node stands: over the town, inside a view that a mask cuts (a list, a map, the mine's shaft, whose
    // pictures are the scenery that a tip may point into), and inside which button, if any.
    struct Open {
        Ref<Node> node;
        bool overTown = false, masked = false;
        int button = kAlways;
    };
    std::vector<Open> open{{root ? root : canvas->NodeRef()}};
    while (!open.empty()) {
        Open at = open.back();
        open.pop_back();
        const Ref<Node>& node = at.node;
        // A page on its way out leaves nothing to keep in view.
        const auto page = node->Get<UIPageCore>();
        if (!node->ActiveInHierarchy() || node->Get<Overlay>() || (page && !page->pVisible()) ||
            node->WorldScale().x == 0 || node->WorldScale().y == 0)
            continue;
        at.overTown = at.overTown || node->Name() == "TitleUIRoot";
        if (Presses(*node)) {
            const Rect box = Intersection(Seen(node, Canvases::ScreenRect(node)), screen);
            // What a button draws beyond its box, a tick or a face, counts as it does: when a finger reaches it.
            if (Area(box) > 1 && Area(box) < largest) {
                at.button = static_cast<int>(m_Buttons.size());
                m_Buttons.push_back({node, box});
                m_Boxes.push_back({box, at.button});
                From(node);
            }
        }
        // Words and pictures over the town follow it out of the way.
        const auto text = node->Get<Text>();
        if (!at.overTown && text && text->Enabled() && text->Alpha() >= 0.3f &&
            text->GetText().find_first_not_of(" \n\t") != std::string::npos) {
            const Ref<Node> plate = keep == Keep::All ? Plate(node) : Ref<Node>();
            const Rect box = Intersection(Seen(node, plate ? Canvases::ScreenRect(plate) : Ink(*text)), screen);
            if (Area(box) > 1) {
                m_Boxes.push_back({box, kAlways});
                From(plate ? plate : node);
            }
        }
        if (keep == Keep::All && !at.overTown && !node->Get<UIFullScreenBlock>()) {
            if (Picture(*node)) {
                const Rect box = Intersection(Seen(node, Canvases::ScreenRect(node)), screen);
                const bool counts = at.button != kAlways || !at.masked;
                if (counts && Area(box) > 1 && Area(box) < largest) {
                    m_Boxes.push_back({box, at.button});
                    From(node);
                }
            } else if (const auto panel = node->Get<Image>(); panel && panel->Enabled() && panel->GetSprite() &&
                                                              panel->Alpha() >= 0.3f && at.button == kAlways) {
                const Rect box = Seen(node, Canvases::ScreenRect(node));
                const Vec4 border = panel->GetSprite()->border;
                const float rim = std::max({kRim, border.x, border.y, border.z, border.w}) * pixels;
                if (Area(box) >= largest && Area(box) < 0.8f * Area(screen)) {
                    std::vector<Rect> rim4;
                    AddRim(box, rim, rim4);
                    for (const Rect& band : rim4) m_Boxes.push_back({band, kAlways});
                    From(node);
                }
            }
        }
        at.masked = at.masked || node->Get<Mask>();
        for (const Ref<Node>& child : node->Children()) {
            Open next = at;
            next.node = child;
            open.push_back(std::move(next));
        }
    }
}

void TakenPlan::From(const Ref<Node>& node) {
    const RectTransform* rect = node->RectOrNull();
    m_From.push_back({node.Get(), node->PoseVersion(), rect ? rect->Size() : Vec2(0)});
}

bool TakenPlan::Still() const {
    return std::ranges::all_of(m_From, [](const Source& source) {
        const Node* node = source.node.Get();
        const RectTransform* rect = node ? node->RectOrNull() : nullptr;
        return node && node->PoseVersion() == source.pose && (rect ? rect->Size() : Vec2(0)) == source.size;
    });
}

std::vector<Rect> TakenPlan::Reached() const {
    std::vector<bool> reached;
    reached.reserve(m_Buttons.size());
    for (const auto& [button, box] : m_Buttons) reached.push_back(button && Reachable(button, box));
    std::vector<Rect> taken;
    for (const auto& [box, button] : m_Boxes) {
        if (button == kAlways || reached[button]) taken.push_back(box);
    }
    return taken;
}

std::vector<Rect> Taken(const Ref<Node>& root, Keep keep) { return TakenPlan(root, keep).Reached(); }

std::optional<Rect> Extent(const Ref<Node>& page) {
    std::optional<Rect> extent;
    for (const Rect& box : Taken(page)) {
        extent =
            extent ? Rect::FromCorners(glm::min(extent->Min(), box.Min()), glm::max(extent->Max(), box.Max())) : box;
    }
    return extent;
}

float Hidden(const Rect& box, std::span<const Rect> taken) {
    float hidden = 0;
    for (const Rect& other : taken) hidden += Area(Intersection(box, other));
    return hidden;
}

std::vector<float> GridLines(float from, float min, float max, float step) {
    std::vector<float> at{std::clamp(from, min, max)};
    for (float offset = step; at[0] - offset >= min || at[0] + offset <= max; offset += step) {
        if (at[0] - offset >= min) at.push_back(at[0] - offset);
        if (at[0] + offset <= max) at.push_back(at[0] + offset);
    }
    return at;
}

Vec2 Nearest(Vec2 preferred, Vec2 size, const Rect& room, std::span<const Rect> taken, float step) {
    const Vec2 half = size / 2.0f;
    const Vec2 low = room.Min() + half, high = room.Max() - half;
    if (step <= 0 || low.x > high.x || low.y > high.y) return preferred;
    std::vector<Vec2> places;
    for (const float x : GridLines(preferred.x, low.x, high.x, step)) {
        for (const float y : GridLines(preferred.y, low.y, high.y, step)) places.emplace_back(x, y);
    }
    std::ranges::stable_sort(places, {}, [&](Vec2 place) { return glm::length(place - preferred); });
    Vec2 best = places.front();
    float least = std::numeric_limits<float>::max();
    for (const Vec2& place : places) {
        const float hidden = Hidden(Rect::FromCorners(place - half, place + half), taken);
        if (hidden == 0) return place;
        if (hidden < least) {
            best = place;
            least = hidden;
        }
    }
    return best;
}

}  // namespace tamwick::ClearSpot
