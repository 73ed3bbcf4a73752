#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// How assets are kept in the configuration bundle: the signed ones as they are, all others scrambled.
namespace tamwick::ConfigAsset {

inline constexpr std::string_view TEMPLATE_SAVE = "gde3a4dskw";
inline constexpr std::string_view MAP_DECORATION = "bu0fwx2ure";
inline constexpr std::string_view SYS_FRIEND_SAVE = "n8qmapdwuqjdojge";
inline constexpr std::array<std::string_view, 7> NO_ENCODE_ASSET = {
    TEMPLATE_SAVE, MAP_DECORATION, SYS_FRIEND_SAVE, "npc0house", "npc1house", "npc2house", "npc3house"};

bool IsPlain(std::string_view name);
// Scrambles in place. It is its own inverse.
void Scramble(std::span<uint8_t> bytes);

}  // namespace tamwick::ConfigAsset
