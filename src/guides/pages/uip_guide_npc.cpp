#include "guides/pages/uip_guide_npc.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "guides/pages/motion.h"
#include "ui/guide_mask.h"
#include "ui/page/seen.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr std::array kBubbleNames{"ImgTalkLeftTop", "ImgTalkRightTop", "ImgTalkLeftBottom", "ImgTalkRightBottom"};
constexpr float kBubblePadding = 100;
constexpr float kNpcShowTime = 0.16f, kNpcHideTime = 0.167f;
// Units round the arrow's way and its target that a talk keeps clear; the grid its places are tried on; what a
// pixel that it strays from its anchors costs, against a pixel of pictures hidden; the HUD's band along the top.
constexpr float kTalkRoom = 10, kGrid = 16, kStrayCost = 10, kHudBand = 90;
// Units round what the pages show that the edge of a talk beside it keeps free.
constexpr float kKeepRoom = 8;
// Places are first tried this many steps of the grid apart.
constexpr float kCoarse = 3;
// What a pixel of the talk over the arrow's way and what it points at costs, against the things of the pages
// (Importance). Her round figure hides a little less than her box.
constexpr float kPointedCost = 40, kFigureShare = 0.8f;
// The rows of a list further than this from what the step points at (or all, where it points at nothing) are its far
// rows, which a talk may hide before the page's other words.
constexpr float kNearRow = 150, kFarRowShare = 0.3f;
// The share of a title, a button or a figure that counts as hiding it: less is a graze of the room round it.
constexpr float kHiddenShare = 0.05f;
// The share of any text that leaves it unread, or else what of it (in units square) cuts a word short: a letter of
// ours, half a Chinese character, for in Chinese one character hidden can be a word lost. And what that costs, as a
// share of the talk's box of pictures hidden: less than its title, buttons and figures, but enough to send the talk a
// long way; on a page under the one on top a quarter of that.
constexpr float kUnreadShare = 0.1f, kCutLetters = 12 * 24, kUnreadCost = 0.5f, kUnderShare = 0.25f;
// The talk may be made smaller, or her bubble talk alone. What that costs, against pixels of pictures hidden: a share
// of the whole talk's box for each share that it shrinks, and her box; more on screens wider than this to their height.
constexpr float kNarrowest = 1.5f, kSmaller = 0.8f, kSmallerCost = 1, kAsideCost = 1;
// On a wider screen, which has more room to go to, they cost this many times as much.
constexpr float kWideShapeCost = 2;
// On any screen her words may run wider or narrower than the page has them, to fit a free strip or a free corner:
// the widths tried, the most lines that still read well, and what a rewrapped talk costs, as a share of its box.
constexpr std::array kWraps{760.f, 400.f, 320.f, 260.f};
constexpr size_t kMostLines = 4;
constexpr float kRewrapCost = 0.1f;
// Room round the words inside a bubble, from top to bottom.
constexpr float kWordsRoom = 56;
// The share of the cost at its anchors that a new place must come under.
constexpr float kWorthMoving = 0.8f;
constexpr float kBubbleScaleTime = 0.2f, kBubbleTiltTime = 0.133f, kBubbleFadeTime = 0.33f;

void SetOpacity(const Ref<Node>& group, float alpha) { group->Get<CanvasGroup>()->SetAlpha(alpha); }

}  // namespace

Ref<UIPGuideNPC> UIPGuideNPC::BeginShow(bool showOnMask) {
    const auto page = UISystem::CreateAndGetUIPage<UIPGuideNPC>();
    page->Show();
    if (showOnMask) UISystem::SetOnUIMask(page->NodeRef());
    page->DoInit();
    return page;
}

void UIPGuideNPC::OnCreateChild() {
    PointingPage::OnCreateChild();
    m_NPCBg = Child("ImgNPCBg");
    m_NPC = Child<Image>("ImgNPCBg/NPCMask/Image");
    for (size_t i = 0; i < m_Bubbles.size(); ++i) {
        m_Bubbles[i] = Child(kBubbleNames[i]);
        m_Bubbles[i]->SetActive(false);
    }
    m_TalkBg = m_Bubbles.front();
    m_Widest = m_TalkBg->Child("Text")->Get<ContentSizeFitter>()->MaxWidth();
    m_BubbleHeight = m_TalkBg->Rect().Height();
}

