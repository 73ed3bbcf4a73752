#pragma once

#include "engine/tween/tween.h"

namespace tamwick {

// What a Tween handle points to. Internal to the tween library.
class TweenState {
public:
    TweenState(Owner target, float seconds) : target(std::move(target)), duration(std::max(seconds, 0.0f)) {}

    bool Alive() const { return !killed && target.Alive(); }
    // With all loops, without the delay; infinite for an endless one.
    double Length() const;
    void Advance(double seconds);
    // Shows the given moment, counted from the end of the delay, and calls what lies on the way there.
    void Seek(double time);
    void Adopt(double at, std::shared_ptr<TweenState> child);

    Owner target;
    double duration;
    double delay = 0;
    int loops = 1;
    Loop loop = Loop::Restart;
    std::function<float(float)> ease = [](float t) { return Evaluate(Ease::OutQuad, t); };
    std::function<void()> begin;
    std::function<void(float)> apply;
    Action onStart, onUpdate, onLoop, onComplete;

    struct Child {
        double start;
        std::shared_ptr<TweenState> tween;
    };
    std::vector<Child> children;
    double lastAppendedAt = 0;

    double waited = 0;
    double position = 0;
    bool begun = false;
    bool complete = false;
    bool playing = true;
    bool backwards = false;
    bool unscaled = false;
    bool keep = false;
    bool adopted = false;
    bool killed = false;

private:
    void Show(int64_t loopIndex, double timeInLoop);
    void ShowChildren(double time);
    void RewindChildren();
};

}  // namespace tamwick
