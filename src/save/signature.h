#pragma once

#include <optional>
#include <string_view>

#include "engine/base/bytes.h"
#include "save/secrets.h"

// The container of saves, the map decoration and the sample houses: a payload, then MD5(payload + salt).
namespace tamwick::Signature {

inline constexpr size_t SIZE = 16;

Bytes Sign(ByteView payload, std::string_view salt);
bool Valid(ByteView data, std::string_view salt, ByteView sign);
// The payload within `blob`, or nothing when there is none or the trailer does not match it.
std::optional<ByteView> Open(ByteView blob, std::string_view salt);

}  // namespace tamwick::Signature
