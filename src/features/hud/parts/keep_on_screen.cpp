#include "features/hud/parts/keep_on_screen.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/sequence.h"
#include "features/hud/uip_main_game_menu.h"
#include "ui/events/listeners.h"
#include "ui/page/overlay.h"
#include "ui/tips/clear_spot.h"
#include "ui/tween/button_effects.h"

namespace tamwick {
namespace {

constexpr float kEdgeMargin = 12;
constexpr float kTopBarHeight = 88;
constexpr float kLongestShift = 600;

// At the frame's end, since some owners place their piece only then.
Sequence CorKeepOnScreen(Ref<Node> body, float clearBelow) {
    while (body) {
        MoveOntoScreen(body, clearBelow);
        co_await EndOfFrame{};
    }
}

// What the HUD's buttons and words take of the screen. Finding them tries a finger on every button, which is dear,
// so they are found again only once the HUD may look otherwise: a node of the interface shown, hidden, added or
// removed (so a page that opens over the buttons or closes counts too), a component on one switched on or off, a
// picture made to take touches or let them through, a new size of the window, or a move, resize, fade or new words of
// a part of the HUD that a finger or an eye could meet. Between those, the buttons stay put.
class HudTakenAreas {
public:
    static HudTakenAreas& Instance() {
        static HudTakenAreas areas;
        return areas;
    }

    // Looked at once a frame, for all the pieces that step clear of the HUD.
    const std::vector<Rect>& Get() {
        const int64_t frame = Time::FrameCount();
        if (std::exchange(m_LookedIn, frame) != frame && !StillHolds()) {
            if (SameParts()) {
                FindChangedParts();
            } else {
                Find();
            }
        }
        return m_Taken;
    }
    const std::vector<Rect>& AsLastFound() const { return m_Taken; }
    // Whether a node of the interface has come, gone, shown or hidden since: what is cheap to look at.
    bool TreeChanged() const { return m_Interface != InterfaceChanges() || m_Screen != Screen::Size(); }
    // Rises each time the areas are found to be other than they were.
    uint64_t Version() {
        Get();
        return m_Version;
    }
    uint64_t VersionAsLastFound() const { return m_Version; }

private:
    // One part of the HUD and how it stood when the areas were found.
    struct Watched {
        Ref<const Node> node;
        uint32_t pose = 0;
        Vec2 size{0};
        Ref<Text> text;
        std::string words;
        float textAlpha = 0;
        Ref<CanvasGroup> group;
        float groupAlpha = 0;
        bool blocks = true;

        static float SeenAlpha(const Text& text) { return text.Enabled() ? text.Alpha() : -1; }

        explicit Watched(const Node& of) : node(&of), pose(of.PoseVersion()) {
            if (const RectTransform* rect = of.RectOrNull()) size = rect->Size();
            if (Text* found = of.Peek<Text>()) {
                text = found;
                words = found->GetText();
                textAlpha = SeenAlpha(*found);
            }
            if (CanvasGroup* found = of.Peek<CanvasGroup>()) {
                group = found;
                groupAlpha = found->Alpha();
                blocks = found->BlocksRaycasts();
            }
        }
        bool Same() const {
            const Node* now = node.Get();
            if (!now || now->PoseVersion() != pose) return false;
            if (const RectTransform* rect = now->RectOrNull(); rect && rect->Size() != size) return false;
            if (text.GetLifeline().Tied()) {
                const Text* seen = text.Get();
                if (!seen || seen->GetText() != words || SeenAlpha(*seen) != textAlpha) return false;
            }
            if (group.GetLifeline().Tied()) {
                const CanvasGroup* seen = group.Get();
                if (!seen || seen->Alpha() != groupAlpha || seen->BlocksRaycasts() != blocks) return false;
            }
            return true;
        }
    };

    // What can take room: what a finger presses and what the pages say, and what fades or cuts them.
    static bool Matters(const Node& node) {
        return node.Peek<Selectable>() || node.Peek<UIPressEffect>() || node.Peek<EventClickListener>() ||
               node.Peek<Text>() || node.Peek<CanvasGroup>() || node.Peek<Mask>();
    }

