/*
 * Runs a looping drag demonstration with a pictured hand and a dragged item. OnCreateChild reads
 * the anchors from the layout into m_Path, and OnShow then starts two sequences side by side: one
 * replays the subclass's CorPlay without end, the other waits, then makes the page tappable and
 * pulses the tip. CorPlay is put together from the moves below, in the order reach, pick, drag;
 * during the drag CorOnReach lets the subclass react. PutItemBack resets the item between rounds.
 */
#include "guides/demos/demo_page.h"

#include "engine/base/time.h"
#include "ui/ui.h"

namespace tamwick {

void DemoPage::DeleteAll() {
    for (const auto& page : UISystem::pUIRootRectTransform()->GetAllInChildren<DemoPage>())
        UISystem::DeleteUIPage(page);
}

void DemoPage::OnCreateChild() {
    m_ImgItem = Child<Image>(fmt::format("ImgBg/{}", m_Setup.item));
    m_ImgFinger = Child<Image>("ImgBg/ImgFinger");
    m_TxtNext = Child("ImgBg/TxtNext");
    // Read before anything moves the item, because PutItemBack returns it to this place.
    m_SeedIconOrignPos = PlaceOf(m_ImgItem->NodeRef());

    std::vector<Vec2> anchors;
    for (int i = 0; i < m_Setup.anchors; ++i) anchors.push_back(PlaceOf(Child(fmt::format("ImgBg/Pos{}", i))));
    m_Path = Track(std::move(anchors));
    Place(m_ImgFinger->NodeRef(), m_Path.End());
    PutItemBack();
}

void DemoPage::OnShow() {
    m_TxtNext->SetActive(false);
    Start(CorDelayShowNextTip());
    Start(CorRepeat());
}

void DemoPage::OnHide() {
    UISystem::DeleteUIPage(this);
    OnClosed();
}

Sequence DemoPage::CorRepeat() {
    while (true) co_await CorPlay();
}

Sequence DemoPage::CorDelayShowNextTip() {
    co_await Seconds{Beats(m_Setup.tipDelay)};
    Clickable(NodeRef(), [this] {
        if (pVisible()) AnimationHide();
    });
    m_TxtNext->SetActive(true);
    while (true) {
        co_await Seconds{0.8f};
        // The scale runs from 1 through 1.05 at half time and back to 1.
        co_await CorOver(0.8f, [this](float t) { m_TxtNext->SetLocalScale(1.05f - 0.1f * std::abs(t - 0.5f)); });
    }
}

Sequence DemoPage::CorMoveFinger(Vec2 from, Vec2 to, float seconds) {
    PressFinger(m_ImgFinger, false);
    co_await CorOver(seconds, [=, this](float t) { Place(m_ImgFinger->NodeRef(), Math::Lerp(from, to, t)); });
}

Sequence DemoPage::CorReachForItem() { return CorMoveFinger(m_Path.End(), m_Path[0], Beats(0.5f)); }

Sequence DemoPage::CorPick(float growTime, float settleTime, float pause) {
    const Ref<Node> item = m_ImgItem->NodeRef();
    const Vec2 lifted = m_Path[0] + Vec2(0, 15);
    co_await Seconds{0.08f};
    PressFinger(m_ImgFinger, true);
    co_await CorOver(growTime, [=, this](float t) {
        item->SetLocalScale(1 + 0.2f * t);
        Place(item, Math::Lerp(m_SeedIconOrignPos, lifted, t));
    });
    co_await CorOver(settleTime, [=, this](float t) { Place(item, Math::Lerp(lifted, m_Path[0], t)); });
    co_await Seconds{pause};
}

Sequence DemoPage::CorDrag(float seconds) {
    m_DragSpeed = 1;
    int segment = 1;
    // The clock adds the frame time multiplied by m_DragSpeed, so 0.5 makes the rest take twice as
    // long. It stands still while CorOnReach is awaited. A frame that jumps from segment 1 to 3
    // reports anchors 1 and 2 in turn, so neither is skipped.
    for (float elapsed = 0; elapsed < seconds; elapsed += Time::Delta() * m_DragSpeed) {
        const Track::Spot spot = m_Path.At(elapsed / seconds);
        while (segment < spot.segment) co_await CorOnReach(segment++);
        Place(m_ImgItem->NodeRef(), spot.place);
        Place(m_ImgFinger->NodeRef(), spot.place);
        co_await NextFrame{};
    }
}

Sequence DemoPage::CorLetGo() {
    co_await Seconds{Beats(0.1f)};
    PressFinger(m_ImgFinger, false);
    co_await Seconds{Beats(0.15f)};
}

void DemoPage::PutItemBack() {
    m_ImgItem->node().SetActive(false);
    m_ImgItem->node().SetLocalScale(1);
    Place(m_ImgItem->NodeRef(), m_SeedIconOrignPos);
}

Ref<Node> DemoPage::CopyAt(const Ref<Node>& picture, int anchor) const {
    const Ref<Node> copy = picture->Clone(picture->Parent());
    copy->SetActive(true);
    Place(copy, m_Path[anchor]);
    // Item and hand go last among their siblings, so they are drawn over the copy.
    m_ImgItem->node().SetAsLastSibling();
    m_ImgFinger->node().SetAsLastSibling();
    return copy;
}

}  // namespace tamwick
