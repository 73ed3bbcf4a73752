#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/scene/sequence.h"

namespace tamwick {

class Component;

// A started sequence with what it is waiting for. Internal to the scene.
class SequenceRun {
public:
    enum class Wait { Condition, ScaledTime, RealTime, EndOfFrame };

    static SequenceHandle Start(Ref<Component> owner, Sequence sequence);
    static void ResumeDue();
    static void ResumeAtEndOfFrame();
    // Must come before their owners' memory is freed, since a sequence's locals may still refer to it.
    static void FreeEnded();

    SequenceRun(Ref<Component> owner, Sequence sequence);

    bool Ended() const { return m_Ended; }
    void Stop() { m_Ended = true; }
    Sequence::Pause WaitFor(Wait wait, double deadline = 0, std::function<bool()> condition = {});
    // Makes `step` the innermost one; returns what to run next.
    std::coroutine_handle<> SwitchTo(Sequence::Handle step);
    std::coroutine_handle<> Enter(const Sequence& inner, Sequence::Handle caller);

private:
    bool Due() const;
    void Resume();
    void Fail();

    Ref<Component> m_Owner;
    Sequence m_Root;
    Sequence::Handle m_Innermost;
    Wait m_Wait = Wait::Condition;
    double m_Deadline = 0;
    std::function<bool()> m_Condition;
    int64_t m_WaitingSinceFrame = 0;
    bool m_Ended = false;
};

}  // namespace tamwick
