#pragma once

#include <functional>
#include <optional>

#include "engine/base/bytes.h"
#include "save/player_data.h"

namespace tamwick {

enum class EFishingToolKind { Unknown, Bait, Net };

// Sections have no lengths, so the layout of buildings and fishing areas can only be told from the tables.
struct SaveLookups {
    // The kind of a building row, or nothing when there is no such row.
    std::function<std::optional<EBuildingConfigType>(int configId, int level)> buildingKind;
    // May be left empty, which makes every tool unknown.
    std::function<EFishingToolKind(int toolId)> fishingTool;
};

// Between a record and a signed save blob. Touches no file and no game state; a refusal is logged as a warning.
namespace SaveCodec {

// Nothing when the record could not be read back: a building without a row, or a list too long for its count.
std::optional<Bytes> Write(const PlayerDataFromLocal& data, const SaveLookups& lookups);
// Nothing when the signature is wrong or the payload malformed. A payload that ends early still loads.
std::optional<PlayerDataFromLocal> Read(ByteView blob, const SaveLookups& lookups);
// Only the player's profile, which needs no tables.
std::optional<PlayerDataFromLocal> ReadHead(ByteView blob);
// The account that a blob names, read without looking at its signature: a damaged save may still name an account
// that a server knows, and judges by its password. A password that the blob cuts short is left empty, since the id
// before it still names the account. Nothing when the blob ends before the id, or names none.
std::optional<PlayerDataFromLocal> ReadAccountUnsigned(ByteView blob);
// The same save with an empty password, signed anew: the form that other players may see.
std::optional<Bytes> WithoutPassword(ByteView blob);
// The same save with another password, signed anew.
std::optional<Bytes> WithPassword(ByteView blob, std::string_view password);

}  // namespace SaveCodec
}  // namespace tamwick
