/*
 * Plays a round of work in town as a fixed script with open places in it. StrokeDemo::CorPlay sets
 * the order and timing, and calls OnWalkBegan, OnPressed, OnReleased and OnRoundEnded as it goes,
 * while CorOnReach passes on each anchor as OnToolOver. The pages answer with fades, wobbles and
 * flying copies that they start but do not wait for, so the hand keeps its pace. What a round
 * changes in the picture is put back at its end or as the next walk begins.
 */
#include "guides/demos/town_demos.h"

#include "guides/tutorial/first_session.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Both tray fades scale by this, so the way out starts at the strength where the way in ended.
constexpr float kTrayAlpha = 0.5f;

void FadeIn(const Ref<Node>& picture, float seconds) {
    picture->SetActive(true);
    picture->Get<Image>()->SetCrossFadeAlpha(0);
    picture->Get<Image>()->CrossFadeTo(1, seconds, true);
}

}  // namespace

void StrokeDemo::OnCreateChild() {
    DemoPage::OnCreateChild();
    m_ImgTray = Child<Image>(fmt::format("ImgBg/{}", m_TrayName));
    m_ImgTray->node().SetActive(false);
}

Sequence StrokeDemo::CorPlay() {
    const float toThing = glm::distance(m_Path.End(), m_Path[1]);
    const float toTray = glm::distance(m_Path[1], m_Path[0]);
    // One time is shared by both walks so that the hand keeps one speed. With distances of 300 and
    // 100, the first walk gets three quarters of Beats(1.2) and the second one quarter.
    const float secondsPerUnit = Beats(1.2f) / (toThing + toTray);

    co_await Seconds{Beats(1.1f)};
    OnWalkBegan();
    co_await CorMoveFinger(m_Path.End(), m_Path[1], toThing * secondsPerUnit);
    PressFinger(m_ImgFinger, true);
    OnPressed();
    co_await Seconds{0.1f};

    m_ImgTray->node().SetActive(true);
    m_ImgItem->node().SetActive(true);
    PressFinger(m_ImgFinger, false);
    // Started, not awaited: tray and tool come up while the hand is already on its way to them.
    Start(CorOver(0.4f * m_Quickness, [this](float t) {
        m_ImgTray->SetAlpha(kTrayAlpha * t);
        m_ImgItem->SetAlpha(t);
    }));
    co_await Seconds{0.1f};
    co_await CorMoveFinger(m_Path[1], m_Path[0], toTray * secondsPerUnit);
    co_await CorPick(0.12f * m_Quickness, 0.08f * m_Quickness, 0.08f);
    co_await CorDrag(Beats(2));
    co_await CorLetGo();

    OnReleased();
    co_await CorOver(Beats(0.8f), [this](float t) { m_ImgItem->SetAlpha(1 - t); });
    PutItemBack();
    co_await Seconds{Beats(0.3f)};
    OnRoundEnded();
}

Sequence StrokeDemo::CorOnReach(int anchor) {
    // The tray leaves once the tool reaches the first target, and the drag does not wait for it.
    if (anchor == 1) Start(CorPutTrayAway());
    OnToolOver(anchor);
    co_return;
}

Sequence StrokeDemo::CorPutTrayAway() {
    co_await CorOver(Beats(0.8f), [this](float t) { m_ImgTray->SetAlpha(kTrayAlpha * (1 - t)); });
    m_ImgTray->node().SetActive(false);
}

// Three swings that die away: the scale peaks near 1.09 at t = 1/12 and is exactly 1 at the end,
// so nothing has to be reset.
Sequence StrokeDemo::CorWobble(Ref<Node> picture) const {
    return CorOver(Beats(0.8f),
                   [=](float t) { picture->SetLocalScale(1 + 0.1f * (1 - t) * std::sin(6 * Math::Pi * t)); });
}

Sequence StrokeDemo::CorWheatIconPlay(Ref<Node> copy, float timeScale) {
    // Taken once, because each step places the copy relative to it; reading the place anew would
    // add the offsets up.
    const Vec2 start = PlaceOf(copy);
    const auto hop = [=](float height) {
        copy->SetLocalScale(1 + 0.3f * height);
        Place(copy, start + Vec2(0, 18 * height));
    };
    co_await CorOver(0.16f * timeScale, hop);
    co_await CorOver(0.16f * timeScale, [=](float t) { hop(1 - t); });
    co_await Seconds{0.13f * timeScale};
    co_await CorOver(0.4f * timeScale, [=](float t) {
        copy->Get<Image>()->SetAlpha(1 - t);
        Place(copy, start + Vec2(0, 70 * t));
    });
    copy->DestroyAfter(0.1f * timeScale);
}

