#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tamwick {

class SequenceRun;

// What a sequence can wait for, besides another Sequence or a SequenceHandle.
struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};
// Goes straight on if the condition already holds; else tests it once a frame.
struct Until {
    std::function<bool()> condition;
};

// A started sequence. Dropping the handle does not stop it.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceRun> run) : m_Run(std::move(run)) {}

    bool Running() const;
    // Harmless when it has ended. A sequence that stops itself runs on to its next wait.
    void Stop() const;

private:
    std::weak_ptr<SequenceRun> m_Run;
};

// A script that runs over many frames:
//     Sequence Door::CorSwing(float angle) {
//         co_await Seconds{0.5f};
//         co_await CorCreak();  // runs inside this one, and stops with it
//     }
//     Start(CorSwing(90));
// Take parameters by value, and never write one as a capturing lambda: both would dangle at the first wait.
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Suspends until the run's next resume, unless there is nothing to wait for.
    struct Pause {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const noexcept {}
    };
    struct Nested;
    struct Return {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceRun* run = nullptr;
        Handle caller;
        std::exception_ptr failure;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        Return final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { failure = std::current_exception(); }

        Pause await_transform(NextFrame);
        Pause await_transform(EndOfFrame);
        Pause await_transform(Seconds wait);
        Pause await_transform(RealSeconds wait);
        Pause await_transform(Until wait);
        Pause await_transform(const SequenceHandle& other);
        Nested await_transform(Sequence inner);
    };

    Sequence(Sequence&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        std::swap(m_Handle, other.m_Handle);
        return *this;
    }
    ~Sequence() {
        if (m_Handle) m_Handle.destroy();
    }

private:
    friend class SequenceRun;
    explicit Sequence(Handle handle) : m_Handle(handle) {}

    Handle m_Handle;
};

struct Sequence::Nested {
    Sequence inner;
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle caller) const noexcept;
    void await_resume() const;
};

}  // namespace tamwick
