#pragma once

#include <memory>

#include "engine/core/callback.h"

namespace tamwick {

// A pending delayed call. Dropping the handle does not cancel it.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::weak_ptr<Action> action) : m_Action(std::move(action)) {}

    bool Pending() const;
    void Cancel() const;

private:
    std::weak_ptr<Action> m_Action;
};

// Delayed calls. They run after the frame's updates, earliest first, and never in the frame that asked for them.
namespace Timers {

TimerHandle After(float seconds, Action action);
TimerHandle AfterRealSeconds(float seconds, Action action);
TimerHandle AfterFrames(int frames, Action action);
void Update();

}  // namespace Timers
}  // namespace tamwick
