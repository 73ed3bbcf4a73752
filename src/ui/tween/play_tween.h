#pragma once

#include "ui/events/trigger_component.h"
#include "ui/tween/tweener_base.h"

namespace tamwick {

class Toggle;

// Plays all tweens of one group, on an event or from code:
//     <PlayTween name="AnimationShowOrHide" group="1" trigger="NoEvent" includeChildren="true"/>
class PlayTween final : public UITriggerComponent {
public:
    enum class Trigger {
        OnPointerClick,
        OnPointerEnterOrExit,
        OnPointerEnter,
        OnPointerExit,
        OnPointerUpOrDown,
        OnPointerDown,
        OnPointerUp,
        OnToggle,
        OnToggleTrue,
        OnToggleFalse,
        OnSelect,
        OnDeselect,
        NoEvent,
    };
    enum class EnableCondition { DoNothing, EnableThenPlay };
    enum class DisableCondition { DisableAfterReverse, DoNotDisable, DisableAfterForward };

    // Whose tweens are played; its own node when none.
    Ref<Node> pTweenTarget;
    std::string pTweenName;
    int pTweenGroup = 0;
    Trigger pTrigger = Trigger::OnPointerClick;
    // Reverse inverts every request.
    Direction pPlayDirection = Direction::Forward;
    bool pResetOnPlay = false;
    // Resets only the tweens that are not running.
    bool pResetIfDisabled = false;
    EnableCondition pIfDisabledOnPlay = EnableCondition::DoNothing;
    DisableCondition pDisableWhenFinished = DisableCondition::DoNotDisable;
    bool pIncludeChildren = false;
    // After the last tween of a play; never inside Play.
    Signal<> onFinish;

    // The node's first player of that name or group, or none.
    static Ref<PlayTween> GetPlayTween(const Ref<Node>& target, std::string_view tweenName);
    static Ref<PlayTween> GetPlayTween(const Ref<Node>& target, int tweenGroup);
    // Plays the node's player of that name, if it has one, and gives it: PlayTween::Play(m_Panel, "Show", false).
    static Ref<PlayTween> Play(const Ref<Node>& target, std::string_view tweenName, bool forward = true);
    // The same from the beginning of that direction, wherever the tweens stand.
    static Ref<PlayTween> Replay(const Ref<Node>& target, std::string_view tweenName, bool forward = true);

    void Play(bool forward);
    void Stop();
    bool IsPlaying() const { return mActive > 0; }
    // Resets the tweens of the last play, or those that InitTween found.
    void ResetToBeginning(bool forward);
    void InitTween();
    void InvokeFinish() { onFinish.Raise(); }

    void Describe(Settings& s) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnEvent(UITrigger event, bool repeated) override;
    void OnToggle(bool isOn);

    Ref<Node> Target() const { return pTweenTarget ? pTweenTarget : NodeRef(); }
    void StartTween(const Ref<UITweenerBase>& tween, bool forward);
    void OnFinished(const Ref<UITweenerBase>& tween);
    void DisableTargetWhenFinished();

    std::vector<Ref<UITweenerBase>> mTweens;
    Ref<Toggle> mListenToggle;
    int mActive = 0;
    bool mActiveingTween = false;
    bool mCallbackWhenNoTweenActive = false;
};

}  // namespace tamwick
