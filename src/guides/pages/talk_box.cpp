#include "guides/pages/talk_box.h"

#include <span>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/platform/screen.h"
#include "engine/scene/templates.h"
#include "features/hud/uip_main_game_menu.h"
#include "guides/guide_component.h"
#include "guides/pages/motion.h"
#include "guides/pages/uip_guide_npc.h"
#include "guides/pages/uip_guide_part1.h"
#include "town/building/building.h"
#include "town/town_helpers.h"
#include "ui/page/seen.h"
#include "ui/tween/tweens.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

struct BubbleLook {
    const char* sprite;
    float pivotX;
    Vec2 text;
};
constexpr BubbleLook kLeftBottom{"UIRes/TalkContainLeftBottom", 0, {0, 16}};
constexpr BubbleLook kRightBottom{"UIRes/TalkContainRightBottom", 1, {0, 16}};
constexpr BubbleLook kLeftUp{"UIRes/TalkContainLeftUp", 0, {20, 0}};
constexpr BubbleLook kRightUp{"UIRes/TalkContainRightUp", 1, {-20, 0}};

struct TalkLayout {
    Vec2 anchor, parent, npc;
    bool mirrored;
    BubbleLook look;
    Vec2 bubble;
    float triangleY;
};
// By ARROW_GUIDE_POS.
constexpr TalkLayout kLayouts[] = {
    {{0.5f, 1}, {0, -150}, {-256, -72}, true, kLeftBottom, {-238, 60}, -33},
    {{0, 0.5f}, {500, 0}, {-341, -100}, true, kLeftBottom, {-263, 60}, -33},
    {{1, 0.5f}, {-500, 0}, {384, -100}, false, kRightUp, {294, -48}, -33},
    {{0.5f, 0}, {0, 150}, {-341, -30}, true, kLeftUp, {-230, -30}, -68},
    {{0, 1}, {500, -150}, {-286, -63}, true, kLeftBottom, {-263, 60}, -33},
    {{0, 0}, {500, 150}, {-400, -47}, true, kLeftUp, {-321, -47}, -68},
    {{1, 1}, {-500, -150}, {384, -100}, false, kRightBottom, {304, -60}, -33},
    {{1, 0}, {-500, 150}, {384, -100}, false, kRightUp, {294, -48}, -68},
    {{0.5f, 0.5f}, {0, 0}, {-341, -100}, true, kLeftBottom, {-263, 60}, -33},
    {{1, 0}, {-500, 150}, {85, 0}, false, kLeftBottom, {93, 146}, -33},
};

constexpr float kNarrowestBubble = 250, kBubbleHeight = 180;
// The bubble's picture leaves this much of its box clear below its shadow, but for its tail at the side.
constexpr float kBubbleFoot = 44;
// The counters and the level bar fill this much of the top of the screen, and a talk stays below them.
constexpr float kHudBand = 100;

constexpr float kArrowBob = -150;
// How much room a talk leaves round an arrow's way.
constexpr float kRoundArrow = 12;

// Where the layout puts the talk, before it makes room for the HUD or the arrow.
Vec2 g_TalkHome{0};
// What the lesson's words are about.
std::function<std::vector<Rect>()> g_SpokenOf;
// How much room, in units, the talk leaves round it.
constexpr float kRoundSpokenOf = 8;

// The same, below the HUD's band: where the bubble's top edge would stand above the bottom of the band, the whole talk
// comes down.
Vec2 HomeOf(const TalkLayout& layout, float canvasHeight) {
    const float bubbleTop =
        (layout.anchor.y - 1) * canvasHeight + layout.parent.y + layout.bubble.y + kBubbleHeight / 2;
    return layout.parent - Vec2(0, std::max(bubbleTop + kHudBand, 0.0f));
}

// The screen box that the page's arrow sweeps as it bobs, while it is shown.
struct Sweep {
    Ref<Node> arrow;
    Rect box;
    Rect target;
    Vec2 rest{0};     // the arrow's place, nearest the target
    Rect restBox;     // its pictures there, on the screen
    Vec2 perUnit{0};  // how far on the screen a unit of its bob carries it
    float bob = kArrowBob;
} g_ArrowSweep;

constexpr float kShortestBob = 40;

Rect PicturesOf(const Ref<Node>& widget) {
    Canvases::Layout();
    Rect box = Canvases::ScreenRect(widget);
    for (const Ref<Image>& picture : widget->GetAllInChildren<Image>()) {
        box = Union(box, Canvases::ScreenRect(picture->NodeRef()));
    }
    return box;
}

