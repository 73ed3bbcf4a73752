#pragma once

#include <string>
#include <string_view>
#include <vector>

// An error logged during a test fails it, unless the test claims the error.
namespace tamwick {

// Claims the errors logged so far that contain `fragment`; false when there is none.
[[nodiscard]] bool TakeError(std::string_view fragment);
// Claims all errors logged so far.
std::vector<std::string> TakeErrors();
// Whether a message of any level contained `fragment`.
[[nodiscard]] bool WasLogged(std::string_view fragment);
// Every message so far, of any level, a line each.
std::string Logged();

}  // namespace tamwick
