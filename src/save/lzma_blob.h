#pragma once

#include <optional>

#include "engine/base/bytes.h"

// A save as it travels: 5 property bytes, the true size in 8, then an LZMA stream without an end marker.
namespace tamwick::LzmaBlob {

// Far above the largest town, and small enough that a stranger's blob cannot exhaust memory.
inline constexpr size_t MAX_SIZE = 8 << 20;

// Empty only if the encoder could not get its memory.
Bytes Compress(ByteView bytes);
// Nothing when the blob is damaged or claims more than MAX_SIZE.
std::optional<Bytes> Decompress(ByteView blob);
// The size that the blob's head claims for what it unpacks to, which unpacking never passes; nothing without a head.
std::optional<uint64_t> ClaimedSize(ByteView blob);

}  // namespace tamwick::LzmaBlob
