#pragma once

#include <string>
#include <string_view>

namespace tamwick {

// The path of a child of the HUD, for touches.
inline std::string OnHud(std::string_view child) { return "UIPMainGameMenu/" + std::string(child); }

}  // namespace tamwick
