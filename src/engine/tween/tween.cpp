/*
 * Keeps every tween's state in one list and hands out Tween handles that refer to it weakly.
 * Setters and controls go through With, so on a handle whose tween has ended they do nothing.
 * UpdateAll advances the tweens that stand alone and then drops the dead from the list, along with
 * those a timeline has adopted. Timelines are ordinary custom tweens that adopt others, and
 * intervals and callbacks are tweens that apply nothing.
 */
#include "engine/tween/tween.h"

#include "engine/base/time.h"
#include "engine/tween/tween_state.h"

namespace tamwick {
namespace {

std::vector<std::shared_ptr<TweenState>>& All() {
    // Never destroyed, so the list remains usable while other static objects are torn down at
    // exit.
    static auto& all = *new std::vector<std::shared_ptr<TweenState>>;
    return all;
}

// An exception kills only the tween that threw it, and the rest of the update goes on.
void Step(TweenState& tween, double seconds) {
    try {
        tween.Advance(seconds);
    } catch (...) {
        tween.killed = true;
        ReportException("a tween");
    }
}

// A timeline's own tweens answer to the timeline alone.
std::vector<std::shared_ptr<TweenState>> Targeting(const Object& target) {
    // A list of its own, so that callbacks run by CompleteAll can create tweens without upsetting
    // the loop over them.
    std::vector<std::shared_ptr<TweenState>> found;
    for (const auto& tween : All()) {
        if (!tween->adopted && tween->target.Is(target)) found.push_back(tween);
    }
    return found;
}

}  // namespace

template <class Change>
Tween Tween::With(Change change) const {
    // The locked pointer keeps the state in being while `change` runs.
    if (const auto state = m_State.lock(); state && state->Alive()) change(*state);
    return *this;
}

Tween Tween::Custom(Owner target, float seconds, std::function<void(float)> apply, std::function<void()> begin) {
    const auto state = All().emplace_back(std::make_shared<TweenState>(std::move(target), seconds));
    state->apply = std::move(apply);
    state->begin = std::move(begin);
    return Tween(state);
}

Tween Tween::Timeline(Owner target) { return Custom(std::move(target), 0, {}).SetEase(Ease::Linear); }

Tween Tween::Insert(float at, Tween tween) const {
    return With([&](TweenState& timeline) {
        if (auto child = tween.m_State.lock()) timeline.Adopt(at, std::move(child));
    });
}

Tween Tween::Append(Tween tween) const {
    // Moves the joining point to the present end first: on a timeline of 2 seconds the tween goes
    // in at 2. Join alone leaves that point where it was.
    return With([](TweenState& timeline) { timeline.lastAppendedAt = timeline.duration; }).Join(std::move(tween));
}

Tween Tween::Join(Tween tween) const {
    return With([&](TweenState& timeline) { Insert(static_cast<float>(timeline.lastAppendedAt), tween); });
}

Tween Tween::AppendInterval(float seconds) const { return Append(Custom(Forever, seconds, {})); }
// A tween of no length whose completion is the callback.
Tween Tween::AppendCallback(Action action) const {
    return Append(Custom(Forever, 0, {}).OnComplete(std::move(action)));
}

Tween Tween::InsertCallback(float at, Action action) const {
    return Insert(at, Custom(Forever, 0, {}).OnComplete(std::move(action)));
}

Tween Tween::SetEase(Ease ease) const {
    return SetEase([ease](float t) { return Evaluate(ease, t); });
}

Tween Tween::SetEase(std::function<float(float)> curve) const {
    return With([&](TweenState& state) { state.ease = std::move(curve); });
}

Tween Tween::SetDelay(float seconds) const {
    return With([&](TweenState& state) { state.delay = std::max(seconds, 0.0f); });
}

Tween Tween::SetLoops(int count, Loop loop) const {
    return With([&](TweenState& state) {
        state.loops = count;
        state.loop = loop;
    });
}

Tween Tween::SetUnscaled() const {
    return With([](TweenState& state) { state.unscaled = true; });
}

Tween Tween::KeepWhenComplete() const {
    return With([](TweenState& state) { state.keep = true; });
}

Tween Tween::OnStart(Action action) const {
    return With([&](TweenState& state) { state.onStart = std::move(action); });
}

Tween Tween::OnUpdate(Action action) const {
    return With([&](TweenState& state) { state.onUpdate = std::move(action); });
}

Tween Tween::OnLoop(Action action) const {
    return With([&](TweenState& state) { state.onLoop = std::move(action); });
}

Tween Tween::OnComplete(Action action) const {
    return With([&](TweenState& state) { state.onComplete = std::move(action); });
}

bool Tween::Active() const {
    const auto state = m_State.lock();
    return state && state->Alive();
}

// Each of these checks Active first, as the state may be gone; an ended tween reports false or 0.
bool Tween::Playing() const { return Active() && m_State.lock()->playing; }
float Tween::Duration() const { return Active() ? static_cast<float>(m_State.lock()->duration) : 0; }
float Tween::Elapsed() const { return Active() ? static_cast<float>(m_State.lock()->position) : 0; }

Tween Tween::Play() const {
    return With([](TweenState& state) {
        state.backwards = false;
        // A complete tween that was kept stays stopped; PlayBackwards makes no such check and can
        // run it back.
        state.playing = !state.complete;
    });
}

Tween Tween::Pause() const {
    return With([](TweenState& state) { state.playing = false; });
}

void Tween::PlayBackwards() const {
    With([](TweenState& state) { state.backwards = state.playing = true; });
}

void Tween::Rewind() const {
    With([](TweenState& state) {
        // Before it has begun there is nothing to take back. Clearing `waited` makes the delay
        // count anew.
        if (state.begun) state.Seek(-1);
        state.waited = 0;
        state.playing = false;
    });
}

void Tween::Restart() const {
    // Rewind has to come first, because it leaves the tween paused.
    Rewind();
    Play();
}

void Tween::Kill() const {
    // Only a mark: the state stays in the list until UpdateAll sweeps it out, so a callback can
    // kill a tween during the update.
    With([](TweenState& state) { state.killed = true; });
}

void Tween::Complete() const {
    With([](TweenState& state) {
        // Endless loops have no end to jump to, so the tween stops where it is.
        if (state.loops < 0) {
            state.killed = true;
            return;
        }
        state.backwards = false;
        // The delay and full length in one step, which is enough from any position. The direction
        // is set forwards beforehand, or the step would lead to the start.
        Step(state, state.delay + state.Length());
    });
}

void Tween::KillAll(const Object& target) {
    for (const auto& tween : Targeting(target)) tween->killed = true;
}

void Tween::CompleteAll(const Object& target) {
    for (const auto& tween : Targeting(target)) Tween(tween).Complete();
}

bool Tween::AnyEndingPlays(const Object& target) {
    return std::ranges::any_of(Targeting(target), [](const auto& tween) {
        return tween->playing && tween->Alive() && std::isfinite(tween->Length());
    });
}

void Tween::UpdateAll() {
    // Callbacks may add tweens, which can move the list's storage, so this goes by index. The
    // count is taken beforehand, so new tweens wait for the next update.
    for (size_t i = 0, count = All().size(); i < count; ++i) {
        TweenState& tween = *All()[i];
        if (tween.adopted || !tween.playing || !tween.Alive()) continue;
        Step(tween, tween.unscaled ? Time::UnscaledDelta() : Time::Delta());
    }
    // Erased only after the loop, as the indices must hold until then.
    std::erase_if(All(), [](const auto& tween) { return tween->adopted || !tween->Alive(); });
}

}  // namespace tamwick
