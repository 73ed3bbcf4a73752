#pragma once

#include <atomic>
#include <cstdint>

namespace tamwick {

// Where every clock gets its time. Safe to read from any thread.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual double SinceStartup() const = 0;
    virtual double Unix() const = 0;
    // Seconds that local time is ahead of UTC at the given moment.
    virtual int UtcOffset(int64_t unixSeconds) const = 0;
};

// Time that passes only when told to.
class VirtualTime final : public TimeSource {
public:
    explicit VirtualTime(double unixAtStartup = 1'780'308'000, int utcOffset = 0)
        : m_UnixAtStartup(unixAtStartup), m_UtcOffset(utcOffset) {}

    void Advance(double seconds) { m_Elapsed = m_Elapsed + seconds; }
    // Moves the calendar alone, as a user setting the date does.
    void ShiftCalendar(double seconds) { m_UnixAtStartup = m_UnixAtStartup + seconds; }

    double SinceStartup() const override { return m_Elapsed; }
    double Unix() const override { return m_UnixAtStartup + m_Elapsed; }
    int UtcOffset(int64_t) const override { return m_UtcOffset; }

private:
    std::atomic<double> m_Elapsed = 0;
    std::atomic<double> m_UnixAtStartup;
    int m_UtcOffset;
};

namespace Time {

// The source must outlive its use; null brings back the system's clocks.
void SetSource(const TimeSource* source);
// Moves the frame clocks to the source's present. A long gap counts as a third of a second.
void BeginFrame();

// Frame clocks: they stand still within a frame.
float Delta();
float UnscaledDelta();
double Now();
double UnscaledNow();
int64_t FrameCount();
float Scale();
void SetScale(float scale);

// Real seconds since start-up; runs on in the background. Game rules use the single-precision one.
float SinceStartup();
double SinceStartupPrecise();

// The calendar: seconds since 1970, UTC.
double Unix();
int UtcOffset(int64_t unixSeconds);

}  // namespace Time
}  // namespace tamwick
