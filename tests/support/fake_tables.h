#pragma once

#include <map>
#include <string>

#include "foundation/config_assets.h"

namespace tamwick {

// Makes these the only configuration assets, by bare name.
inline void UseTables(std::map<std::string, std::string, std::less<>> assets) {
    ConfigAssets::SetSource([assets = std::move(assets)](std::string_view name) -> std::optional<Bytes> {
        const auto found = assets.find(name);
        if (found == assets.end()) return std::nullopt;
        return ToBytes(found->second);
    });
}

}  // namespace tamwick
