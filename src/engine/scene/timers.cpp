/*
 * Keeps delayed calls in three queues, one each for game time, real time and the frame count, and
 * runs those that are due in Update. The queue owns each action and the handle only watches it;
 * running or cancelling empties the shared action, which is how either side learns of it.
 */
#include "engine/scene/timers.h"

#include <map>

#include "engine/base/time.h"

namespace tamwick {

// Already false while the action itself runs, because RunDue empties it first.
bool TimerHandle::Pending() const {
    const auto action = m_Action.lock();
    return action && *action;
}

void TimerHandle::Cancel() const {
    if (const auto action = m_Action.lock()) *action = nullptr;
}

namespace Timers {
namespace {

constexpr double Slack = 1e-5;

// The calls that wait on one clock, by deadline and then in the order asked for.
class Queue {
public:
    TimerHandle Add(double deadline, Action action) {
        const auto shared = std::make_shared<Action>(std::move(action));
        // A NaN key would break the ordering of the map, so it is filed under 0.
        m_Waiting.emplace(std::isnan(deadline) ? 0 : deadline, Timer{Time::FrameCount(), shared});
        return TimerHandle(shared);
    }

    void RunDue(double now) {
        for (auto timer = m_Waiting.begin(); timer != m_Waiting.end() && timer->first <= now + Slack;) {
            if (timer->second.frame == Time::FrameCount()) {
                ++timer;
                continue;
            }
            // Taken out and erased before the call, so the action may add timers or cancel its own
            // handle without disturbing the loop.
            const Action action = std::exchange(*timer->second.action, nullptr);
            timer = m_Waiting.erase(timer);
            action();
        }
    }

    // Cancelled and orphaned calls with distant deadlines would otherwise pile up.
    void Sweep() {
        std::erase_if(m_Waiting, [](const auto& entry) { return !*entry.second.action; });
    }

private:
    struct Timer {
        int64_t frame;
        std::shared_ptr<Action> action;
    };
    std::multimap<double, Timer> m_Waiting;
};

struct Queues {
    Queue scaled, real, frames;
};

Queues& TheQueues() {
    static Queues& queues = *new Queues;
    return queues;
}

}  // namespace

TimerHandle After(float seconds, Action action) {
    return TheQueues().scaled.Add(Time::Now() + seconds, std::move(action));
}

TimerHandle AfterRealSeconds(float seconds, Action action) {
    return TheQueues().real.Add(Time::SinceStartupPrecise() + seconds, std::move(action));
}

TimerHandle AfterFrames(int frames, Action action) {
    // AfterFrames(0) asked for in frame 100 has the deadline 100, but RunDue skips calls of the
    // current frame, so it runs in frame 101, as AfterFrames(1) does.
    return TheQueues().frames.Add(static_cast<double>(Time::FrameCount() + frames), std::move(action));
}

void Update() {
    constexpr int FramesBetweenSweeps = 600;
    Queues& queues = TheQueues();
    queues.frames.RunDue(static_cast<double>(Time::FrameCount()));
    queues.scaled.RunDue(Time::Now());
    queues.real.RunDue(Time::SinceStartupPrecise());
    if (Time::FrameCount() % FramesBetweenSweeps != 0) return;
    queues.scaled.Sweep();
    queues.real.Sweep();
}

}  // namespace Timers
}  // namespace tamwick