// As it will stand once `popping`, which holds it, has popped in.
Rect FullSize(const Ref<Node>& widget, const Ref<Node>& popping) {
    const Vec3 scale = popping->LocalScale();
    popping->SetLocalScale(1);
    const Rect box = PicturesOf(widget);
    popping->SetLocalScale(scale);
    return box;
}
Rect FullSize(const Ref<Node>& widget) { return FullSize(widget, widget); }

bool Within(const Rect& box, const Rect& screen) {
    return box.x >= screen.x && box.y >= screen.y && box.Max().x <= screen.Max().x && box.Max().y <= screen.Max().y;
}

// Moves a widget to and fro along its own x axis.
void Bob(const Ref<Node>& widget, float distance, float seconds, UIEasing::Method method) {
    const Vec2 along(widget->LocalRotation() * Vec3(1, 0, 0));
    const auto tween = UITweenPosition::Begin(widget, seconds, Vec3(PlaceOf(widget) + along * distance, 0));
    tween->method = method;
    tween->style = UITweenerBase::Style::PingPong;
}

// Bobs the arrow `bob` units back from where it stands, along its line, and keeps the way that it sweeps for a talk
// to keep clear of.
void BobFromHere(const Ref<Node>& arrow, const Ref<Node>& target, float bob) {
    const Vec2 rest = PlaceOf(arrow);
    const Vec2 along(arrow->LocalRotation() * Vec3(1, 0, 0));
    g_ArrowSweep.arrow = arrow;
    g_ArrowSweep.target = Canvases::ScreenRect(target);
    g_ArrowSweep.rest = rest;
    g_ArrowSweep.restBox = PicturesOf(arrow);
    g_ArrowSweep.bob = bob;
    Place(arrow, rest + along * bob);
    const Rect far = PicturesOf(arrow);
    g_ArrowSweep.box = Union(g_ArrowSweep.restBox, far);
    g_ArrowSweep.perUnit = (far.Min() - g_ArrowSweep.restBox.Min()) / -bob;
    Place(arrow, rest);
    Bob(arrow, bob, 0.6f, UIEasing::Method::EaseOut);
}

// Runs the talks.
class Talker final : public Guide<Talker> {
public:
    Action m_OnTalkFinishEvent;

    Sequence PlayNpcAndContain(NPC_CONTAIN_TYPE type, Ref<UIPGuidePart1> page, std::string text, bool triangle) {
        co_await Seconds{0.2f};
        page->pTexTalk->SetText(text);
        page->pNpcTalkParent->SetActive(true);
        if (type == NPC_CONTAIN_TYPE::First) {
            page->pRectNPC->SetActive(true);
            PlayTween::Replay(page->pRectNPC, "NpcShowOrHide");
            co_await Seconds{0.2f};
            page->pRectContain->SetActive(true);
        }
        PlayTween::Replay(page->pRectContain, "ContainShowOrHide");

        co_await NextFrame{};  // the text has its width then
        const float width = page->pTexTalk->node().Rect().Width() * 1.2f + 20;
        page->pRectContain->Rect().SetSize({std::max(width, kNarrowestBubble), kBubbleHeight});
        GuideMgr::KeepTalkClear(page);
        co_await Seconds{0.3f};
        if (triangle) {
            page->pImgTriangle->SetActive(true);
            Bob(page->pImgTriangle, 8, 0.5f, UIEasing::Method::BackIn);
        }
        m_OnTalkFinishEvent();
    }
};

}  // namespace

void GuideMgr::SetNpcTalkContain(const Ref<UIPGuidePart1>& page, ARROW_GUIDE_POS pos) {
    if (static_cast<size_t>(pos) >= std::size(kLayouts)) return;
    const TalkLayout& layout = kLayouts[static_cast<size_t>(pos)];
    page->pNpcTalkParent->Rect().SetAnchors(layout.anchor, layout.anchor);
    g_TalkHome = HomeOf(layout, page->node().Rect().Height());
    Place(page->pNpcTalkParent, g_TalkHome);
    Place(page->pRectNPC, layout.npc);
    page->pRectNPC->Child("NPCMask/Image")->SetLocalScale({layout.mirrored ? -1 : 1, 1, 1});
    page->pRectContain->Get<Image>()->SetSprite(GameConfig::GetSprite(layout.look.sprite));
    page->pRectContain->Rect().SetPivot({layout.look.pivotX, 0.5f});
    Place(page->pRectContain, layout.bubble);
    Place(page->pTexTalk->NodeRef(), layout.look.text);
    Place(page->pImgTriangle, {0, layout.triangleY});
    KeepTalkClear(page);
}