    // What is added, removed, shown or hidden on the interface but for the pieces over the town, which the HUD's
    // areas leave out: a page that opens over the buttons or closes, a button that shows or hides.
    static uint64_t InterfaceChanges() {
        const Node* root = &Hud().node();
        while (root->Parent()) root = root->Parent().Get();
        const Ref<Node>& overTown = Hud().pTitleUIRoot;
        return Scenes::TreeVersion(*root) - (overTown ? Scenes::TreeVersion(*overTown) : 0);
    }

    bool StillHolds() const {
        if (m_Interface != InterfaceChanges() || m_Screen != Screen::Size() || m_Hud != &Hud().node()) return false;
        return std::ranges::all_of(m_Parts,
                                   [](const Part& part) { return std::ranges::all_of(part.watched, &Watched::Same); });
    }

    // A part of the HUD, a button or a panel of them, and how it stood when its areas were found.
    struct Part {
        Ref<Node> node;
        uint64_t tree = 0;
        std::vector<Watched> watched;
        ClearSpot::TakenPlan plan;

        // Whether nothing of it has come, gone, shown or hidden, moved, faded or taken new words since, so that its
        // areas are what they were but for which of its buttons a finger reaches, which what lies over it decides.
        bool Same() const {
            const Node* now = node.Get();
            return now && Scenes::TreeVersion(*now) == tree && std::ranges::all_of(watched, &Watched::Same) &&
                   plan.Still();
        }
    };

    // The HUD's parts that its areas are found among.
    static std::vector<Node*> PartsNow() {
        std::vector<Node*> parts;
        for (const auto& part : Hud().node().ChildList()) {
            if (part.get() != Hud().pTitleUIRoot.Get() && part->ActiveInHierarchy()) parts.push_back(part.get());
        }
        return parts;
    }

    // Whether the HUD stands as it did, in the same window, with the same parts: then only the parts that changed
    // are looked through again.
    bool SameParts() const {
        if (m_Screen != Screen::Size() || m_Hud != &Hud().node() || !std::ranges::all_of(m_Around, &Watched::Same))
            return false;
        return std::ranges::equal(PartsNow(), m_Parts, [](Node* node, const Part& part) { return part.node == node; });
    }

    // What the areas are found among: an overlay is left out, as it follows what it speaks of.
    static void Watch(const Node& node, std::vector<Watched>& watched) {
        if (!node.ActiveInHierarchy() || node.Peek<Overlay>()) return;
        if (Matters(node)) watched.emplace_back(node);
        for (const auto& child : node.ChildList()) Watch(*child, watched);
    }

    static void Look(Part& part) {
        part.watched.clear();
        part.plan = ClearSpot::TakenPlan(part.node, ClearSpot::Keep::All);
        Watch(*part.node, part.watched);
        // Read last: finding the areas may itself have made or dropped a node.
        part.tree = Scenes::TreeVersion(*part.node);
    }

    void Find() {
        m_Parts.clear();
        m_Around.clear();
        m_Hud = &Hud().node();
        m_Screen = Screen::Size();
        for (Node* node : PartsNow()) Look(m_Parts.emplace_back(Part{node}));
        // The HUD and the pages that it stands in fade and cut it as a whole.
        for (const Node* above = m_Hud; above; above = above->Parent().Get()) m_Around.emplace_back(*above);
        FindReached();
    }

    void FindChangedParts() {
        for (Part& part : m_Parts) {
            if (!part.Same()) Look(part);
        }
        FindReached();
    }

    // Which of the buttons found a finger reaches: what lies over them decides.
    void FindReached() {
        std::vector<Rect> before = std::exchange(m_Taken, {});
        for (const Part& part : m_Parts) std::ranges::move(part.plan.Reached(), std::back_inserter(m_Taken));
        // Read last: finding the areas may itself have made or dropped a node.
        m_Interface = InterfaceChanges();
        if (m_Taken != before) ++m_Version;
    }