void UIPGuideNPC::OnShow() {
    for (const Ref<Node>& bubble : m_Bubbles) Start(CorPlayTriangle(bubble->Child("Triangle")));
}

void UIPGuideNPC::DoInit() {
    SetOpacity(m_NPCBg, 0);
    m_NPC->SetAlpha(0);
    for (const Ref<Node>& bubble : m_Bubbles) SetOpacity(bubble, 0);
    HideFinger();
}

void UIPGuideNPC::ShowTalk(DIALOG_TYPE dialogType, std::string_view npcPos, std::string_view dialogPos,
                           std::string_view content, DIALOG_TRIANGLE triangle, DIALOG_COMPONENT com) {
    m_LastShowDialogType = dialogType;
    m_CorBubble.Stop();
    m_TalkBg = m_Bubbles[std::min(static_cast<size_t>(dialogType), m_Bubbles.size() - 1)];
    for (const Ref<Node>& bubble : m_Bubbles) bubble->SetActive(bubble == m_TalkBg);
    SetOpacity(m_TalkBg, 0);
    m_TalkBg->Child("Triangle")->SetActive(triangle == DIALOG_TRIANGLE::SHOW);
    m_TalkBg->Child("Text")->Get<Text>()->SetText(content);
    Start(CorShowTalk(GetChildCtrl(npcPos), GetChildCtrl(dialogPos), com));
}

Sequence UIPGuideNPC::CorShowTalk(Ref<Node> npcAnchor, Ref<Node> talkAnchor, DIALOG_COMPONENT com) {
    co_await NextFrame{};
    if (!npcAnchor || !talkAnchor) co_return;
    Canvases::Layout();  // a talk begun between two frames has not been measured yet
    m_NPCHome = npcAnchor->Position();
    m_TalkHome = talkAnchor->Position();
    WrapWords(0);
    // She is drawn looking left, and turns to her bubble.
    m_NPC->node().SetLocalScale({talkAnchor->Position().x > npcAnchor->Position().x ? -1 : 1, 1, 1});
    m_Talking = com != DIALOG_COMPONENT::NPC;
    const bool withFigure = com != DIALOG_COMPONENT::DIALOG;
    if (withFigure) m_FigureWanted = true;
    KeepTalkClear();
    if (withFigure && !m_Place.aside) m_FigureUp = false;  // she pops in again
    FigureAsPlaced();
    if (com != DIALOG_COMPONENT::NPC) m_CorBubble = Start(CorPlayTalkDialogShow(m_TalkBg));
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkShowSound());
}

void UIPGuideNPC::HideTalk(DIALOG_COMPONENT com) {
    if (com != DIALOG_COMPONENT::NPC) {
        m_Talking = false;
        m_CorBubble.Stop();
        m_CorBubble = Start(CorPlayTalkDialogHide(m_TalkBg));
    }
    if (com != DIALOG_COMPONENT::DIALOG) {
        m_FigureWanted = false;
        if (std::exchange(m_FigureUp, false)) m_CorNPC = Start(CorPlayNPC(kBubbleFadeTime, kNpcHideTime, false));
    }
    GameConfig::PlayGameSound(GameConfig::GetNPCTalkHideSound());
}

void UIPGuideNPC::FigureAsPlaced() {
    const bool up = m_FigureWanted && !m_Place.aside;
    if (up == m_FigureUp) return;
    m_FigureUp = up;
    m_CorNPC.Stop();
    m_CorNPC = Start(CorPlayNPC(0, up ? kNpcShowTime : kNpcHideTime, up));
}

Sequence UIPGuideNPC::CorPlayNPC(float delay, float seconds, bool show) {
    if (delay > 0) co_await Seconds{delay};
    co_await CorOver(seconds, [this, show](float t) {
        const float shown = show ? t : 1 - t;
        SetOpacity(m_NPCBg, shown);
        m_NPC->SetAlpha(shown);
        m_NPCBg->SetLocalScale(shown * m_Place.scale);
    });
}

