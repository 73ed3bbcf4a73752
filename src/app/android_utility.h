#pragma once

#include <string>
#include <string_view>

// The desktop's stand-in for the native plug-in of the phone builds.
namespace tamwick::AndroidUtility {

// A floating tip, which is as long as any other.
void ShowToast(std::string_view text, int isLong);
void OpenWebSite(std::string_view address);
std::string GetTodayDateTime();

}  // namespace tamwick::AndroidUtility
