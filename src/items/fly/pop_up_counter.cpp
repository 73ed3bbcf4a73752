#include "items/fly/pop_up_counter.h"

#include <algorithm>
#include <iterator>

#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/platform/screen.h"
#include "ui/page/seen.h"
#include "ui/tween/tweens.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float StayTime = 2;
constexpr float CountTime = 0.7f;
constexpr float HalfBreathTime = 0.3f;
constexpr float BreathScale = 1.2f;
// How much narrower than the counter its fill bar is.
constexpr float EmptyBarDelta = -180;
constexpr float FullBarDelta = -45.8f;
// Units between it and a title that it steps aside for; the share of the rest of the way that it goes in a frame.
constexpr float TitleGap = 8, SlideShare = 0.3f;

// The page that a node of the canvas is on: its ancestor just below the canvas.
Ref<Node> PageOf(Ref<Node> node) {
    while (node && node->Parent() && !node->Parent()->Get<Canvas>()) node = node->Parent();
    return node && node->Parent() ? node : nullptr;
}

int64_t Between(int64_t from, int64_t to, float fraction) {
    return Math::RoundToInt(Math::Lerp<float>(from, to, fraction));
}

}  // namespace

void PopUpCounter::OnComponentInit() {
    m_Icon = Child("ImgIcon");
    m_TxtNum = Child<Text>("TxtNum");
    m_Fill = GetChildCtrl("mask");
}

void PopUpCounter::Write(Reading reading) {
    m_Count.Kill();
    Display(reading);
}

void PopUpCounter::Display(Reading reading) {
    m_Shown = reading;
    if (!m_Fill) return m_TxtNum->SetText(std::to_string(reading.count));

    m_TxtNum->SetText(fmt::format("{}/{}", reading.count, reading.capacity));
    const float share = static_cast<float>(reading.count) / std::max<int64_t>(reading.capacity, 1);
    RectTransform& bar = m_Fill->Rect();
    bar.SetSizeDelta({Math::Lerp(EmptyBarDelta, FullBarDelta, share), bar.SizeDelta().y});
}

void PopUpCounter::PopUp(float delay) { Start(CorPopUp(delay)); }

void PopUpCounter::Breathe(float delay) { Start(CorBreathe(delay)); }

void PopUpCounter::CountUp(float delay, Source source) { Start(CorCountUp(delay, source)); }

void PopUpCounter::KeepOffTitles(Ref<Node> destination) {
    m_KeepsOffTitles = true;
    m_Destination = std::move(destination);
    m_Home = node().Rect().AnchoredPosition();
    if (m_Destination) m_DestinationHome = m_Destination->Rect().AnchoredPosition();
}

Sequence PopUpCounter::CorPopUp(float delay) {
    if (delay > 0) co_await Seconds{delay};
    m_DelayToHide = StayTime;
    if (std::exchange(m_IsShow, true)) co_return;

    // It comes up where it hides no title, and steps aside for one that a page brings meanwhile.
    if (m_KeepsOffTitles) MoveTowards(PlaceClearOfTitles(), 1);
    PlayTween::Replay(NodeRef(), "Show");
    while (m_DelayToHide > 0) {
        co_await NextFrame{};
        m_DelayToHide -= Time::Delta();
        if (m_KeepsOffTitles) MoveTowards(PlaceClearOfTitles(), SlideShare);
    }
    PlayTween::Replay(NodeRef(), "Hide");
    m_IsShow = false;
}

