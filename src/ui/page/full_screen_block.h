#pragma once

#include "ui/page/ui_component.h"

namespace tamwick {

class Image;
class UIPageCore;

// The modal background: darkens and blocks all that lies below its page, and tells the page of taps on it.
class UIFullScreenBlock final : public UIComponent {
public:
    // A hidden block that fills `parent`.
    static Ref<UIFullScreenBlock> Create(const Ref<Node>& parent);

    // Moves directly below the page and tweens to the page's darkness.
    void ShowWithPage(const Ref<UIPageCore>& page);
    void MoveBelowPage();
    void SetAlpha(float alpha);
    void FadeIn(float fadeTime);
    void FadeOut(float fadeTime);

private:
    enum class Fade { None, In, Out };

    void OnComponentInit() override;
    void OnClick(PointerEvent& event, Ref<Node> go) override;
    void OnDisable() override { mAttachPage = nullptr; }

    void TweenAlpha(float alpha, float seconds);
    void StartFade(Fade fade, float alpha, float seconds);
    Sequence CorOnFadeFinish(float seconds);

    Ref<UIPageCore> mAttachPage;
    Ref<Image> mImage;
    Fade mFade = Fade::None;
};

}  // namespace tamwick
