/*
 * Steps coroutines across frames. Each co_await goes through await_transform to WaitFor, which
 * records what the run waits for; ResumeDue or ResumeAtEndOfFrame later resumes the innermost
 * coroutine. Nested sequences pass control directly to one another, and their failures travel up
 * to the root, where Resume reports them. Stopping only marks a run as ended, and FreeEnded
 * destroys the coroutine frames later.
 */
#include "engine/scene/sequence.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/sequence_run.h"

namespace tamwick {
namespace {

// Smaller than the timers' and tweens' slack, so that those of the same length never come later than a wait.
constexpr double WaitSlack = 1e-6;

// Holds the owning pointers. Handles have weak ones, so a run that is dropped from here counts as
// no longer running.
std::vector<std::shared_ptr<SequenceRun>>& Runs() {
    static auto& runs = *new std::vector<std::shared_ptr<SequenceRun>>;
    return runs;
}

}  // namespace

using Wait = SequenceRun::Wait;

SequenceRun::SequenceRun(Ref<Component> owner, Sequence sequence)
    : m_Owner(std::move(owner)), m_Root(std::move(sequence)), m_Innermost(m_Root.m_Handle) {
    // The promise needs its run before the first step, since the first co_await already calls it.
    m_Innermost.promise().run = this;
}

SequenceHandle SequenceRun::Start(Ref<Component> owner, Sequence sequence) {
    const auto run = std::make_shared<SequenceRun>(owner, std::move(sequence));
    const SequenceHandle handle(run);
    Runs().push_back(run);
    // Known to its owner before the first step, which may already stop it.
    owner->m_Sequences.push_back(handle);
    // The coroutine is created suspended, so this runs its body up to the first wait. The returned
    // handle may therefore belong to a run that has already ended.
    run->Resume();
    return handle;
}

void SequenceRun::ResumeDue() {
    // The count is fixed, so runs started during the pass are left for the next one. The reference
    // is to the run itself and stays good when the vector grows.
    for (size_t i = 0, count = Runs().size(); i < count; ++i) {
        SequenceRun& run = *Runs()[i];
        // Catches what a wait's condition throws in Due. A failure of the coroutine itself is
        // dealt with in Resume.
        try {
            if (run.Due()) run.Resume();
        } catch (...) {
            run.Fail();
        }
    }
}

void SequenceRun::ResumeAtEndOfFrame() {
    for (size_t i = 0, count = Runs().size(); i < count; ++i) {
        SequenceRun& run = *Runs()[i];
        if (!run.m_Ended && run.m_Wait == Wait::EndOfFrame) run.Resume();
    }
}

void SequenceRun::FreeEnded() {
    // Moved out first: freeing one runs destructors, which may start or stop others.
    std::vector<std::shared_ptr<SequenceRun>> ended;
    do {
        ended.clear();
        for (auto& run : Runs()) {
            if (run->m_Ended) ended.push_back(std::move(run));
        }
        // The emptied slots go before the next turn clears `ended`, so destructors that start or
        // stop runs find no null entries here.
        std::erase(Runs(), nullptr);
    } while (!ended.empty());
}

bool SequenceRun::Due() const {
    // A wait begun in frame 10 is first tested in frame 11, so even Seconds{0} takes a frame.
    if (m_Ended || m_WaitingSinceFrame == Time::FrameCount()) return false;
    switch (m_Wait) {
        case Wait::Condition: return !m_Condition || m_Condition();
        // With a deadline of 2.0, a clock at 1.9999995 is already due.
        case Wait::ScaledTime: return Time::Now() + WaitSlack >= m_Deadline;
        case Wait::RealTime: return Time::SinceStartupPrecise() + WaitSlack >= m_Deadline;
        case Wait::EndOfFrame: break;
    }
    return false;
}

void SequenceRun::Resume() {
    if (m_Ended) return;
    m_Condition = nullptr;
    m_Innermost.resume();
    if (!m_Root.m_Handle.done()) return;
    m_Ended = true;
    // Thrown again so that Fail runs inside a catch block here too, with the exception as the
    // current one.
    try {
        if (const auto failure = m_Root.m_Handle.promise().failure) std::rethrow_exception(failure);
    } catch (...) {
        Fail();
    }
}

void SequenceRun::Fail() {
    m_Ended = true;
    ReportException(m_Owner ? "a sequence of " + m_Owner->Description() : "a sequence whose owner is gone");
}

Sequence::Pause SequenceRun::WaitFor(Wait wait, double deadline, std::function<bool()> condition) {
    // A condition that holds makes the pause ready, and the coroutine goes on without suspending.
    // A stopped run skips the test and suspends for good.
    if (!m_Ended && condition && condition()) return {.ready = true};
    m_Wait = wait;
    m_Deadline = deadline;
    m_Condition = std::move(condition);
    m_WaitingSinceFrame = Time::FrameCount();
    return {};
}

std::coroutine_handle<> SequenceRun::SwitchTo(Sequence::Handle step) {
    // The no-op coroutine hands control back to Resume. That happens when the root finishes,
    // having no caller, and when a stopped run would enter or return to a step.
    if (m_Ended || !step) return std::noop_coroutine();
    m_Innermost = step;
    return step;
}

std::coroutine_handle<> SequenceRun::Enter(const Sequence& inner, Sequence::Handle caller) {
    inner.m_Handle.promise().run = this;
    inner.m_Handle.promise().caller = caller;
    return SwitchTo(inner.m_Handle);
}

Sequence::Pause Sequence::promise_type::await_transform(NextFrame) { return run->WaitFor(Wait::Condition); }
Sequence::Pause Sequence::promise_type::await_transform(EndOfFrame) { return run->WaitFor(Wait::EndOfFrame); }

Sequence::Pause Sequence::promise_type::await_transform(Seconds wait) {
    return run->WaitFor(Wait::ScaledTime, Time::Now() + wait.seconds);
}

Sequence::Pause Sequence::promise_type::await_transform(RealSeconds wait) {
    return run->WaitFor(Wait::RealTime, Time::SinceStartupPrecise() + wait.seconds);
}

Sequence::Pause Sequence::promise_type::await_transform(Until wait) {
    return run->WaitFor(Wait::Condition, 0, std::move(wait.condition));
}

// An ended, freed or empty handle is not running, so waiting for it goes straight on. The lambda
// keeps its own copy of the handle.
Sequence::Pause Sequence::promise_type::await_transform(const SequenceHandle& other) {
    return await_transform(Until{[other] { return !other.Running(); }});
}

// The inner sequence is moved into the awaiter, which lives in the caller's frame. Destroying the
// outer frame thus destroys the inner one as well.
Sequence::Nested Sequence::promise_type::await_transform(Sequence inner) { return {std::move(inner)}; }

std::coroutine_handle<> Sequence::Nested::await_suspend(Handle caller) const noexcept {
    return caller.promise().run->Enter(inner, caller);
}

void Sequence::Nested::await_resume() const {
    // Raises the inner failure at the caller's co_await. If nothing catches it there, it becomes
    // the caller's own failure.
    if (const auto failure = inner.m_Handle.promise().failure) std::rethrow_exception(failure);
}

std::coroutine_handle<> Sequence::Return::await_suspend(Handle finished) const noexcept {
    const promise_type& promise = finished.promise();
    // A failure goes up to be reported even when the sequence was stopped meanwhile.
    if (promise.failure && promise.caller) return promise.caller;
    return promise.run->SwitchTo(promise.caller);
}

bool SequenceHandle::Running() const {
    const auto run = m_Run.lock();
    return run && !run->Ended();
}

void SequenceHandle::Stop() const {
    if (const auto run = m_Run.lock()) run->Stop();
}

}  // namespace tamwick
