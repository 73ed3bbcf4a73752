#pragma once

#include <memory>

#include "engine/core/ref.h"

namespace tamwick {

class RectTips;
class UITipsPageCore;

class IUITipsFactory {
public:
    virtual ~IUITipsFactory() = default;
    virtual Ref<UITipsPageCore> CreateAndGetSysTipsPage() = 0;
};

// Runs the one tip that can be shown at a time: its delay, its fade and its time-out.
class TipsData {
public:
    static constexpr float FADE_TIME = 0.2f;

    void SetTipsFactory(std::unique_ptr<IUITipsFactory> factory) { mTipsFactory = std::move(factory); }
    // Each replaces the current tip.
    void ShowTips(const Ref<RectTips>& info);
    void ShowTips(Ref<UITipsPageCore> page, const Ref<RectTips>& info);
    // Only the tip's own requester can hide it.
    void HideTips(const Ref<RectTips>& info);
    void CloseTips();
    void Destroy();
    void Update(float deltaTime);

    const Ref<UITipsPageCore>& GetCurTips() const { return mCurTips; }
    // Visible, or waiting out its delay.
    bool IsShowingTips() const { return IsPageVisible() || mShowDelay > 0; }
    bool IsRectTipsVaild() const;

private:
    bool IsPageVisible() const;
    void Atom_ActiveTips();

    std::unique_ptr<IUITipsFactory> mTipsFactory;
    Ref<UITipsPageCore> mCurTips;
    Ref<RectTips> mRectTips;
    bool mShowing = false;
    float mShowDelay = 0;
    float mShowEscapedTime = 0;
    // It sinks between tips, so one that follows quickly starts partly visible.
    float mAlpha = 0;
};

}  // namespace tamwick
