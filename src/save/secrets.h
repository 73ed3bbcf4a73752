#pragma once

#include <cstdint>
#include <string_view>

// Build settings, with their defaults in cmake/secrets.cmake. They catch damage and casual editing, no more.
namespace tamwick::Secrets {

extern const std::string_view SAVE_SALT;
extern const std::string_view DECORATION_SALT;
extern const std::string_view HOUSE_SALT;
extern const uint8_t TABLE_SCRAMBLE;
extern const std::string_view TEST_CODE;

}  // namespace tamwick::Secrets
