/*
 * Appends a digest to a payload and checks it again on opening. The salt goes into the hash but
 * not into the blob, so both sides must pass the same one.
 */
#include "save/signature.h"

#include <algorithm>

namespace tamwick::Signature {
namespace {

std::array<uint8_t, SIZE> Digest(ByteView data, std::string_view salt) {
    Bytes salted(data.begin(), data.end());
    salted.insert(salted.end(), salt.begin(), salt.end());
    return Md5(salted);
}

}  // namespace

Bytes Sign(ByteView payload, std::string_view salt) {
    const auto digest = Digest(payload, salt);
    Bytes blob(payload.begin(), payload.end());
    blob.insert(blob.end(), digest.begin(), digest.end());
    return blob;
}

bool Valid(ByteView data, std::string_view salt, ByteView sign) { return std::ranges::equal(Digest(data, salt), sign); }

std::optional<ByteView> Open(ByteView blob, std::string_view salt) {
    // A blob of exactly 16 bytes would have an empty payload, and is refused.
    if (blob.size() <= SIZE) return std::nullopt;
    const ByteView payload = blob.first(blob.size() - SIZE);
    if (!Valid(payload, salt, blob.last(SIZE))) return std::nullopt;
    // This is a view into `blob`, whose bytes must outlive it.
    return payload;
}

}  // namespace tamwick::Signature
