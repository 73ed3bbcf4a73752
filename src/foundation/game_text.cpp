/*
 * Routes text lookups through one borrowed global pointer, so the source set last serves every
 * later call, and setting null detaches it.
 */
#include "foundation/game_text.h"

namespace tamwick::GameConfig {
namespace {

const TextSource* g_Source = nullptr;

}  // namespace

void SetTextSource(const TextSource* source) { g_Source = source; }

std::string GetString(std::string_view key) { return g_Source ? g_Source->GetData(key) : ""; }

std::string GetStringWithList(std::string_view key, std::span<const FormatArg> args) {
    return g_Source ? g_Source->GetData(key, args) : "";
}

}  // namespace tamwick::GameConfig
