#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "foundation/ids.h"

namespace tamwick {

// A reading of a calendar and clock, in no particular zone. The default is 1970-01-01 00:00.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// Whole seconds since 1970, UTC. Dates run from year 1 to 9999; beyond them a conversion logs and gives its fallback.
class UnixTime {
public:
    static constexpr DateTime UNIX_BASE_TIME{};

    explicit UnixTime(int64_t timestamp = 0) : pValue(timestamp) {}
    explicit UnixTime(DateTime date) : pValue(DateTimeToTimestamp(date)) {}

    DateTime pDateTimeValue() const { return TimestampToDateTime(pValue); }
    void pDateTimeValue(DateTime date) { pValue = DateTimeToTimestamp(date); }
    // Also takes on the fallback when it has to give it.
    DateTime TryGetDateTimeAndFix(DateTime fallback);

    // The device's clock. Halves round to even, here and below.
    static int64_t GetTimestamp();
    static int64_t DateTimeToTimestamp(DateTime date) { return TryDateTimeToTimestamp(date, 0); }
    static int64_t TryDateTimeToTimestamp(DateTime date, int64_t fallback);
    static DateTime TimestampToDateTime(int64_t seconds) { return TryTimestampToDateTime(seconds, UNIX_BASE_TIME); }
    static DateTime TryTimestampToDateTime(int64_t seconds, DateTime fallback);
    // By the zone's standard offset, without daylight saving.
    static DateTime TimestampToLocalDateTime(int64_t seconds);

    int64_t pValue;
};

namespace TimeHelper {

inline constexpr double SECONDS_PER_DAY = 86400;

// A duration in its two largest units: "2 h 5 m".
std::string GetMatchTimeStringEx(float seconds, ELangType lang);
// Minutes, seconds and hundredths: "01:15:25".
std::string GetMatchTimeString(float seconds);

// Local time, daylight saving included.
DateTime SecondToDate(int64_t seconds);
DateTime GetDateTime(float seconds);
bool IsSameDay(uint64_t t1, uint64_t t2);
// Whether t2 falls on the local day after t1's.
bool IsContinueDay(uint64_t t1, uint64_t t2);
inline double SecondToDays(double seconds) { return seconds / SECONDS_PER_DAY; }
// The local clock's reading as seconds since 1970.
uint32_t GetTotalSecondsFromOrg();
// Whether that local day has begun.
bool CompareNowToTime(int year, int month, int day);

}  // namespace TimeHelper

// Patterns are those of strftime: "%Y-%m-%d %H:%M".
namespace ConvertHelper {

DateTime StringToTime(std::string_view text, const std::string& format, DateTime fallback = {});
std::string TimeToString(DateTime date, const std::string& format);

}  // namespace ConvertHelper
}  // namespace tamwick