float GuideMgr::TalkFootAtHome(const Ref<UIPGuidePart1>& page, ARROW_GUIDE_POS pos) {
    if (static_cast<size_t>(pos) >= std::size(kLayouts)) return 0;
    const TalkLayout& layout = kLayouts[static_cast<size_t>(pos)];
    const float canvasHeight = page->node().Rect().Height();
    return layout.anchor.y * canvasHeight + HomeOf(layout, canvasHeight).y + layout.bubble.y - kBubbleHeight / 2 +
           kBubbleFoot;
}

// Slides the talk aside, or else up or down, until its bubble is clear of the arrow's way and it stays on the screen
// and below the HUD. Where nothing fits it stays where the layout puts it.
namespace {
void KeepBubbleClear(const Ref<UIPGuidePart1>& page);
void KeepFigureClear(const Ref<UIPGuidePart1>& page);
void KeepOffWhatItSpeaksOf(const Ref<UIPGuidePart1>& page);
}  // namespace

void GuideMgr::KeepTalkClear(const Ref<UIPGuidePart1>& page) {
    KeepBubbleClear(page);
    KeepFigureClear(page);
    KeepOffWhatItSpeaksOf(page);
}

void GuideMgr::SpeakOf(std::function<std::vector<Rect>()> what) { g_SpokenOf = std::move(what); }

namespace {

void KeepBubbleClear(const Ref<UIPGuidePart1>& page) {
    Place(page->pNpcTalkParent, g_TalkHome);
    const Ref<Node> arrow = g_ArrowSweep.arrow;
    if (!arrow || arrow != page->pImgArrow || !arrow->ActiveInHierarchy()) return;
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas || !page->pRectContain->ActiveSelf()) return;

    const Rect way = g_ArrowSweep.box;
    const Rect bubble = FullSize(page->pRectContain);
    const Rect talk = Union(bubble, page->pRectNPC->ActiveSelf() ? FullSize(page->pRectNPC) : bubble);
    const Rect clear = Rect::FromCorners(way.Min() - kRoundArrow, way.Max() + kRoundArrow);
    if (!bubble.Overlaps(clear)) return;
    const float unit = canvas->PixelsPerUnit();
    const Vec2 screen = Vec2(Screen::Size());
    const Rect room = Rect::FromCorners(Vec2(-1), screen - Vec2(0, kHudBand * unit) + 1.0f);

    const Vec2 steps[] = {{clear.x - bubble.Max().x, 0},
                          {clear.Max().x - bubble.x, 0},
                          {0, clear.y - bubble.Max().y},
                          {0, clear.Max().y - bubble.y}};
    // Aside is better than up or down, which would soon cover what the arrow points at.
    const auto cost = [](Vec2 step) { return std::abs(step.x) + 3 * std::abs(step.y); };
    std::optional<Vec2> best;
    for (const Vec2& step : steps) {
        const Rect moved{talk.x + step.x, talk.y + step.y, talk.width, talk.height};
        if (!Within(moved, room) || moved.Overlaps(g_ArrowSweep.target)) continue;
        if (!best || cost(step) < cost(*best)) best = step;
    }
    if (best) return Place(page->pNpcTalkParent, g_TalkHome + *best / unit);

    // No room for the talk elsewhere: the arrow bobs a shorter way instead, which may graze the bubble but not its
    // words.
    const Rect words = FullSize(page->pTexTalk->NodeRef(), page->pRectContain);
    const Rect& rest = g_ArrowSweep.restBox;
    for (float bob = -g_ArrowSweep.bob - 10; bob >= kShortestBob; bob -= 10) {
        const Rect far{rest.x + g_ArrowSweep.perUnit.x * bob, rest.y + g_ArrowSweep.perUnit.y * bob, rest.width,
                       rest.height};
        const Rect swept = Union(rest, far);
        if (Rect::FromCorners(swept.Min() - kRoundArrow, swept.Max() + kRoundArrow).Overlaps(words)) continue;
        g_ArrowSweep.box = swept;
        Place(arrow, g_ArrowSweep.rest);
        Bob(arrow, -bob, 0.6f, UIEasing::Method::EaseOut);
        return;
    }
}

