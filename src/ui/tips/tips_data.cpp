/*
 * Holds one current tip, as a page and the RectTips that asked for it. ShowTips closes the old
 * tip, records the new pair, then attaches the page at once or leaves the delay to run down in
 * Update. Update first drops a tip whose page or target is gone, then moves the fade, then counts
 * the delay and the time-out.
 */
#include "ui/tips/tips_data.h"

#include "ui/tips/tips_page.h"

namespace tamwick {

void TipsData::ShowTips(const Ref<RectTips>& info) {
    const Ref<UITipsPageCore> page = mTipsFactory ? mTipsFactory->CreateAndGetSysTipsPage() : nullptr;
    if (page) ShowTips(page, info);
}

// `page` is a copy, since it may be the current tip, which closing forgets.
void TipsData::ShowTips(Ref<UITipsPageCore> page, const Ref<RectTips>& info) {
    CloseTips();
    if (!page || !info) return;
    mShowing = true;
    mCurTips = page;
    mRectTips = info;
    mShowDelay = info->pShowTrigger_Delay;
    if (mShowDelay <= 0) Atom_ActiveTips();
}

void TipsData::Atom_ActiveTips() {
    mShowDelay = 0;
    // Attaching also shows the page, so the alpha goes in first.
    mCurTips->pAlpha(mAlpha);
    mCurTips->AttachTips(mRectTips);
}

void TipsData::HideTips(const Ref<RectTips>& info) {
    if (info == mRectTips) CloseTips();
}

void TipsData::CloseTips() {
    if (mCurTips) mCurTips->Hide();
    mCurTips = nullptr;
    mRectTips = nullptr;
    mShowing = false;
    mShowDelay = 0;
    mShowEscapedTime = 0;
}

void TipsData::Destroy() {
    CloseTips();
    mTipsFactory.reset();
}

bool TipsData::IsPageVisible() const { return mCurTips && mCurTips->pVisible(); }

bool TipsData::IsRectTipsVaild() const { return mRectTips && Tools::GetActive(mRectTips->pTarget); }

void TipsData::Update(float deltaTime) {
    if (mShowing && (!mCurTips || mCurTips->pIsDestroy() || !IsRectTipsVaild())) CloseTips();
    // A full fade takes FADE_TIME: a frame of 0.05 s moves the alpha by 0.25.
    mAlpha = Math::MoveTowards(mAlpha, IsPageVisible() ? 1.f : 0.f, deltaTime / FADE_TIME);
    if (!mShowing) return;

    if (IsPageVisible()) {
        // Only visible time counts, so a delay of 1 and a time-out of 3 close the tip about 4
        // seconds after the request.
        mShowEscapedTime += deltaTime;
        mCurTips->pAlpha(mAlpha);
    }
    if (mShowDelay > 0) {
        mShowDelay -= deltaTime;
        if (mShowDelay <= 0) Atom_ActiveTips();
    }
    const bool timesOut = mRectTips && mRectTips->GetFinalHideTrigger() == RectTips::Trigger::OnHideTimeover;
    if (timesOut && mShowEscapedTime >= mRectTips->pHideTrigger_Timeover) CloseTips();
}

}  // namespace tamwick