float UIPGuideNPC::Tilt() const {
    return m_LastShowDialogType == DIALOG_TYPE::LEFT_TOP || m_LastShowDialogType == DIALOG_TYPE::LEFT_BOTTOM ? 2 : -2;
}

namespace {

// A bubble some seconds into its pop: it grows while tilted, and then straightens.
void PoseBubble(const Ref<Node>& bubble, float seconds, float tilt, float scale) {
    SetOpacity(bubble, Math::Clamp01(seconds / kBubbleFadeTime));
    bubble->SetLocalScale(scale * (0.5f + 0.5f * Math::Clamp01(seconds / kBubbleScaleTime)));
    bubble->SetLocalEuler({0, 0, tilt * (1 - Math::Clamp01((seconds - kBubbleScaleTime) / kBubbleTiltTime))});
}

constexpr float kBubblePopTime = kBubbleScaleTime + kBubbleTiltTime;

}  // namespace

Sequence UIPGuideNPC::CorPlayTalkDialogShow(Ref<Node> bubble) {
    co_await Seconds{kNpcShowTime};
    co_await CorOver(kBubblePopTime,
                     [=, this](float t) { PoseBubble(bubble, t * kBubblePopTime, Tilt(), m_Place.scale); });
}

Sequence UIPGuideNPC::CorPlayTalkDialogHide(Ref<Node> bubble) {
    co_await CorOver(kBubblePopTime,
                     [=, this](float t) { PoseBubble(bubble, (1 - t) * kBubblePopTime, Tilt(), m_Place.scale); });
}

namespace {

// Its pictures as they stand once popped in: full size and upright.
Rect AtRest(const Ref<Node>& widget) {
    const Vec3 scale = widget->LocalScale();
    const Vec3 turn = widget->LocalEuler();
    widget->SetLocalScale(1);
    widget->SetLocalEuler(Vec3(0));
    Canvases::Layout();
    Rect box = Canvases::ScreenRect(widget);
    for (const Ref<Image>& picture : widget->GetAllInChildren<Image>()) {
        if (picture->node().ActiveInHierarchy()) box = Union(box, Canvases::ScreenRect(picture->NodeRef()));
    }
    widget->SetLocalScale(scale);
    widget->SetLocalEuler(turn);
    return box;
}

}  // namespace

void UIPGuideNPC::OnPointed() {
    if (!m_Talking) return;
    KeepTalkClear();
    FigureAsPlaced();
}