// Her portrait, where the bubble left it, must not stand on the arrow's way or on what it points at either: the
// whole talk steps aside, or else up or down, and where it finds no room she leaves the bubble to talk alone.
void KeepFigureClear(const Ref<UIPGuidePart1>& page) {
    const Ref<Node> arrow = g_ArrowSweep.arrow;
    if (!arrow || arrow != page->pImgArrow || !arrow->ActiveInHierarchy()) return;
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas || !page->pRectContain->ActiveSelf() || !page->pRectNPC->ActiveSelf()) return;
    const Rect way = g_ArrowSweep.box;
    const Rect avoid = Union(Rect::FromCorners(way.Min() - kRoundArrow, way.Max() + kRoundArrow), g_ArrowSweep.target);
    const Rect figure = FullSize(page->pRectNPC);
    if (!figure.Overlaps(avoid)) return;
    const Rect talk = Union(FullSize(page->pRectContain), figure);
    const float unit = canvas->PixelsPerUnit();
    const Rect room = Rect::FromCorners(Vec2(-1), Vec2(Screen::Size()) - Vec2(0, kHudBand * unit) + 1.0f);
    const Vec2 steps[] = {{avoid.x - talk.Max().x, 0},
                          {avoid.Max().x - talk.x, 0},
                          {0, avoid.y - talk.Max().y},
                          {0, avoid.Max().y - talk.y}};
    const auto cost = [](Vec2 step) { return std::abs(step.x) + 3 * std::abs(step.y); };
    std::optional<Vec2> best;
    for (const Vec2& step : steps) {
        const Rect moved{talk.x + step.x, talk.y + step.y, talk.width, talk.height};
        if (!Within(moved, room) || moved.Overlaps(avoid)) continue;
        if (!best || cost(step) < cost(*best)) best = step;
    }
    if (best) return Place(page->pNpcTalkParent, PlaceOf(page->pNpcTalkParent) + *best / unit);
    page->pRectNPC->SetActive(false);
}

// The least step, aside before up or down, that brings all of `parts` into `room` and off all of `avoided`. The steps
// tried are those that bring an edge of a part to an edge of something avoided, or of the room, on each axis, and
// every pair of them.
std::optional<Vec2> StepClear(std::span<const Rect> parts, std::span<const Rect> avoided, const Rect& room) {
    std::vector<float> xs{0}, ys{0};
    for (const Rect& part : parts) {
        for (const Rect& other : avoided) {
            xs.insert(xs.end(), {other.x - part.Max().x, other.Max().x - part.x});
            ys.insert(ys.end(), {other.y - part.Max().y, other.Max().y - part.y});
        }
        xs.insert(xs.end(), {room.x - part.x, room.Max().x - part.Max().x});
        ys.insert(ys.end(), {room.y - part.y, room.Max().y - part.Max().y});
    }
    const auto cost = [](Vec2 step) { return std::abs(step.x) + 3 * std::abs(step.y); };
    std::optional<Vec2> best;
    for (const float x : xs) {
        for (const float y : ys) {
            const Vec2 step{x, y};
            if (best && cost(step) >= cost(*best)) continue;
            const bool clear = std::ranges::all_of(parts, [&](const Rect& part) {
                const Rect moved{part.x + step.x, part.y + step.y, part.width, part.height};
                return Within(moved, room) &&
                       std::ranges::none_of(avoided, [&](const Rect& other) { return moved.Overlaps(other); });
            });
            if (clear) best = step;
        }
    }
    return best;
}

// The talk, where the arrow left it, must not stand on what its words are about either: the whole talk steps aside,
// or else up or down, and where no step clears it her bubble talks alone, and steps aside by itself if need be. Where
// nothing fits it stays.
void KeepOffWhatItSpeaksOf(const Ref<UIPGuidePart1>& page) {
    const Ref<Canvas> canvas = Canvas::Main();
    if (!g_SpokenOf || !canvas || !page->pRectContain->ActiveSelf()) return;
    std::vector<Rect> avoided = g_SpokenOf();
    if (avoided.empty()) return;
    const float unit = canvas->PixelsPerUnit();
    for (Rect& box : avoided)
        box = Rect::FromCorners(box.Min() - kRoundSpokenOf * unit, box.Max() + kRoundSpokenOf * unit);
    const bool withFigure = page->pRectNPC->ActiveSelf();
    const Rect bubble = FullSize(page->pRectContain);
    const Rect figure = withFigure ? FullSize(page->pRectNPC) : bubble;
    const auto hides = [&](const Rect& part) {
        return std::ranges::any_of(avoided, [&](const Rect& other) { return part.Overlaps(other); });
    };
    if (!hides(bubble) && !hides(figure)) return;
    // Nor onto the words, figures and buttons of the pages, where it would hide what the player reads or taps next;
    // nor onto the arrow, which it is clear of now.
    for (const Shown& thing : ThingsBesides(page->node())) {
        if (thing.kind != Seen::Picture) avoided.push_back(thing.box);
    }
    const Ref<Node> arrow = g_ArrowSweep.arrow;
    if (arrow && arrow == page->pImgArrow && arrow->ActiveInHierarchy()) {
        const Rect way = g_ArrowSweep.box;
        avoided.push_back(Rect::FromCorners(way.Min() - kRoundArrow * unit, way.Max() + kRoundArrow * unit));
        avoided.push_back(g_ArrowSweep.target);
    }
    const Rect room = Rect::FromCorners(Vec2(-1), Vec2(Screen::Size()) - Vec2(0, kHudBand * unit) + 1.0f);
    const Vec2 here = PlaceOf(page->pNpcTalkParent);
    if (withFigure) {
        const std::array whole{bubble, figure};
        if (const std::optional<Vec2> step = StepClear(whole, avoided, room)) {
            return Place(page->pNpcTalkParent, here + *step / unit);
        }
    }
    if (const std::optional<Vec2> step = StepClear(std::span(&bubble, 1), avoided, room)) {
        page->pRectNPC->SetActive(false);
        Place(page->pNpcTalkParent, here + *step / unit);
    }
}

}  // namespace