    std::vector<Rect> m_Taken;
    std::vector<Part> m_Parts;
    std::vector<Watched> m_Around;
    uint64_t m_Interface = 0;
    Vec2i m_Screen{-1};
    const Node* m_Hud = nullptr;
    uint64_t m_Version = 0;
    int64_t m_LookedIn = -1;
};

bool Inside(const Rect& box, const Rect& room) {
    // A pixel's grace, since the piece may already stand right at the room's edge.
    return glm::all(glm::greaterThanEqual(box.Min() + 1.0f, room.Min())) &&
           glm::all(glm::lessThanEqual(box.Max() - 1.0f, room.Max()));
}

Rect Moved(const Rect& box, Vec2 way) { return Rect::FromCorners(box.Min() + way, box.Max() + way); }

// The shortest step along one axis that leaves the box clear of the buttons and in the room, if there is one.
std::optional<Vec2> StepAlongAnAxis(const Rect& box, const Rect& room, std::span<const Rect> buttons, Vec2 gap) {
    std::vector<Vec2> ways;
    for (const Rect& button : buttons) {
        if (!box.Overlaps(button)) continue;
        ways.insert(ways.end(),
                    {Vec2(button.Max().x - box.Min().x + gap.x, 0), Vec2(button.Min().x - box.Max().x - gap.x, 0),
                     Vec2(0, button.Max().y - box.Min().y + gap.y), Vec2(0, button.Min().y - box.Max().y - gap.y)});
    }
    std::ranges::sort(ways, {}, [](Vec2 way) { return glm::length(way); });
    for (const Vec2& way : ways) {
        const Rect moved = Moved(box, way);
        if (Inside(moved, room) && ClearSpot::Hidden(moved, buttons) <= 0) return way;
    }
    return std::nullopt;
}

// The shortest step along both axes at once that leaves the box clear of the buttons and in the room, if there is
// one: round a corner of the buttons that it lies on or beside, as a sign between two of them steps up and aside.
std::optional<Vec2> StepRoundACorner(const Rect& box, const Rect& room, std::span<const Rect> buttons, Vec2 gap) {
    std::vector<float> across{0}, up{0};
    const Rect near = Rect::FromCorners(box.Min() - box.Size(), box.Max() + box.Size());
    for (const Rect& button : buttons) {
        if (!near.Overlaps(button)) continue;
        across.insert(across.end(), {button.Max().x - box.Min().x + gap.x, button.Min().x - box.Max().x - gap.x});
        up.insert(up.end(), {button.Max().y - box.Min().y + gap.y, button.Min().y - box.Max().y - gap.y});
    }
    std::optional<Vec2> best;
    for (const float x : across) {
        for (const float y : up) {
            const Vec2 way(x, y);
            if (best && glm::length(way) >= glm::length(*best)) continue;
            const Rect moved = Moved(box, way);
            if (Inside(moved, room) && ClearSpot::Hidden(moved, buttons) <= 0) best = way;
        }
    }
    return best;
}

// The way to the nearest place that hides none of the buttons, or else the least; none when the box does no better
// elsewhere. The places are weighed nearest first, so the search keeps first to the square round the box in which the
// nearest clear place lies if one lies as near as the square's half, and weighs the whole room only when none does.
Vec2 WayToTheNearestClearPlace(const Rect& box, const Rect& room, std::span<const Rect> buttons, Vec2 gap) {
    constexpr float kStep = 12, kNear = 160;
    const Vec2 pixels = gap / 4.0f;
    const Vec2 size = box.Size() + 2.0f * gap;
    const Vec2 reach = box.Size() + kNear * pixels;
    const Rect near =
        Rect::FromCorners(glm::max(room.Min(), box.Center() - reach), glm::min(room.Max(), box.Center() + reach));
    Vec2 spot = ClearSpot::Nearest(box.Center(), size, near, buttons, kStep * pixels.x);
    const auto at = [&box](Vec2 centre) { return Moved(box, centre - box.Center()); };
    if (ClearSpot::Hidden(at(spot), buttons) > 0 || glm::length(spot - box.Center()) > std::min(reach.x, reach.y))
        spot = ClearSpot::Nearest(box.Center(), size, room, buttons, kStep * pixels.x);
    if (ClearSpot::Hidden(at(spot), buttons) >= ClearSpot::Hidden(box, buttons)) return Vec2(0);
    return spot - box.Center();
}

// A piece's last step clear of the HUD. A piece that stands where it stood, with the HUD as it was, takes the same
// step again. Where one hemmed in along both axes went also stays: the search for it weighs thousands of places, so
// while the piece, moved the same way, still stands clear there, it stays, also as its words rise or the town moves
// under it.
class HudStep final : public Component {
public:
    // What the step depends on: where the piece and its body stand in the overlay root, how that lies on the screen,
    // and the HUD.
    struct Pose {
        Vec3 piece{0};
        Vec3 body{0};
        Vec3 scale{0};
        Rect own;
        uint32_t root = 0;
        Vec2i screen{0};
        float clearBelow = 0;
        uint64_t hud = 0;