void UIPGuideNPC::KeepTalkClear() {
    PlaceTalk({});
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas || !m_TalkBg->ActiveSelf()) return;
    const float unit = canvas->PixelsPerUnit();
    const Rect bubble = AtRest(m_TalkBg);
    const Rect figure = m_FigureWanted ? AtRest(m_NPCBg) : Rect{};
    const Vec2 middle = canvas->WorldToScreen(m_NPCHome);  // what the talk is made smaller round
    const std::vector<Shown> shown = ThingsBesides(node());
    const float pad = kTalkRoom * unit;
    const Rect way = Rect::FromCorners(m_ArrowWay.Min() - pad, m_ArrowWay.Max() + pad);
    const Rect target = Rect::FromCorners(m_PointedAt.Min() - pad, m_PointedAt.Max() + pad);
    const float nearRow = kNearRow * unit;
    const Rect whole = m_FigureWanted ? Union(bubble, figure) : bubble;
    const float fullArea = whole.width * whole.height;
    // Hiding any of a title, a button or a figure of the page on top costs more than the most words that the talk
    // could hide anywhere else, and what the arrow points at twice that: so the talk hides none of them where some
    // place would do, and else as few as it can.
    const float mostWords = Importance({.kind = Seen::Words, .onTop = true}) * fullArea;
    struct Weighed {
        Rect box;
        float perPixel;
        float ifHidden;  // once more than `share` of it is hidden
        float share = kHiddenShare;
        float hiddenFrom = 0;  // the pixels of it that `share` is
    };
    std::vector<Weighed> weighed;
    if (m_Pointing) {
        // The arrow is drawn over the talk, and keeps its bob off the talk's words: its way costs by the pixel.
        weighed.push_back({way, kPointedCost, 0});
        weighed.push_back({target, kPointedCost, 2 * mostWords, 0});
    }
    // Each title, button or figure once, over all that is drawn of it; those of the pages under the one on top at a
    // quarter of the price.
    struct Key {
        const Node* whole;
        Rect box;
        bool onTop;
    };
    std::vector<Key> keys;
    for (const Shown& thing : shown) {
        const Vec2 apart = glm::max(Vec2(0), glm::max(target.Min() - thing.box.Max(), thing.box.Min() - target.Max()));
        const bool farRow = thing.inList && (!m_Pointing || glm::length(apart) > nearRow);
        const float share = farRow ? kFarRowShare : 1;
        // Each keeps a little room round it, so that the edge of a talk beside it does not touch it.
        const float room = kKeepRoom * unit;
        weighed.push_back(
            {Rect::FromCorners(thing.box.Min() - room, thing.box.Max() + room), Importance(thing) * share, 0});
        // A text that is hidden for the most part cannot be read at all, however few its letters; one cut short looks
        // as bad in a far row as in a near one.
        if (thing.words)
            weighed.push_back(
                {thing.box, 0, kUnreadCost * (thing.onTop ? 1 : kUnderShare) * fullArea,
                 std::min(kUnreadShare, kCutLetters * unit * unit / (thing.box.width * thing.box.height))});
        if (thing.kind < Seen::Figure) continue;
        const auto key = std::ranges::find(keys, thing.whole, &Key::whole);
        if (key == keys.end())
            keys.push_back({thing.whole, thing.box, thing.onTop});
        else
            key->box = Union(key->box, thing.box);
    }
    for (const Key& key : keys) weighed.push_back({key.box, 0, mostWords * (key.onTop ? 1 : kUnderShare)});
    // What costs most first, so that a place that hides any of it is soon given up.
    for (Weighed& thing : weighed) thing.hiddenFrom = thing.share * thing.box.width * thing.box.height;
    std::ranges::stable_sort(weighed, std::greater{}, &Weighed::ifHidden);
    const auto scaled = [&](const Rect& box, float scale) {
        return Rect::FromCorners(middle + (box.Min() - middle) * scale, middle + (box.Max() - middle) * scale);
    };

    const Vec2 screen(Screen::Size());
    // A talk made smaller or without her costs less on a narrow screen, which has less room to go to.
    const float shapeCost = screen.x < kNarrowest * screen.y ? 1 : kWideShapeCost;
    // What a place would hide, in screen pixels covered by how much each matters, and a little for each pixel that
    // the talk strays from its anchors, for a talk made smaller or without her, and for her words rewrapped.
    // `words` is her bubble as it is wrapped for the place.
    const auto cost = [&](const Place& place, const Rect& words, float bound = std::numeric_limits<float>::max()) {
        const Rect b = Shifted(scaled(words, place.scale), place.step);
        const bool withFigure = m_FigureWanted && !place.aside;
        const Rect f = Shifted(scaled(figure, place.scale), place.step);
        float hidden = kStrayCost * unit * glm::length(place.step);
        hidden += shapeCost * kSmallerCost * (1 - place.scale) * fullArea;
        if (place.aside) hidden += shapeCost * kAsideCost * figure.width * figure.height;
        if (place.widest > 0) hidden += kRewrapCost * fullArea;
        for (const Weighed& thing : weighed) {
            // Past the best place found so far it cannot win.
            if (hidden >= bound) return hidden;
            const float covered = Shared(b, thing.box) + (withFigure ? kFigureShare * Shared(f, thing.box) : 0);
            if (covered <= 0) continue;
            hidden += thing.perPixel * covered;
            if (covered > thing.hiddenFrom) hidden += thing.ifHidden;
        }
        return hidden;
    };
    const float here = cost({}, bubble);
    if (here <= 0) return;

    const Rect room = Rect::FromCorners(Vec2(0), screen - Vec2(0, kHudBand * unit));
    std::vector<Place> shapes{{}, {.scale = kSmaller}};
    if (m_Talking && m_FigureWanted) {
        shapes.push_back({.aside = true});
        shapes.push_back({.scale = kSmaller, .aside = true});
    }
    Place best;
    float least = here;
    const float grid = kGrid * unit;
    std::vector<Vec2> tried;  // the sizes of bubble tried, as her words wrap
    for (size_t wrap = 0; wrap <= kWraps.size(); ++wrap) {
        const float widest = wrap == 0 ? 0 : kWraps[wrap - 1];
        if (widest > 0) {
            WrapWords(widest);
            if (m_TalkBg->Child("Text")->Get<Text>()->Lines().lines.size() > kMostLines) continue;
        }
        const Rect words = widest > 0 ? AtRest(m_TalkBg) : bubble;
        const auto same = [&](Vec2 size) { return glm::all(glm::lessThan(glm::abs(size - words.Size()), Vec2(unit))); };
        if (std::ranges::any_of(tried, same)) continue;
        tried.push_back(words.Size());
        for (Place shape : shapes) {
            shape.widest = widest;
            const Rect b = scaled(words, shape.scale);
            const Rect talk = m_FigureWanted && !shape.aside ? Union(b, scaled(figure, shape.scale)) : b;
            const Vec2 low = room.Min() - talk.Min(), high = room.Max() - talk.Max();
            // On a coarse grid first, and then on the fine one round the best of it.
            Place found = shape;
            float lowest = std::numeric_limits<float>::max();
            const auto search = [&](Vec2 from, Vec2 to, float step) {
                for (float y = std::max(from.y, low.y); y <= std::min(to.y, high.y); y += step) {
                    for (float x = std::max(from.x, low.x); x <= std::min(to.x, high.x); x += step) {
                        Place place = shape;
                        place.step = {x, y};
                        if (const float c = cost(place, words, lowest); c < lowest) lowest = c, found = place;
                    }
                }
            };
            search(low, high, kCoarse * grid);
            if (lowest == std::numeric_limits<float>::max()) continue;
            const Vec2 coarse = found.step;
            search(coarse - Vec2(kCoarse * grid), coarse + Vec2(kCoarse * grid), grid);
            if (lowest < least) least = lowest, best = found;
        }
    }
    // A small gain is not worth the talk leaving its place.
    PlaceTalk(least > here * kWorthMoving ? Place{} : best);
}

