/*
 * Keeps two clocks that stand still within a frame, one scaled and one not, and passes real-time
 * questions straight to the current source. BeginFrame moves both clocks by the capped time since
 * its last call, so it has to run once a frame, before they are read. The source is the system
 * unless SetSource gives another; the pointer to it is atomic, while the frame clocks are plain
 * globals without a lock.
 */
#include "engine/base/time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace tamwick::Time {
namespace {

constexpr double LongestFrame = 1.0 / 3;

class SystemTime final : public TimeSource {
public:
    double SinceStartup() const override { return BootSeconds() - m_Startup; }
    double Unix() const override {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
    int UtcOffset(int64_t unixSeconds) const override {
        const std::time_t moment = unixSeconds;
        std::tm local{};
        return localtime_r(&moment, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
    }

private:
    // Unlike the steady clock, this one counts while the machine sleeps: crops grow under a closed lid.
    static double BootSeconds() {
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    double m_Startup = BootSeconds();
};

std::atomic<const TimeSource*> g_Source = nullptr;

struct FrameClocks {
    double lastReal = 0;
    double now = 0;
    double unscaledNow = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    int64_t count = 0;
} g_Frame;

// The system source is made on the first call, so its startup counts from then.
const TimeSource& Source() {
    static const SystemTime system;
    const TimeSource* source = g_Source;
    return source ? *source : system;
}

}  // namespace

void SetSource(const TimeSource* source) {
    g_Source = source;
    // Measures afresh on the new source's clock; otherwise the next frame would take the gap
    // between the two clocks for elapsed time.
    g_Frame.lastReal = Source().SinceStartup();
}

void BeginFrame() {
    const double real = Source().SinceStartup();
    // A stall of 2 seconds counts as a third of one, and a source that steps back counts as 0.
    // lastReal still takes the full time, so what is cut off is not made up later.
    g_Frame.unscaledDelta = static_cast<float>(std::clamp(real - g_Frame.lastReal, 0.0, LongestFrame));
    g_Frame.delta = g_Frame.unscaledDelta * g_Frame.scale;
    g_Frame.lastReal = real;
    g_Frame.now += g_Frame.delta;
    g_Frame.unscaledNow += g_Frame.unscaledDelta;
    ++g_Frame.count;
}

float Delta() { return g_Frame.delta; }
float UnscaledDelta() { return g_Frame.unscaledDelta; }
double Now() { return g_Frame.now; }
double UnscaledNow() { return g_Frame.unscaledNow; }
int64_t FrameCount() { return g_Frame.count; }
float Scale() { return g_Frame.scale; }
void SetScale(float scale) { g_Frame.scale = std::max(scale, 0.0f); }

float SinceStartup() { return static_cast<float>(SinceStartupPrecise()); }
double SinceStartupPrecise() { return Source().SinceStartup(); }
double Unix() { return Source().Unix(); }
int UtcOffset(int64_t unixSeconds) { return Source().UtcOffset(unixSeconds); }

}  // namespace tamwick::Time