        bool operator==(const Pose&) const = default;
    };
    struct Taken {
        Pose pose;
        std::vector<Rect> alsoLeave, keepOff;
        Vec3 way{0};  // in the overlay root's units
    };
    std::optional<Taken> last;
    std::optional<Vec2> hemmedWay;
};

}  // namespace

// The piece's own scale is left out, so that it does not wander while it pops in.
Vec2 ShiftOntoScreen(const Ref<Node>& body, float clearBelow) {
    const Ref<Node> piece = body->Parent();
    const Rect screen = piece->Parent()->Rect().LocalRect();
    const Rect own = body->Rect().LocalRect();
    const Vec2 scale(body->LocalScale());
    const Vec2 at(piece->LocalPosition() + body->LocalPosition());
    const Vec2 lowest = screen.Min() + kEdgeMargin + Vec2(0, clearBelow) - own.Min() * scale;
    const Vec2 highest = screen.Max() - Vec2(kEdgeMargin, kTopBarHeight) - own.Max() * scale;
    return glm::max(lowest, glm::min(at, highest)) - at;
}

Rect ScreenBoxAtRest(const Ref<Node>& body) {
    const Ref<Node> piece = body->Parent();
    const Rect own = body->Rect().LocalRect();
    const Vec2 scale(body->LocalScale());
    const Vec2 at(piece->LocalPosition() + body->LocalPosition());
    const Vec2 low = Canvases::LocalToScreen(piece->Parent(), at + own.Min() * scale);
    const Vec2 high = Canvases::LocalToScreen(piece->Parent(), at + own.Max() * scale);
    return Rect::FromCorners(glm::min(low, high), glm::max(low, high));
}

void MoveOntoScreen(const Ref<Node>& body, float clearBelow) {
    const Vec2 shift = ShiftOntoScreen(body, clearBelow);
    if (glm::length(shift) > kLongestShift) return;
    const Ref<Node> piece = body->Parent();
    piece->SetLocalPosition(piece->LocalPosition() + Vec3(shift, 0));
}

void KeepOnScreen(const Ref<Node>& body, float clearBelow) { Hud().Start(CorKeepOnScreen(body, clearBelow)); }

const std::vector<Rect>& HudTaken() { return HudTakenAreas::Instance().Get(); }

const std::vector<Rect>& HudTakenAsLastFound() { return HudTakenAreas::Instance().AsLastFound(); }

uint64_t HudTakenVersion() { return HudTakenAreas::Instance().VersionAsLastFound(); }

bool HudShownOtherwise() { return HudTakenAreas::Instance().TreeChanged(); }

Vec2 WayClearOfTheHud(const Rect& box, const Rect& room, std::span<const Rect> buttons, Vec2 gap,
                      std::optional<Vec2>& hemmed) {
    // A short step meets only the buttons near the box: they are weighed first, and the step found among them is
    // looked at against all the others once.
    std::vector<Rect> near;
    const Rect reach = Rect::FromCorners(box.Min() - 2.0f * box.Size() - gap, box.Max() + 2.0f * box.Size() + gap);
    for (const Rect& button : buttons) {
        if (reach.Overlaps(button)) near.push_back(button);
    }
    if (ClearSpot::Hidden(box, near) <= 0) {
        hemmed.reset();
        return Vec2(0);
    }
    const auto clear = [&](const std::optional<Vec2>& way) {
        return way && ClearSpot::Hidden(Moved(box, *way), buttons) <= 0;
    };
    for (const std::span<const Rect> among : {std::span<const Rect>(near), buttons}) {
        std::optional<Vec2> way = StepAlongAnAxis(box, room, among, gap);
        if (!way) way = StepRoundACorner(box, room, among, gap);
        if (clear(way)) {
            hemmed.reset();
            return *way;
        }
    }
    if (!clear(hemmed) || !Inside(Moved(box, *hemmed), room))
        hemmed = WayToTheNearestClearPlace(box, room, buttons, gap);
    return *hemmed;
}

void StepClearOfTheHud(const Ref<Node>& body, float clearBelow, std::span<const Rect> alsoLeave,
                       std::span<const Rect> keepOff) {
    constexpr float kGap = 4, kEdge = 12, kTopBar = 88;
    const Ref<Node> piece = body->Parent();
    HudTakenAreas& hud = HudTakenAreas::Instance();
    const Ref<HudStep> step = body->GetOrAdd<HudStep>();
    const HudStep::Pose pose{
        piece->LocalPosition(),         body->LocalPosition(), body->LocalScale(), body->Rect().LocalRect(),
        piece->Parent()->PoseVersion(), Screen::Size(),        clearBelow,         hud.Version()};
    const auto move = [&](Vec3 way) {
        if (way != Vec3(0)) piece->SetLocalPosition(piece->LocalPosition() + way);
    };
    if (step->last && step->last->pose == pose && std::ranges::equal(step->last->alsoLeave, alsoLeave) &&
        std::ranges::equal(step->last->keepOff, keepOff))
        return move(step->last->way);
    const auto stepped = [&](Vec3 way) {
        step->last = HudStep::Taken{pose, {alsoLeave.begin(), alsoLeave.end()}, {keepOff.begin(), keepOff.end()}, way};
        move(way);
    };
    // The piece moves in its parent's units; its own scale, which pops it in, is left out.
    const Rect box = ScreenBoxAtRest(body);
    if (ClearSpot::Hidden(box, hud.Get()) + ClearSpot::Hidden(box, keepOff) <= 0) return stepped(Vec3(0));
    const Vec2 origin = Canvases::LocalToScreen(piece->Parent());
    const Vec2 pixels = Canvases::LocalToScreen(piece->Parent(), Vec2(1)) - origin;
    if (pixels.x <= 0 || pixels.y <= 0) return;
    const Vec2 screen(Screen::Size());
    std::vector<Rect> buttons = hud.Get();
    buttons.insert(buttons.end(), keepOff.begin(), keepOff.end());
    buttons.insert(buttons.end(), alsoLeave.begin(), alsoLeave.end());
    const Rect room =
        Rect::FromCorners(Vec2(kEdge, kEdge + clearBelow) * pixels, screen - Vec2(kEdge, kEdge + kTopBar) * pixels);
    const Vec2 gap = kGap * pixels;
    std::optional<Vec2> way = StepAlongAnAxis(box, room, buttons, gap);
    if (!way) {
        // Hemmed in along both axes, as a wide line of words among the entry buttons is.
        std::optional<Vec2>& hemmed = step->hemmedWay;
        const bool stillClear =
            hemmed && Inside(Moved(box, *hemmed), room) && ClearSpot::Hidden(Moved(box, *hemmed), buttons) <= 0;
        if (!stillClear) hemmed = WayToTheNearestClearPlace(box, room, buttons, gap);
        way = hemmed;
    }
    stepped(Vec3(*way / pixels, 0));
}

}  // namespace tamwick
