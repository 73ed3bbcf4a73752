#include "foundation/config_assets.h"

#include "engine/assets/resources.h"
#include "engine/base/log.h"

namespace tamwick::ConfigAssets {
namespace {

Source g_Source;

std::optional<Bytes> LoadBuiltIn(std::string_view path) {
    const auto bytes = Resources::Find("data", path);
    if (!bytes) return std::nullopt;
    return Bytes(bytes->begin(), bytes->end());
}

}  // namespace

void SetSource(Source source) { g_Source = std::move(source); }

std::optional<Bytes> Load(std::string_view name) { return g_Source ? g_Source(name) : std::nullopt; }

std::optional<Bytes> LoadPath(std::string_view path, bool needLoad) {
    auto bytes = needLoad ? Load(path.substr(path.rfind('/') + 1)) : LoadBuiltIn(path);
    if (!bytes) Log::Error("There is no table \"{}\"", path);
    return bytes;
}

}  // namespace tamwick::ConfigAssets
