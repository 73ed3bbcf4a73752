/*
 * Puts a dark backdrop right below one page at a time and passes clicks on it to that page. Create
 * leaves it inactive until ShowWithPage attaches a page, starts the tween to that page's darkness
 * and places it. FadeIn and FadeOut share mFade, which tells the fade under way.
 */
#include "ui/page/full_screen_block.h"

#include "engine/canvas/image.h"
#include "ui/page/page_core.h"
#include "ui/tween/tweens.h"

namespace tamwick {

Ref<UIFullScreenBlock> UIFullScreenBlock::Create(const Ref<Node>& parent) {
    const auto screen = Node::Create("UIFullScreenBlock", parent);
    screen->Rect().Stretch();
    screen->SetActive(false);
    return Attach<UIFullScreenBlock>(screen);
}

void UIFullScreenBlock::OnComponentInit() {
    mImage = node().Add<Image>();
    SetAlpha(BackDark{}.pAlpha);
    Clickable(NodeRef());
}

void UIFullScreenBlock::OnClick(PointerEvent&, Ref<Node>) {
    if (mAttachPage && mAttachPage->pVisible() && !mAttachPage->pIsAnimationShow()) {
        mAttachPage->OnClickModalBackground();
    }
}

void UIFullScreenBlock::ShowWithPage(const Ref<UIPageCore>& page) {
    if (!page) return Hide();
    // A hidden backdrop starts out clear, while a visible one goes on from its present darkness
    // when the page changes.
    if (!pVisible()) SetAlpha(0);
    if (std::exchange(mAttachPage, page) != page) {
        const BackDark dark = page->pInterface()->pBackDark;
        TweenAlpha(dark.pAlpha, dark.pTime);
    }
    MoveBelowPage();
    Show();
}

void UIFullScreenBlock::MoveBelowPage() {
    if (!mAttachPage) return;
    // PlaceBelow orders siblings, so the backdrop first moves to the page's parent and is
    // stretched to fill it.
    if (node().Parent() != mAttachPage->node().Parent()) {
        node().SetParent(mAttachPage->node().Parent());
        node().Rect().Stretch();
    }
    Tools::PlaceBelow(NodeRef(), mAttachPage->NodeRef());
}

void UIFullScreenBlock::SetAlpha(float alpha) { mImage->SetColor(Color::Black().WithAlpha(alpha)); }

void UIFullScreenBlock::FadeIn(float fadeTime) {
    if (mAttachPage) StartFade(Fade::In, mAttachPage->pInterface()->pBackDark.pAlpha, fadeTime);
}

void UIFullScreenBlock::FadeOut(float fadeTime) { StartFade(Fade::Out, 0, fadeTime); }

void UIFullScreenBlock::TweenAlpha(float alpha, float seconds) {
    UITweenColor::Begin(NodeRef(), seconds, Color::Black().WithAlpha(alpha));
}

void UIFullScreenBlock::StartFade(Fade fade, float alpha, float seconds) {
    // Repeating the fade under way does nothing; the opposite one replaces it.
    if (std::exchange(mFade, fade) == fade) return;
    TweenAlpha(alpha, seconds);
    // Stops the earlier fade's wait, which would clear mFade too soon: with fades of 0.3 seconds
    // and a reversal at 0.2, it would do so at 0.3 instead of 0.5.
    StopAllSequences();
    Start(CorOnFadeFinish(seconds));
}

Sequence UIFullScreenBlock::CorOnFadeFinish(float seconds) {
    co_await Seconds{seconds};
    mFade = Fade::None;
}

}  // namespace tamwick
