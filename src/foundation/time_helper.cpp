/*
 * Converts between timestamps, calendar dates and display text. Seconds since 1970 in UTC are the
 * common currency: UnixTime turns them into dates and back within a fixed range, and the local
 * functions add the zone's offset to them before any calendar arithmetic. A DateTime carries no
 * zone, so callers must keep track of whether one holds UTC or local time. Durations take a
 * separate path, being split into units once and then worded from the parts.
 */
#include "foundation/time_helper.h"

#include <array>
#include <cmath>
#include <ctime>

#include "engine/base/log.h"
#include "engine/base/time.h"

namespace tamwick {
namespace {

namespace chrono = std::chrono;

// Both ends are inclusive, and both directions of conversion test against them.
constexpr int64_t FIRST_SECOND = -62'135'596'800;  // of year 1
constexpr int64_t LAST_SECOND = 253'402'300'799;   // of year 9999
constexpr std::string_view NEGATIVE_DURATION = "59:59:99";

bool IsDate(int64_t seconds) { return seconds >= FIRST_SECOND && seconds <= LAST_SECOND; }

// Midnight at the start of a day, in whichever zone the caller has in mind. A day past the end of
// its month runs on: 30 February 2023 becomes 2 March.
DateTime DayStart(int year, int month, int day) { return chrono::sys_days(chrono::year(year) / month / day); }

// Daylight saving only ever adds, and is off at one of these two times of year.
int StandardOffset() {
    const auto today = chrono::floor<chrono::days>(UnixTime::TimestampToDateTime(UnixTime::GetTimestamp()));
    const int year = static_cast<int>(chrono::year_month_day(today).year());
    const auto offsetIn = [year](int month) {
        return Time::UtcOffset(UnixTime::DateTimeToTimestamp(DayStart(year, month, 15)));
    };
    // With 3600 in January and 7200 in July this gives 3600. Taking the smaller works in both
    // hemispheres, whichever month is summer.
    return std::min(offsetIn(1), offsetIn(7));
}

double LocalNow() { return Time::Unix() + Time::UtcOffset(UnixTime::GetTimestamp()); }

struct Duration {
    // Callers must turn away negative numbers and NaN first. The parts come from whole
    // milliseconds: 3725.5 s is 3,725,500 ms, or 1 h, 2 min, 5 s and 500 ms.
    explicit Duration(float totalSeconds) {
        // The cap comes before the scaling, so that even an infinite duration fits the integer.
        const int64_t total = std::llround(std::min<double>(totalSeconds, LAST_SECOND) * 1000);
        milliseconds = total % 1000;
        seconds = total / 1000 % 60;
        minutes = total / 60'000 % 60;
        hours = total / 3'600'000 % 24;
        days = total / 86'400'000;
    }

