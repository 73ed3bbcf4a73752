#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/bytes.h"

// Tables, texts and the built-in saves, by name. The application says where they come from.
namespace tamwick::ConfigAssets {

// Gives the asset of a bare name, such as "speedup", already unscrambled.
using Source = std::function<std::optional<Bytes>(std::string_view name)>;

void SetSource(Source source);
std::optional<Bytes> Load(std::string_view name);
// With `needLoad`, the configuration asset named by the path's last part; else the built-in resource at the path.
// A missing one is a logged error.
std::optional<Bytes> LoadPath(std::string_view path, bool needLoad);

}  // namespace tamwick::ConfigAssets
