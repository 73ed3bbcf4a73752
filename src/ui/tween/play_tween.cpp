/*
 * Starts a group of tweens together and announces when the last of them has finished. A pointer
 * event, a toggle or a direct call leads to Play, which collects the tweens in mTweens and hands
 * them to StartTween; their finishes come back through OnFinished, which counts mActive down. If
 * the count is 0 when Play ends, onFinish is left to the next OnUpdate. OnUpdate also switches the
 * target off after a play that ended in the configured direction.
 */
#include "ui/tween/play_tween.h"

#include "engine/base/log.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/settings.h"
#include "ui/tools.h"

namespace tamwick {
namespace {

template <class Key, class Field>
Ref<PlayTween> FindPlayer(const Ref<Node>& target, const Key& key, Field PlayTween::* field) {
    if (!target) return {};
    for (const auto& player : target->GetAll<PlayTween>()) {
        if ((*player).*field == key) return player;
    }
    return {};
}

}  // namespace

TAMWICK_COMPONENT(PlayTween);

void PlayTween::Describe(Settings& s) {
    s("target", pTweenTarget);
    s("name", pTweenName);
    s("group", pTweenGroup);
    s.Enum("trigger", pTrigger,
           {"OnPointerClick", "OnPointerEnterOrExit", "OnPointerEnter", "OnPointerExit", "OnPointerUpOrDown",
            "OnPointerDown", "OnPointerUp", "OnToggle", "OnToggleTrue", "OnToggleFalse", "OnSelect", "OnDeselect",
            "NoEvent"});
    s.Enum("direction", pPlayDirection, {"Reverse", "Toggle", "Forward"});
    s("resetOnPlay", pResetOnPlay);
    s("resetIfDisabled", pResetIfDisabled);
    s.Enum("ifDisabledOnPlay", pIfDisabledOnPlay, {"DoNothing", "EnableThenPlay"});
    s.Enum("disableWhenFinished", pDisableWhenFinished, {"DisableAfterReverse", "DoNotDisable", "DisableAfterForward"});
    s("includeChildren", pIncludeChildren);
}

Ref<PlayTween> PlayTween::GetPlayTween(const Ref<Node>& target, std::string_view tweenName) {
    return FindPlayer(target, tweenName, &PlayTween::pTweenName);
}

Ref<PlayTween> PlayTween::GetPlayTween(const Ref<Node>& target, int tweenGroup) {
    return FindPlayer(target, tweenGroup, &PlayTween::pTweenGroup);
}

Ref<PlayTween> PlayTween::Play(const Ref<Node>& target, std::string_view tweenName, bool forward) {
    const auto player = GetPlayTween(target, tweenName);
    if (player) player->Play(forward);
    return player;
}

Ref<PlayTween> PlayTween::Replay(const Ref<Node>& target, std::string_view tweenName, bool forward) {
    const auto player = GetPlayTween(target, tweenName);
    if (!player) return {};
    // StartTween reads the flag while Play is still running, so it can be set for this one call
    // and put back afterwards.
    const bool resetOnPlay = std::exchange(player->pResetOnPlay, true);
    player->Play(forward);
    player->pResetOnPlay = resetOnPlay;
    return player;
}

void PlayTween::Play(bool forward) {
    // A new play drops the count and any pending announcement of the one before, even when it
    // returns early below.
    mActive = 0;
    mCallbackWhenNoTweenActive = false;
    const auto target = Target();
    if (!target->ActiveSelf()) {
        if (pIfDisabledOnPlay == EnableCondition::DoNothing) return;
        Tools::SetActive(target, true);
    }

    mTweens = pIncludeChildren ? UITweenerBase::GetTweensInChildren(target, pTweenGroup)
                               : UITweenerBase::GetTweens(target, pTweenGroup);
    // An empty group counts as a finished play: the target is switched off under either disabling
    // condition, and mActive stays 0, so onFinish falls due at the next OnUpdate.
    if (mTweens.empty()) {
        if (pDisableWhenFinished != DisableCondition::DoNotDisable) target->SetActive(false);
    } else if (!target->ActiveInHierarchy()) {
        Tools::SetActive(target, true);
    }

    // A Once tween with duration 0 and no delay finishes inside its own Play. With two of these
    // mActive runs 1, 0, 1, 0, and without this flag onFinish would be raised twice before Play
    // returns.
    mActiveingTween = true;
    // Runs over a copy, because a listener that hears a finish during the loop may call Play again
    // and replace mTweens. The comparison inverts the request for Reverse: true != true gives
    // false.
    for (const auto& tween : std::vector(mTweens)) StartTween(tween, forward != (pPlayDirection == Direction::Reverse));
    mActiveingTween = false;
    mCallbackWhenNoTweenActive = mActive == 0;
}

void PlayTween::StartTween(const Ref<UITweenerBase>& tween, bool forward) {
    // Counted and connected before the tween starts, since it may finish at once; counting
    // afterwards would take mActive to -1 first.
    ++mActive;
    tween->AddOnFinished(this, [this, tween] { OnFinished(tween); });
    // Toggle leaves the direction to each tween's own state, so the request and both reset flags
    // go unused.
    if (pPlayDirection == Direction::Toggle) return tween->Toggle();
    if (pResetOnPlay || (pResetIfDisabled && !tween->Enabled())) tween->ResetToBeginning(forward);
    tween->Play(forward);
}

void PlayTween::OnFinished(const Ref<UITweenerBase>& tween) {
    // The listener serves one play only; StartTween connects it anew.
    tween->RemoveOnFinished(this);
    if (--mActive == 0 && !mActiveingTween) onFinish.Raise();
    if (mActive < 0) Log::Warning("mActive is navite:{}", mActive);
}

void PlayTween::Stop() {
    mCallbackWhenNoTweenActive = false;
    // With nothing counted as active, only the pending announcement is cancelled. Otherwise the
    // tweens are disabled at the values they have reached, and onFinish is not raised.
    if (std::exchange(mActive, 0) <= 0) return;
    for (const auto& tween : mTweens) {
        if (!tween) continue;
        tween->SetEnabled(false);
        tween->RemoveOnFinished(this);
    }
}

void PlayTween::ResetToBeginning(bool forward) {
    // The list is empty before the first Play or InitTween, and again once
    // DisableTargetWhenFinished has cleared it; no tween is reset then.
    for (const auto& tween : mTweens) {
        if (tween) tween->ResetToBeginning(forward);
    }
    mActiveingTween = false;
    mCallbackWhenNoTweenActive = false;
    mIsOver = forward;
    mIsPressed = forward;
}

void PlayTween::InitTween() { mTweens = UITweenerBase::GetTweensInChildren(Target(), pTweenGroup); }

void PlayTween::OnUpdate() {
    if (pDisableWhenFinished != DisableCondition::DoNotDisable && !mTweens.empty()) DisableTargetWhenFinished();
    // The flag is cleared before the signal is raised, so a listener that calls Play can set it
    // again for the next update.
    if (std::exchange(mCallbackWhenNoTweenActive, false)) onFinish.Raise();
}

void PlayTween::DisableTargetWhenFinished() {
    if (std::ranges::any_of(mTweens, [](const auto& tween) { return tween && tween->Enabled(); })) return;
    const Direction ending =
        pDisableWhenFinished == DisableCondition::DisableAfterForward ? Direction::Forward : Direction::Reverse;
    const bool endedThatWay =
        std::ranges::all_of(mTweens, [ending](const auto& tween) { return !tween || tween->direction() == ending; });
    // Cleared whichever way the tweens ended, so the question is settled once per play. One tween
    // that ended in the other direction is enough to keep the target active.
    mTweens.clear();
    if (endedThatWay) Target()->SetActive(false);
}

void PlayTween::OnEnable() {
    mListenToggle = node().Get<Toggle>();
    if (mListenToggle) mListenToggle->onValueChanged.Connect(this, &PlayTween::OnToggle);
}

void PlayTween::OnDisable() {
    if (mListenToggle) mListenToggle->onValueChanged.Disconnect(this);
}

void PlayTween::OnToggle(bool isOn) {
    // Switching on plays forward and switching off plays backward, so OnToggleFalse alone requests
    // a reverse play.
    if (pTrigger == Trigger::OnToggle || pTrigger == (isOn ? Trigger::OnToggleTrue : Trigger::OnToggleFalse))
        Play(isOn);
}

void PlayTween::OnEvent(UITrigger event, bool repeated) {
    const auto playOn = [&](std::initializer_list<Trigger> triggers, bool forward) {
        // Repeated events start nothing, and NoEvent stands in none of the lists below, so such a
        // player runs only from code.
        if (!repeated && std::ranges::count(triggers, pTrigger) > 0) Play(forward);
    };
    switch (event) {
        case UITrigger::OnPointerClick: return playOn({Trigger::OnPointerClick}, true);
        case UITrigger::OnPointerEnter: return playOn({Trigger::OnPointerEnter, Trigger::OnPointerEnterOrExit}, true);
        case UITrigger::OnPointerExit: return playOn({Trigger::OnPointerExit, Trigger::OnPointerEnterOrExit}, false);
        case UITrigger::OnPointerDown: return playOn({Trigger::OnPointerDown, Trigger::OnPointerUpOrDown}, true);
        case UITrigger::OnPointerUp: return playOn({Trigger::OnPointerUp, Trigger::OnPointerUpOrDown}, false);
        case UITrigger::OnSelect: return playOn({Trigger::OnSelect}, true);
        case UITrigger::OnDeselect: return playOn({Trigger::OnDeselect}, false);
        default: return;
    }
}

}  // namespace tamwick