Ref<Node> FieldDemo::Picture(std::string_view kind, int field) const {
    return Child(fmt::format("ImgBg/Farmlands/{}{}", kind, field));
}

void FieldDemo::OnPressed() {
    const auto glow = Child<Image>("ImgBg/Farmlands/ImgSelect");
    glow->node().SetActive(true);
    // Loops without end, so OnReleased has to kill it.
    m_Glow = Tween::Value(glow, 1.0f, 0.3f, 0.8f, [glow](float alpha) { glow->SetAlpha(alpha); });
    m_Glow.SetLoops(-1, Loop::BackAndForth);
    Start(CorWobble(Picture("Img", 1)));
}

void FieldDemo::OnReleased() {
    m_Glow.Kill();
    Child("ImgBg/Farmlands/ImgSelect")->SetActive(false);
}

void UIPGuideSowPlay::OnToolOver(int field) { Start(CorDropSeedPlay(CopyAt(m_ImgItem->NodeRef(), field), field)); }

Sequence UIPGuideSowPlay::CorDropSeedPlay(Ref<Node> seed, int field) {
    const Vec2 start = PlaceOf(seed);
    const auto sink = [=](float t) {
        Place(seed, start - Vec2(0, 15 * t));
        seed->Get<Image>()->SetAlpha(1 - t);
        seed->SetLocalScale(1 - t / 2);
    };
    // The sinking is cut in two so that the field's own picture starts to appear halfway. The
    // first half takes sink from 0 to 0.5 (7.5 down, scale 0.75), the second from 0.5 to 1 (15
    // down, scale 0.5, invisible).
    co_await CorOver(Beats(0.35f), [=](float t) { sink(t / 2); });
    FadeIn(Picture("Img", field)->Child(0), 0.3f);
    co_await CorOver(Beats(0.35f), [=](float t) { sink((1 + t) / 2); });
    seed->Destroy();
}

void UIPGuideSowPlay::OnRoundEnded() {
    // Bare fields again, or the next round would sow where something already stands.
    for (int field = 1; field <= kFields; ++field) Picture("Img", field)->Child(0)->SetActive(false);
}

void UIPGuideSowPlay::OnClosed() {
    // The guide moves on only from this step; closing the page at any other leaves it alone.
    if (GuideMgrPart1::pGuideProgress == PART_1_3) GuideMgrPart1::GuideNpcTalk4();
}

void UIPGuideHarvestPlay::OnPressed() {
    FieldDemo::OnPressed();
    // The crop is a picture of its own, so it has to wobble along with the field beneath it.
    Start(CorWobble(Picture("ImgCrop", 1)));
}

void UIPGuideHarvestPlay::OnToolOver(int field) {
    Picture("ImgCrop", field)->SetActive(false);
    Start(CorWheatIconPlay(CopyAt(Child("ImgBg/ImgWheatIcon"), field), Beats(1)));
}

void UIPGuideHarvestPlay::OnRoundEnded() {
    for (int field = 1; field <= kFields; ++field) FadeIn(Picture("ImgCrop", field), Beats(1));
}

void UIPGuideHarvestPlay::OnClosed() {
    if (GuideMgrPart2::pGuideProgress == PART_2_3) GuideMgrPart2::GuideNpcTalk4();
}

void UIPGuideAppleTreePlay::ShowFruit(bool ripe, float seconds) const {
    // The bare tree takes half a beat either way. At the harvest the fruit takes a whole beat to
    // go, so the bare tree is fully there before the fruit has vanished.
    Child<Image>("ImgBg/ImgTree1")->CrossFadeTo(ripe ? 0 : 1, Beats(0.5f), true);
    Child<Image>("ImgBg/ImgTree2")->CrossFadeTo(ripe ? 1 : 0, seconds, true);
}

void UIPGuideAppleTreePlay::OnPressed() { Start(CorWobble(Child("ImgBg/ImgTree2"))); }

void UIPGuideAppleTreePlay::OnToolOver(int anchor) {
    // The tree is stripped at the first anchor only, though an apple flies up at each one reached.
    if (anchor == 1) ShowFruit(false, Beats(1));
    Start(CorWheatIconPlay(CopyAt(Child("ImgBg/ImgAppleIcon"), anchor), 1));
}

void UIPGuideAppleTreePlay::OnClosed() {
    if (GuideHarvestApple::pWasBeginGuide) GuideHarvestApple::OnClickHarvestPlayConfirm();
}

}  // namespace tamwick