void UIPGuideNPC::WrapWords(float widest) {
    const Ref<Node> words = m_TalkBg->Child("Text");
    words->Get<ContentSizeFitter>()->SetMaxWidth(widest > 0 ? widest : m_Widest);
    Canvases::Layout();
    m_TalkBg->Rect().SetSize(
        {words->Rect().Width() + kBubblePadding, std::max(m_BubbleHeight, words->Rect().Height() + kWordsRoom)});
    Canvases::Layout();
}

void UIPGuideNPC::PlaceTalk(const Place& place) {
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return;
    WrapWords(place.widest);
    // The talk is made smaller round the figure's middle, and each part round its own pivot.
    const Vec2 figure = canvas->WorldToScreen(m_NPCHome), bubble = canvas->WorldToScreen(m_TalkHome);
    m_NPCBg->SetPosition(canvas->ScreenToWorld(figure + place.step));
    m_TalkBg->SetPosition(canvas->ScreenToWorld(figure + (bubble - figure) * place.scale + place.step));
    for (const Ref<Node>& part : {m_NPCBg, m_TalkBg})
        part->SetLocalScale(part->LocalScale() * (place.scale / m_Place.scale));
    if (const Ref<Node> tail = m_TalkBg->Child("Tail")) tail->SetActive(!place.aside);
    m_Place = place;
}

void UIPGuideNPC::OnClick(PointerEvent&, Ref<Node>) {
    if (!pVisible()) return;
    m_BtnClick->SetActive(false);
    m_OnClickEvent();
}

}  // namespace tamwick
