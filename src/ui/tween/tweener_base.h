#pragma once

#include "engine/core/signal.h"
#include "engine/scene/node.h"
#include "ui/tween/animation_curve.h"
#include "ui/tween/easing.h"

namespace tamwick {

enum class Direction { Reverse, Toggle, Forward };

// Moves one property of its node between two values. It runs exactly while it is enabled, so a tween that waits for
// a PlayTween is written with enabled="false".
class UITweenerBase : public Component {
public:
    using Method = UIEasing::Method;
    enum class Style { Once, Loop, PingPong };

    Method method = Method::Linear;
    Style style = Style::Once;
    // Remaps the eased factor.
    AnimationCurve animationCurve;
    bool withoutCurve = false;
    bool steeperCurves = false;
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;
    // A PlayTween plays all tweens of its group. Group 0 belongs to code: Begin takes such a tween over.
    int tweenGroup = 0;
    std::string tweenName;

    // The tween whose finish is being announced. Another that finishes meanwhile announces nothing.
    static inline Ref<UITweenerBase> current;

    // These go on from the current factor.
    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle();
    // Shows the value that a play in that direction, or in the current one, starts from.
    void ResetToBeginning(bool forward);
    void ResetToBeginning() { ResetToBeginning(mForward); }
    // Eases the factor and writes the property.
    void Sample(float factor, bool isFinished);

    float tweenFactor() const { return mFactor; }
    void tweenFactor(float factor) { mFactor = Math::Clamp01(factor); }
    Direction direction() const { return mForward ? Direction::Forward : Direction::Reverse; }
    // Factor per second; negative in reverse.
    float amountPerDelta() const;

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    // Hears when a Once tween ends. An owner has one listener at most: a second replaces the first.
    template <class Self, class Function>
    void AddOnFinished(Self* owner, Function listener) {
        RemoveOnFinished(owner);
        mOnFinish.Connect(owner, std::move(listener));
    }
    void RemoveOnFinished(const Object* owner) { mOnFinish.Disconnect(owner); }
    void RemoveAllOnFinished() { mOnFinish.Clear(); }

    // The tweens of class T and one group, on a node or also below it, inactive or not.
    template <class T = UITweenerBase>
    static std::vector<Ref<T>> GetTweens(const Ref<Node>& target, int group) {
        return target ? InGroup(target->GetAll<T>(), group) : std::vector<Ref<T>>{};
    }
    template <class T = UITweenerBase>
    static std::vector<Ref<T>> GetTweensInChildren(const Ref<Node>& target, int group) {
        return target ? InGroup(target->GetAllInChildren<T>(Search::WithInactive), group) : std::vector<Ref<T>>{};
    }
    // The node's first tween of class T: any, of a group, or of a name.
    template <class T = UITweenerBase>
    static Ref<T> GetTween(const Ref<Node>& target) {
        return target ? target->Get<T>() : nullptr;
    }
    template <class T = UITweenerBase>
    static Ref<T> GetTween(const Ref<Node>& target, int group) {
        const auto tweens = GetTweens<T>(target, group);
        return tweens.empty() ? nullptr : tweens.front();
    }
    template <class T = UITweenerBase>
    static Ref<T> GetTween(const Ref<Node>& target, std::string_view name) {
        if (!target) return {};
        for (const auto& tween : target->GetAll<T>()) {
            if (tween->tweenName == name) return tween;
        }
        return {};
    }

    void Describe(Settings& s) override;

protected:
    // Writes the property for an eased factor, which may lie outside 0..1.
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    // The node's tween of class T in group 0, added when missing.
    template <class T>
    static Ref<T> GetOrAddForCode(const Ref<Node>& target) {
        const Ref<T> existing = GetTween<T>(target, 0);
        return existing ? existing : target->Add<T>();
    }
    // Starts one forward pass; with no duration it jumps to the end.
    void Restart(float seconds);

private:
    template <class T>
    static std::vector<Ref<T>> InGroup(std::vector<Ref<T>> tweens, int group) {
        std::erase_if(tweens, [group](const Ref<T>& tween) { return tween->tweenGroup != group; });
        return tweens;
    }

    void OnStart() override { Atom_Update(0); }
    void OnUpdate() override;
    void OnDisable() override { mStartTime.reset(); }
    void Atom_Update(float delta);
    void Finish();

    Signal<> mOnFinish;
    // When the delay is over; fixed by the first update after a start.
    std::optional<double> mStartTime;
    float mFactor = 0;
    bool mForward = true;
};

}  // namespace tamwick
