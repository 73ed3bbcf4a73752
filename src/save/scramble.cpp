/*
 * Looks names up among the plain assets, and XORs bytes by their index, so a span must start where
 * the asset does.
 */
#include "save/scramble.h"

#include <algorithm>

#include "save/secrets.h"

namespace tamwick::ConfigAsset {

bool IsPlain(std::string_view name) { return std::ranges::find(NO_ENCODE_ASSET, name) != NO_ENCODE_ASSET.end(); }

void Scramble(std::span<uint8_t> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] ^= i % 2 == 0 ? 0xFF : i & Secrets::TABLE_SCRAMBLE;
    }
}

}  // namespace tamwick::ConfigAsset
