/*
 * Plays one tween or timeline by moving its position, in seconds counted after the delay. Advance
 * spends frame time on the delay first and passes the rest to Seek, which fires the callbacks and
 * has Show turn the position into eased progress. A timeline's progress becomes a time to which
 * its children are sought in turn, so nesting is plain recursion.
 */
#include "engine/tween/tween_state.h"

#include <limits>
#include <ranges>

namespace tamwick {
namespace {

// Rounding must not cost a tween one more frame than a wait of the same length.
constexpr double Slack = 1e-5;

}  // namespace

double TweenState::Length() const {
    if (duration == 0) return 0;
    return loops < 0 ? std::numeric_limits<double>::infinity() : duration * std::max(loops, 1);
}

void TweenState::Advance(double seconds) {
    if (backwards) {
        Seek(position - seconds);
        if (position == 0 && backwards) playing = false;
        return;
    }
    // With delay 0.5, waited 0.4 and 0.3 seconds to spend, 0.1 ends the delay and 0.2 moves the
    // position.
    const double delayLeft = std::max(delay - waited, 0.0);
    waited += std::min(seconds, delayLeft);
    if (seconds + Slack >= delayLeft) Seek(position + std::max(seconds - delayLeft, 0.0));
}

void TweenState::Seek(double time) {
    const bool atEnd = time + Slack >= Length() && time >= 0;
    if (!Alive() || (atEnd && complete)) return;
    if (!std::exchange(begun, true)) {
        onStart();
        if (begin && Alive()) begin();
    }

    const auto loopAt = [this](double moment) {
        const auto index = duration > 0 ? static_cast<int64_t>(moment / duration) : 0;
        return loops < 0 ? index : std::min<int64_t>(index, std::max(loops, 1) - 1);
    };
    const int64_t lastLoop = loopAt(position);
    position = atEnd ? Length() : std::max(time, 0.0);
    // Set before Show, which reads it as the progress of a tween without length.
    complete = atEnd;
    const int64_t thisLoop = loopAt(position);
    if (thisLoop > lastLoop) {
        // Lets children between the old position and the loop's end still play before any rewind.
        if (!children.empty()) Show(lastLoop, duration);
        if (loop == Loop::Restart) RewindChildren();
        onLoop();
    }
    Show(thisLoop, atEnd ? duration : position - static_cast<double>(thisLoop) * duration);
    if (Alive()) onUpdate();
    if (!complete || !Alive()) return;

    playing = false;
    // An adopted child must outlive its end, since its timeline may rewind it.
    killed = !keep && !adopted;
    onLoop();
    onComplete();
}

void TweenState::Show(int64_t loopIndex, double timeInLoop) {
    if (!Alive()) return;
    float progress = duration > 0 ? static_cast<float>(timeInLoop / duration) : static_cast<float>(complete);
    if (loop == Loop::BackAndForth && loopIndex % 2 == 1) progress = 1 - progress;
    if (apply) apply(ease(progress));
    if (!children.empty()) ShowChildren(ease(progress) * duration);
}

void TweenState::ShowChildren(double time) {
    // Those that lie ahead are undone last first, so that the earliest start value is the one left standing.
    for (const Child& child : children | std::views::reverse) {
        const bool shown = child.tween->position > 0 || child.tween->complete;
        // Minus one, because 0 counts as the end of a child without length and would undo nothing.
        if (shown && time + Slack < child.start) child.tween->Seek(-1);
    }
    for (size_t i = 0; i < children.size() && Alive(); ++i) {
        // A copy taken by index, since a child's callbacks may change the list.
        const Child child = children[i];
        if (time + Slack >= child.start) child.tween->Seek(std::max(time - child.start, 0.0));
    }
}

void TweenState::RewindChildren() { ShowChildren(-1); }

void TweenState::Adopt(double at, std::shared_ptr<TweenState> child) {
    child->adopted = true;
    // An endless child plays once, or the timeline's duration could become infinite.
    child->loops = std::max(child->loops, 1);
    const double start = at + child->delay;
    duration = std::max(duration, start + child->Length());
    children.insert(std::ranges::upper_bound(children, start, {}, &Child::start), {start, std::move(child)});
}

}  // namespace tamwick
