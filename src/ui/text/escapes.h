#pragma once

#include <string>
#include <string_view>

namespace tamwick {

// Turns backslash escapes (\n, \t, \x22, \u00e9, \101, \cA, \\ ...) into their characters. A bad escape stays as it is.
std::string DecodeEscapes(std::string_view text);

}  // namespace tamwick
