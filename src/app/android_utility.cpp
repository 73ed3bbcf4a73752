/*
 * Passes each request straight on to the tip layer, the platform or the time helper, and keeps no
 * state of its own.
 */
#include "app/android_utility.h"

#include "engine/platform/platform.h"
#include "foundation/local_date.h"
#include "ui/ui_system.h"

namespace tamwick::AndroidUtility {

void ShowToast(std::string_view text, int /*isLong*/) { UISystem::pFloatTips().Show(text); }

void OpenWebSite(std::string_view address) { Platform::OpenUrl(address); }

std::string GetTodayDateTime() { return TimeHelper::LocalDateAndTime(UnixTime::GetTimestamp()); }

}  // namespace tamwick::AndroidUtility