Vec2 PopUpCounter::PlaceClearOfTitles() {
    const Ref<Canvas> canvas = Canvas::Main();
    if (!canvas) return m_Home;
    const float unit = canvas->PixelsPerUnit();
    const Ref<Node> page = PageOf(NodeRef());
    if (!page) return m_Home;
    // Its pictures at home, full size, and room round them.
    const Vec3 scale = node().LocalScale();
    const Vec2 now = node().Rect().AnchoredPosition();
    node().SetLocalScale(1);
    node().Rect().SetAnchoredPosition(m_Home);
    Rect pictures = Canvases::ScreenRect(NodeRef());
    for (const Ref<Image>& picture : node().GetAllInChildren<Image>())
        pictures = Union(pictures, Canvases::ScreenRect(picture->NodeRef()));
    node().SetLocalScale(scale);
    node().Rect().SetAnchoredPosition(now);
    const Rect home = Rect::FromCorners(pictures.Min() - TitleGap * unit, pictures.Max() + TitleGap * unit);
    // A notice that a player reads (a guide's talk) is kept in view as a title is.
    std::vector<Rect> titles = TitlesBesides(*page);
    std::ranges::move(NoticesBesides(*page), std::back_inserter(titles));
    if (KeepInViewInTown) std::ranges::move(KeepInViewInTown(), std::back_inserter(titles));
    std::optional<Rect> under;
    for (const Rect& title : titles) {
        if (title.Overlaps(home)) under = under ? Union(*under, title) : title;
    }
    if (!under) {
        m_Avoided = {};
        return m_Home;
    }
    if (under->Min() == m_Avoided.Min() && under->Max() == m_Avoided.Max()) return m_Aside;

    // Beside the titles, at its own height, or under them; on the screen, over no other title, and over the least of
    // what the pages show.
    const Rect screen = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    const std::vector<Shown> shown = ThingsBesides(*page);
    const Vec2 steps[] = {{under->x - home.Max().x, 0}, {under->Max().x - home.x, 0}, {0, under->y - home.Max().y}};
    std::optional<Vec2> best;
    float least = 0;
    for (const Vec2& step : steps) {
        const Rect moved = Shifted(home, step);
        if (!screen.Overlaps(moved) || Shared(moved, screen) < moved.width * moved.height - 1) continue;
        if (std::ranges::any_of(titles, [&](const Rect& title) { return title.Overlaps(moved); })) continue;
        float hidden = glm::length(step);
        for (const Shown& thing : shown) hidden += Importance(thing) * Shared(moved, thing.box);
        if (!best || hidden < least) best = step, least = hidden;
    }
    m_Avoided = *under;
    m_Aside = best ? m_Home + *best / unit : m_Home;
    return m_Aside;
}

void PopUpCounter::MoveTowards(Vec2 place, float share) {
    const Vec2 now = node().Rect().AnchoredPosition();
    const Vec2 next = glm::distance(now, place) < 1 ? place : now + (place - now) * share;
    if (next == now) return;
    node().Rect().SetAnchoredPosition(next);
    if (!m_Destination) return;
    // The icons on their way to the destination are bound for where it stands now.
    const Vec3 bound = m_Destination->Parent()->InverseTransformPoint(m_Destination->Position());
    const Vec2 step = m_DestinationHome + (next - m_Home) - m_Destination->Rect().AnchoredPosition();
    m_Destination->Rect().SetAnchoredPosition(m_Destination->Rect().AnchoredPosition() + step);
    for (const Ref<Node>& icon : m_Destination->Parent()->Children()) {
        for (const Ref<UITweenPosition>& flight : icon->GetAll<UITweenPosition>()) {
            if (glm::distance(Vec2(flight->to), Vec2(bound)) < 1) flight->to += Vec3(step, 0);
        }
    }
}

Sequence PopUpCounter::CorBreathe(float delay) {
    co_await Seconds{delay};
    if (m_Breath.Active()) co_return;
    m_Breath = Tween::Scale(m_Icon, Vec3(BreathScale), HalfBreathTime);
    m_Breath.SetEase(Ease::Linear).SetLoops(2, Loop::BackAndForth);
}

Sequence PopUpCounter::CorCountUp(float delay, Source source) {
    co_await Seconds{delay};
    m_Count.Kill();
    m_Count = Tween::Custom(this, CountTime, [this, from = m_Shown, to = source()](float fraction) {
        Display({Between(from.count, to.count, fraction), Between(from.capacity, to.capacity, fraction)});
    });
    // The count may have changed again meanwhile.
    m_Count.SetEase(Ease::Linear).OnComplete({this, [this, source] { Display(source()); }});
}

}  // namespace tamwick
