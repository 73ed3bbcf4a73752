#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/callback.h"
#include "engine/tween/ease.h"

namespace tamwick {

class Node;
class TweenState;

enum class Loop { Restart, BackAndForth };
enum class Axis { X, Y, Z };

struct PathOptions {
    bool curved = false;     // a spline through the points, not straight lines
    bool local = false;      // the points are in the parent's space
    bool closed = false;     // returns to where it began
    bool faceAhead = false;  // points +z along the way
};

// A value animation. It plays by itself from the frame's next tween pass, and is killed when it completes or its
// target dies; a handle to a killed one is harmless. Start values are taken when it begins, after any delay.
//     Tween::Scale(node, Vec3(1), 0.3f).SetEase(Ease::OutBack).OnComplete({this, &Page::Close});
class Tween {
public:
    Tween() = default;

    // Any property, by getter and setter; both run only while `target` lives.
    template <class Get, class Set, class T = std::invoke_result_t<Get>>
    static Tween To(Owner target, Get get, Set set, std::type_identity_t<T> to, float seconds) {
        auto from = std::make_shared<T>();
        return Custom(
            std::move(target), seconds, [=](float t) { set(Math::LerpUnclamped(*from, to, t)); },
            [=] { *from = get(); });
    }
    // A float, vector or colour between two given values.
    template <class T, class Set>
    static Tween Value(Owner target, T from, std::type_identity_t<T> to, float seconds, Set set) {
        return Custom(std::move(target), seconds, [=](float t) { set(Math::LerpUnclamped(from, to, t)); });
    }
    // `apply` gets the eased progress; `begin` runs once before it.
    static Tween Custom(Owner target, float seconds, std::function<void(float)> apply,
                        std::function<void()> begin = {});

    static Tween Move(Ref<Node> node, Vec3 to, float seconds);
    static Tween Move(Ref<Node> node, Axis axis, float to, float seconds);
    static Tween LocalMove(Ref<Node> node, Vec3 to, float seconds);
    static Tween LocalMove(Ref<Node> node, Axis axis, float to, float seconds);
    static Tween AnchoredMove(Ref<Node> node, Vec2 to, float seconds);
    static Tween AnchoredMove(Ref<Node> node, Axis axis, float to, float seconds);
    static Tween SizeDelta(Ref<Node> node, Vec2 to, float seconds);
    static Tween Scale(Ref<Node> node, Vec3 to, float seconds);
    static Tween Scale(Ref<Node> node, Axis axis, float to, float seconds);
    // The short way round, to Euler angles.
    static Tween Rotate(Ref<Node> node, Vec3 to, float seconds);
    static Tween LocalRotate(Ref<Node> node, Vec3 to, float seconds);
    // By Euler angles about the node's own axes, whole turns included.
    static Tween Spin(Ref<Node> node, Vec3 degrees, float seconds);
    // From where the node stands through the points, at even speed. `reached` gets 1 for the first point, and so on.
    static Tween Path(Ref<Node> node, std::vector<Vec3> points, float seconds, PathOptions options = {},
                      Callback<int> reached = {});
    static Tween Jump(Ref<Node> node, Vec3 to, float height, int jumps, float seconds);
    static Tween LocalJump(Ref<Node> node, Vec3 to, float height, int jumps, float seconds);
    // Die away and end where they began.
    static Tween ShakePosition(Ref<Node> node, float seconds, Vec3 strength, int shakesPerSecond = 10);
    static Tween ShakeRotation(Ref<Node> node, float seconds, Vec3 degrees, int shakesPerSecond = 10);
    static Tween ShakeScale(Ref<Node> node, float seconds, Vec3 strength, int shakesPerSecond = 10);

    // An empty timeline of other tweens, which it takes over. Its own ease is linear.
    static Tween Timeline(Owner target);
    Tween Append(Tween tween) const;
    // Alongside the one appended last.
    Tween Join(Tween tween) const;
    Tween Insert(float at, Tween tween) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Action action) const;
    Tween InsertCallback(float at, Action action) const;

    // The default is Ease::OutQuad.
    Tween SetEase(Ease ease) const;
    Tween SetEase(std::function<float(float)> curve) const;
    Tween SetDelay(float seconds) const;
    // How often it plays in all; -1 is for ever.
    Tween SetLoops(int count, Loop loop = Loop::Restart) const;
    Tween SetUnscaled() const;
    // Stays after completing, to be restarted or played backwards.
    Tween KeepWhenComplete() const;
    Tween OnStart(Action action) const;
    Tween OnUpdate(Action action) const;
    // After each loop, the last one too.
    Tween OnLoop(Action action) const;
    Tween OnComplete(Action action) const;

    // Not killed yet.
    bool Active() const;
    bool Playing() const;
    // Of one loop.
    float Duration() const;
    float Elapsed() const;
    Tween Play() const;
    Tween Pause() const;
    void PlayBackwards() const;
    void Restart() const;
    // Back to the start values, paused.
    void Rewind() const;
    void Kill() const;
    // Jumps to the end and calls OnComplete. An endless tween is only killed.
    void Complete() const;

    static void KillAll(const Object& target);
    static void CompleteAll(const Object& target);
    // Whether a tween that will end is moving the target now.
    static bool AnyEndingPlays(const Object& target);
    static void UpdateAll();

private:
    explicit Tween(std::weak_ptr<TweenState> state) : m_State(std::move(state)) {}
    template <class Change>
    Tween With(Change change) const;

    std::weak_ptr<TweenState> m_State;
};

}  // namespace tamwick
