/*
 * Drives a factor between 0 and 1 over time and passes its eased value to the subclass, which
 * writes the property. Play, Toggle and Restart set the direction and enable the tween;
 * Atom_Update then waits out the delay, advances the factor and either samples it or, for a Once
 * tween at its end, calls Finish.
 */
#include "ui/tween/tweener_base.h"

#include "engine/base/time.h"
#include "engine/scene/settings.h"
#include "ui/ui_math.h"

namespace tamwick {

void UITweenerBase::Describe(Settings& s) {
    s.Enum("method", method,
           {"Linear", "EaseIn", "EaseOut", "EaseInOut", "BounceIn", "BounceOut", "BackIn", "BackOut", "ElasticIn",
            "ElasticOut", "SineIn", "SineOut"});
    s.Enum("style", style, {"Once", "Loop", "PingPong"});
    s("curve", animationCurve);
    s("withoutCurve", withoutCurve);
    s("steeperCurves", steeperCurves);
    s("ignoreTimeScale", ignoreTimeScale);
    s("delay", delay);
    s("duration", duration);
    s("group", tweenGroup);
    s("name", tweenName);
}

float UITweenerBase::amountPerDelta() const {
    constexpr float INSTANT_RATE = 1000;
    // A duration of 2 gives 0.5 per second; zero or less gives a rate that crosses the range in a
    // millisecond.
    const float rate = duration > 0 ? 1 / duration : INSTANT_RATE;
    return mForward ? rate : -rate;
}

void UITweenerBase::Play(bool forward) {
    mForward = forward;
    SetEnabled(true);
    // A step of no time fixes the start time and, without a delay, shows the current value at
    // once.
    Atom_Update(0);
}

void UITweenerBase::Toggle() {
    mForward = mFactor > 0 ? !mForward : true;
    SetEnabled(true);
}

void UITweenerBase::ResetToBeginning(bool forward) {
    mStartTime.reset();
    mFactor = forward ? 0 : 1;
    Sample(mFactor, false);
}

void UITweenerBase::Restart(float seconds) {
    mStartTime.reset();
    mFactor = 0;
    mForward = true;
    duration = seconds;
    style = Style::Once;
    withoutCurve = false;
    animationCurve = {};
    SetEnabled(seconds > 0);
    // This jump bypasses Finish, so the finish listeners are not called.
    if (seconds <= 0) Sample(1, true);
}

void UITweenerBase::Sample(float factor, bool isFinished) {
    const float eased = UIEasing::Apply(method, factor, steeperCurves);
    OnUpdate(withoutCurve ? eased : animationCurve.Evaluate(eased), isFinished);
}

void UITweenerBase::OnUpdate() { Atom_Update(ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta()); }

void UITweenerBase::Atom_Update(float delta) {
    const double now = ignoreTimeScale ? Time::UnscaledNow() : Time::Now();
    if (!mStartTime) mStartTime = now + delay;
    if (now < *mStartTime) return;

    mFactor += amountPerDelta() * delta;
    // Exactly 0 or 1 is not yet past an end; a Once tween with a duration ends on the step after.
    const bool pastAnEnd = mFactor > 1 || mFactor < 0;
    if (style == Style::Once && (pastAnEnd || duration == 0)) return Finish();
    if (style == Style::Loop && pastAnEnd) mFactor = UIMath::Wrap01(mFactor);
    if (style == Style::PingPong && pastAnEnd) {
        // The overshoot is reflected back into the range: 1.2 becomes 0.8, now running in reverse.
        mFactor = mFactor > 1 ? 1 - UIMath::Wrap01(mFactor) : UIMath::Wrap01(-mFactor);
        mForward = !mForward;
    }
    Sample(mFactor, false);
}

void UITweenerBase::Finish() {
    mFactor = Math::Clamp01(mFactor);
    Sample(mFactor, true);
    // Disabled before the listeners are told; the other order would stop a tween that a listener
    // has just played again.
    if (duration == 0 || mFactor == (mForward ? 1 : 0)) SetEnabled(false);
    if (current) return;
    current = this;
    // A listener that throws must not leave `current` set: no tween would ever announce its end again.
    Guarded("a tween's finish", [this] { mOnFinish.Raise(); });
    current = nullptr;
}

}  // namespace tamwick
