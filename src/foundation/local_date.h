#pragma once

#include "foundation/time_helper.h"

namespace tamwick::TimeHelper {

// For the player to read: "2026-06-01 14:05", in local time.
inline std::string LocalDateAndTime(int64_t unixSeconds) {
    return ConvertHelper::TimeToString(SecondToDate(unixSeconds), "%Y-%m-%d %H:%M");
}

}  // namespace tamwick::TimeHelper
