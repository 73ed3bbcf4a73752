#include "engine/input/input.h"

#include <deque>
#include <map>
#include <optional>
#include <set>

namespace tamwick::Input {
namespace {

bool IsOver(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

// Turns wheel notches into two fingers that glide apart or together, and lift once the wheel rests.
class WheelPinch {
public:
    bool Active() const { return m_Active; }

    void Turn(float notches, Vec2 center) {
        if (!m_Active) {
            m_Center = center;
            m_Reach = m_Goal = StartReach;
            m_Beginning = m_Active = true;
        }
        m_Goal = std::clamp(m_Goal + notches * ReachPerNotch, NearestReach, FarthestReach);
        m_RestingFrames = 0;
    }

    // Lifts the fingers in the next step.
    void End() {
        m_Goal = m_Reach;
        m_RestingFrames = FramesToLift;
    }

    std::vector<Touch> Step() {
        float step = 0;
        TouchPhase phase = TouchPhase::Began;
        if (!std::exchange(m_Beginning, false)) {
            step = std::abs(m_Goal - m_Reach) > 0.5f ? (m_Goal - m_Reach) * 0.35f : 0;
            m_Reach += step;
            m_Active = step != 0 || ++m_RestingFrames < FramesToLift;
            phase = step != 0 ? TouchPhase::Moved : m_Active ? TouchPhase::Stationary : TouchPhase::Ended;
        }
        return {{FirstFinger, phase, m_Center - Vec2(m_Reach, 0), {-step, 0}},
                {FirstFinger + 1, phase, m_Center + Vec2(m_Reach, 0), {step, 0}}};
    }

private:
    static constexpr int FirstFinger = 100;
    static constexpr int FramesToLift = 6;
    // One long turn of the wheel brings the fingers together or apart by more than any zoom takes, so that a turn is
    // not cut short by fingers that have met.
    static constexpr float ReachPerNotch = WheelPinchPerNotch / 2;
    static constexpr float StartReach = 400;
    static constexpr float NearestReach = 20;
    static constexpr float FarthestReach = 4000;

    Vec2 m_Center{0};
    float m_Reach = 0;
    float m_Goal = 0;
    int m_RestingFrames = 0;
    bool m_Active = false;
    bool m_Beginning = false;
};

// Which of a touch's reports in this frame its passed places keep: every `stride`-th.
struct Thinning {
    size_t reports = 0;
    size_t stride = 1;
};

struct Typing {
    std::string text;
    std::vector<Key> keys;
};

struct State {
    std::deque<Touch> queued;
    std::vector<Touch> touches;
    Vec2 pointer{0};
    Vec2 mouse{0};
    float wheel = 0;
    float queuedWheel = 0;
    bool hovered = false;
    bool queuedHover = false;
    WheelPinch pinch;
    bool pinching = false;
    Typing typing;
    Typing queuedTyping;
    std::string composition;
    std::map<int, Thinning> thinning;
} g_State;

// A frame that stalls while a quick mouse reports a thousand times a second would keep every report: past this many,
// every other place is let go, and only every other report kept from then on, so that the way keeps its shape, more
// coarsely.
constexpr size_t MostPassed = 64;

void Pass(Touch& touch) {
    Thinning& thinning = g_State.thinning[touch.fingerId];
    if (++thinning.reports % thinning.stride != 0) return;
    if (touch.passed.size() >= MostPassed) {
        size_t kept = 0;
        for (size_t i = 1; i < touch.passed.size(); i += 2) touch.passed[kept++] = touch.passed[i];
        touch.passed.resize(kept);
        thinning.stride *= 2;
        if (thinning.reports % thinning.stride != 0) return;
    }
    touch.passed.push_back(touch.position);
}

// False when the event must wait a frame, because its finger has only just come down or gone up.
bool Apply(const Touch& event) {
    auto& touches = g_State.touches;
    const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
    if (touch == touches.end()) {
        if (event.phase == TouchPhase::Began) touches.push_back(event);
        return true;
    }
    if (touch->phase == TouchPhase::Began || IsOver(*touch)) return false;
    // A finger is seen moving before it is seen lifting, however quick the swipe.
    if (IsOver(event) && touch->phase == TouchPhase::Moved) return false;
    if (event.phase == TouchPhase::Began) return true;
    if (event.phase == TouchPhase::Moved && event.position == touch->position) return true;
    if (touch->phase == TouchPhase::Moved && event.phase == TouchPhase::Moved) Pass(*touch);
    touch->phase = event.phase;
    if (event.phase == TouchPhase::Canceled) return true;
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    return true;
}

void AdvanceTouches() {
    std::erase_if(g_State.touches, IsOver);
    for (Touch& touch : g_State.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vec2(0);
        touch.passed.clear();
    }
    g_State.thinning.clear();
    std::set<int> waiting;
    std::erase_if(g_State.queued, [&](const Touch& event) {
        if (!waiting.contains(event.fingerId) && Apply(event)) return true;
        waiting.insert(event.fingerId);
        return false;
    });
    if (!g_State.touches.empty()) g_State.pointer = g_State.touches.front().position;
}

}  // namespace

const std::vector<Touch>& Touches() { return g_State.touches; }
Vec2 PointerPosition() { return g_State.pointer; }
float Wheel() { return g_State.wheel; }
Vec2 MousePosition() { return g_State.mouse; }
bool Hovered() { return g_State.hovered; }
void ConsumeWheel() { g_State.wheel = 0; }
bool IsWheelPinch() { return g_State.pinching; }
const std::string& TypedText() { return g_State.typing.text; }
const std::string& Composition() { return g_State.composition; }
const std::vector<Key>& Keys() { return g_State.typing.keys; }

void FeedDown(int fingerId, Vec2 position) { g_State.queued.push_back({fingerId, TouchPhase::Began, position}); }
void FeedMove(int fingerId, Vec2 position) { g_State.queued.push_back({fingerId, TouchPhase::Moved, position}); }
void FeedUp(int fingerId, Vec2 position) { g_State.queued.push_back({fingerId, TouchPhase::Ended, position}); }

void FeedCancelAll() {
    g_State.queued.clear();
    for (const Touch& touch : g_State.touches) g_State.queued.push_back({touch.fingerId, TouchPhase::Canceled});
}

void FeedWheel(float notches, Vec2 mousePosition) {
    g_State.queuedWheel += notches;
    g_State.mouse = mousePosition;
}

void FeedHover(Vec2 mousePosition) {
    g_State.queuedHover = true;
    g_State.mouse = mousePosition;
}

void FeedText(std::string_view text) {
    g_State.queuedTyping.text += text;
    g_State.composition.clear();
}

void FeedComposition(std::string_view text) { g_State.composition = text; }
void FeedKey(Key key) { g_State.queuedTyping.keys.push_back(key); }

void BeginFrame() {
    if (g_State.wheel != 0 && (g_State.pinching || g_State.touches.empty())) {
        g_State.pinch.Turn(g_State.wheel, g_State.mouse);
    }
    g_State.wheel = std::exchange(g_State.queuedWheel, 0.0f);
    g_State.hovered = std::exchange(g_State.queuedHover, false);
    g_State.typing = std::exchange(g_State.queuedTyping, {});

    g_State.pinching = g_State.pinch.Active();
    if (!g_State.pinching) return AdvanceTouches();
    if (!g_State.queued.empty()) g_State.pinch.End();
    g_State.touches = g_State.pinch.Step();
}

}  // namespace tamwick::Input