    int64_t days, hours, minutes, seconds, milliseconds;
};

struct UnitNames {
    std::string_view day, hour, minute, second, gap;
};

UnitNames NamesIn(ELangType lang) {
    if (lang == ELangType::CHS) return {"天", "时", "分", "秒", ""};
    if (lang == ELangType::ZHT) return {"天", "時", "分", "秒", ""};
    return {"d", "h", "m", "s", " "};
}

}  // namespace

// The date is read before the value is replaced. The returned fallback keeps its milliseconds,
// while the stored one is rounded to whole seconds, and becomes 0 if it is itself out of range.
DateTime UnixTime::TryGetDateTimeAndFix(DateTime fallback) {
    const DateTime date = TryTimestampToDateTime(pValue, fallback);
    if (!IsDate(pValue)) pDateTimeValue(fallback);
    return date;
}

int64_t UnixTime::GetTimestamp() { return std::llrint(Time::Unix()); }

int64_t UnixTime::TryDateTimeToTimestamp(DateTime date, int64_t fallback) {
    // Rounding comes before the range check, so the last half second of year 9999 already counts
    // as beyond it.
    const int64_t seconds = chrono::round<chrono::seconds>(date).time_since_epoch().count();
    if (IsDate(seconds)) return seconds;
    Log::Error("The time {} is beyond the calendar.", seconds);
    return fallback;
}

DateTime UnixTime::TryTimestampToDateTime(int64_t seconds, DateTime fallback) {
    if (IsDate(seconds)) return UNIX_BASE_TIME + chrono::seconds(seconds);
    Log::Error("The time {} is beyond the calendar.", seconds);
    return fallback;
}

DateTime UnixTime::TimestampToLocalDateTime(int64_t seconds) {
    return TimestampToDateTime(seconds) + chrono::seconds(StandardOffset());
}

namespace TimeHelper {

std::string GetMatchTimeStringEx(float seconds, ELangType lang) {
    // Written as a negation so that NaN is caught too; `seconds < 0` would let it through.
    if (!(seconds >= 0)) return std::string(NEGATIVE_DURATION);
    const Duration time(seconds);
    const UnitNames names = NamesIn(lang);
    const auto one = [&](int64_t count, std::string_view unit) {
        return fmt::format("{}{}{}", count, names.gap, unit);
    };
    // A second unit of zero is dropped, and smaller ones are not tried: 1 day and 30 minutes reads
    // "1 d".
    const auto andThen = [&](int64_t count, std::string_view unit) {
        return count > 0 ? std::string(names.gap) + one(count, unit) : "";
    };
    if (time.days > 0) return one(time.days, names.day) + andThen(time.hours, names.hour);
    if (time.hours > 0) return one(time.hours, names.hour) + andThen(time.minutes, names.minute);
    if (time.minutes > 0) return one(time.minutes, names.minute) + andThen(time.seconds, names.second);
    // A started second counts as a whole one, so 4.2 s reads "5 s", and 0 appears only when no
    // millisecond is left.
    return one(time.seconds + (time.milliseconds > 0 ? 1 : 0), names.second);
}

std::string GetMatchTimeString(float seconds) {
    if (!(seconds >= 0)) return std::string(NEGATIVE_DURATION);
    const Duration time(seconds);
    return fmt::format("{:02}:{:02}:{:02}", time.minutes, time.seconds, time.milliseconds / 10);
}

DateTime SecondToDate(int64_t seconds) {
    // The offset is looked up for the instant being converted, not for now, so a summer date read
    // in winter still gets its summer offset.
    return UnixTime::TimestampToDateTime(seconds) + chrono::seconds(Time::UtcOffset(seconds));
}

DateTime GetDateTime(float seconds) { return SecondToDate(std::llrint(std::trunc(seconds))); }

bool IsSameDay(uint64_t t1, uint64_t t2) {
    return chrono::floor<chrono::days>(SecondToDate(t1)) == chrono::floor<chrono::days>(SecondToDate(t2));
}

bool IsContinueDay(uint64_t t1, uint64_t t2) {
    // The constant is a double; the cast keeps the sum in whole seconds.
    return t1 < t2 && IsSameDay(t1 + static_cast<uint64_t>(SECONDS_PER_DAY), t2);
}

uint32_t GetTotalSecondsFromOrg() { return static_cast<uint32_t>(std::llrint(LocalNow())); }

bool CompareNowToTime(int year, int month, int day) {
    // Both sides count local seconds, so the midnight from DayStart needs no offset of its own.
    return LocalNow() > static_cast<double>(UnixTime::DateTimeToTimestamp(DayStart(year, month, day)));
}

}  // namespace TimeHelper

DateTime ConvertHelper::StringToTime(std::string_view text, const std::string& format, DateTime fallback) {
    // strptime needs a terminated string, which a view does not promise.
    const std::string terminated(text);
    std::tm parts{};
    // Fields the pattern leaves out keep these values, so "08:30" read with "%H:%M" falls on
    // 1970-01-01. Years count from 1900, and a day of 0 would mean the last of the month before.
    parts.tm_year = 70;
    parts.tm_mday = 1;
    const char* end = strptime(terminated.c_str(), format.c_str(), &parts);
    // The pattern must use up the whole text: "2024-01-02x" read with "%Y-%m-%d" gives the
    // fallback.
    if (text.empty() || !end || *end) return fallback;
    // timegm takes the parts as they stand, where mktime would shift them by the device's zone.
    return DateTime(chrono::seconds(timegm(&parts)));
}

std::string ConvertHelper::TimeToString(DateTime date, const std::string& format) {
    // Flooring keeps times before 1970 in the second they belong to: half a second before it is
    // 23:59:59.
    const std::time_t seconds = chrono::floor<chrono::seconds>(date).time_since_epoch().count();
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::array<char, 256> text;
    // strftime returns 0 when the result and its terminator do not fit, which makes the string
    // empty.
    return {text.data(), std::strftime(text.data(), text.size(), format.c_str(), &parts)};
}

}  // namespace tamwick