void GuideMgr::BeginNPCTalk(Action onFinish, NPC_CONTAIN_TYPE type, const Ref<UIPGuidePart1>& page, std::string text,
                            bool triangleVisible) {
    Talker& talker = Talker::instance();
    talker.StopAllSequences();
    talker.m_OnTalkFinishEvent = std::move(onFinish);
    page->pImgTriangle->SetActive(false);
    page->pNpcTalkParent->SetActive(true);
    if (type == NPC_CONTAIN_TYPE::Middle) PlayTween::Play(page->pRectContain, "ContainShowOrHide", false);
    if (type == NPC_CONTAIN_TYPE::First) {
        page->pRectContain->SetActive(false);
        page->pRectNPC->SetActive(false);
    }
    talker.Start(talker.PlayNpcAndContain(type, page, std::move(text), triangleVisible));
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkShowSound());
}

void GuideMgr::StopNPCTalk() { Talker::instance().StopAllSequences(); }

void GuideMgr::SetArrowPointToTarget(const Ref<Node>& arrow, const Ref<Node>& target, ARROW_GUIDE_POS pos,
                                     float across) {
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return;
    const Vec2 side = SideOf(pos);
    arrow->SetPosition(target->Position());
    arrow->SetActive(true);
    // Without a side it stays on the target's middle as it is turned, and bobs there.
    if (side == Vec2(0)) return BobFromHere(arrow, target, kArrowBob);
    arrow->SetLocalEuler({0, 0, AngleTowardsTarget(side)});
    // Its point rests deep in the target and bobs back to just inside its edge, never out of it.
    const float unit = canvas->PixelsPerUnit();
    Canvases::Layout();
    const TipWay way = TipWayInto(Canvases::ScreenRect(target), side, across * unit, -kArrowBob);
    PutArrowTipAt(arrow, way.inner);
    BobFromHere(arrow, target, -std::max(way.Length() / unit, 1.0f));
}

void GuideMgr::SetArrowPointDownOnto(const Ref<Node>& arrow, const Ref<Node>& target, Vec3 nearest, Vec3 farthest) {
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return;
    arrow->SetPosition(target->Position());
    arrow->SetActive(true);
    arrow->SetLocalEuler({0, 0, AngleTowardsTarget(SideOf(ARROW_GUIDE_POS::TOP))});
    const Vec2 restTip = GameConfig::WorldToScreenPos(nearest), farTip = GameConfig::WorldToScreenPos(farthest);
    PutArrowTipAt(arrow, restTip);
    BobFromHere(arrow, target, -std::max(glm::distance(restTip, farTip) / canvas->PixelsPerUnit(), 1.0f));
}

Ref<Node> GuideMgr::CreateBuildingClickArea(const Ref<Building>& building, Ref<Node> clickArea, float upOffset) {
    return CreateClickAreaAt(building->node().Position() + Vec3(0, upOffset, 0), std::move(clickArea));
}

Ref<Node> GuideMgr::CreateClickAreaAt(Vec3 worldPos, Ref<Node> clickArea) {
    if (!clickArea) clickArea = Templates::Instantiate("UIPage/UIBuildingBtn", Hud().pTitleUIRoot);
    GameConfig::PlaceOverWorldPos(clickArea, worldPos);
    return clickArea;
}

}  // namespace tamwick
