#include "ui/tips/float_tips.h"

#include "engine/base/log.h"
#include "engine/canvas/text.h"
#include "ui/tween/play_tween.h"
#include "ui/tween/tweens.h"
#include "ui/ui_system.h"

namespace tamwick {

// The page of one notice. Its template fits it to its text.
class UIPSysFloatTips final : public UIPageCore {
public:
    void OnCreateChild() override { mTxtContent = Child<Text>("Text"); }
    void SetText(std::string_view text) { mTxtContent->SetText(text); }

    void AnimMove(float y) {
        if (const auto move = UITweenerBase::GetTween<UITweenPosition>(NodeRef(), "TweenMove")) {
            move->SetStartToCurrentValue();
            move->to = {move->from.x, y, move->from.z};
        }
        PlayTween::Replay(NodeRef(), "Move");
    }

    void InvokeNextFrame(Action callback, int frames) { Start(CorInvoke(std::move(callback), frames)); }

    void Close() {
        AnimationHide({this, [this] { UISystem::DeleteUIPage(this); }});
    }

private:
    void OnShow() override { Layout::Rebuild(NodeRef()); }

    static Sequence CorInvoke(Action callback, int frames) {
        for (int frame = 0; frame < std::max(frames, 1); ++frame) co_await EndOfFrame{};
        callback();
    }

    Ref<Text> mTxtContent;
};

void UIFloatTips::ShowFixedLine(std::string_view text) {
    PopAllTips();
    Show(text);
}

void UIFloatTips::ShowFixedLineDoNotHide(std::string_view text) {
    PopAllTips();
    ShowDoNotHide(text);
}

void UIFloatTips::Push(std::string_view text, bool doNotHide) {
    constexpr int FRAMES_BEFORE_RESTACK = 3;
    if (text.empty()) return;
    const auto page = UISystem::AtomCreateAndGetUISysPage<UIPSysFloatTips>(FLOAT_TIPS_DLG_PAGENAME);
    if (!page) return Log::Error("[UIFloatTips] Can not create page:{}", FLOAT_TIPS_DLG_PAGENAME);
    page->SetText(text);
    page->Show();
    mFloatTipsList.push_back({page, doNotHide});
    page->InvokeNextFrame({page, [this] { DoMoveAllTips(); }}, FRAMES_BEFORE_RESTACK);
}

// The newest stays where its template put it, and the others stack upwards from it, edge to edge.
void UIFloatTips::DoMoveAllTips() {
    std::optional<float> top;
    for (auto tip = mFloatTipsList.rbegin(); tip != mFloatTipsList.rend(); ++tip) {
        if (!tip->mPage) continue;
        const float halfHeight = tip->mPage->pPixelHeight() / 2;
        const float y = top ? *top + halfHeight : tip->mPage->pRectTransform().AnchoredPosition().y;
        if (top) tip->mPage->AnimMove(y);
        top = y + halfHeight;
    }
    if (mFloatTipsList.size() > FLOAT_TIPS_MAX) PopTips();
}

void UIFloatTips::PopTips() {
    if (mFloatTipsList.empty()) return;
    if (const auto page = mFloatTipsList.front().mPage) page->Close();
    mFloatTipsList.erase(mFloatTipsList.begin());
}

void UIFloatTips::PopAllTips() {
    for (const TipInfo& tip : std::exchange(mFloatTipsList, {})) UISystem::DeleteUIPage(tip.mPage);
}

void UIFloatTips::DoUpdate(float deltaTime) {
    for (TipInfo& tip : mFloatTipsList) {
        tip.mElapseTime += deltaTime;
        if (tip.mPage && !tip.mDoNotHide && tip.mElapseTime >= FLOAT_TIPS_LIFT_TIME)
            std::exchange(tip.mPage, {})->Close();
    }
    std::erase_if(mFloatTipsList, [](const TipInfo& tip) { return !tip.mPage; });
}

}  // namespace tamwick
