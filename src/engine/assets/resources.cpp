/*
 * Keeps one list of bundles, filled from the content folder on first use, and answers every lookup
 * from it. Later bundles hide earlier ones, so Find goes through the list backwards.
 */
#include "engine/assets/resources.h"

#include <ranges>
#include <set>

#include "engine/base/log.h"
#include "engine/platform/platform.h"

namespace tamwick::Resources {
namespace {

std::vector<Bundle> OpenBuiltIn() {
    // With an error code, a missing folder gives an empty listing instead of an exception.
    std::error_code noFolder;
    // A folder is listed in no fixed order. Sorting the paths settles which bundle hides which.
    std::set<std::filesystem::path> paths;
    for (const auto& file : std::filesystem::directory_iterator(Platform::ContentFolder() / "resources", noFolder)) {
        if (file.path().extension() == ".ab") paths.insert(file.path());
    }
    std::vector<Bundle> bundles;
    for (const auto& path : paths) {
        if (auto bundle = Bundle::Open(path)) {
            bundles.push_back(std::move(*bundle));
        } else {
            Log::Error("The resource bundle {} is damaged", path.string());
        }
    }
    return bundles;
}

std::vector<Bundle>& Mounted() {
    // Never deleted, so that views still hold while other static objects are destroyed at exit.
    static auto& bundles = *new std::vector<Bundle>(OpenBuiltIn());
    return bundles;
}

}  // namespace

std::optional<ByteView> Find(std::string_view kind, std::string_view name) {
    const std::string path = fmt::format("{}/{}", kind, name);
    for (const Bundle& bundle : Mounted() | std::views::reverse) {
        if (const auto bytes = bundle.Find(path)) return bytes;
    }
    return std::nullopt;
}

std::vector<std::string> Names(std::string_view kind) {
    const std::string prefix = fmt::format("{}/", kind);
    // The set joins names that several bundles share.
    std::set<std::string> names;
    for (const Bundle& bundle : Mounted()) {
        for (const std::string& name : bundle.Names()) {
            if (name.starts_with(prefix)) names.insert(name.substr(prefix.size()));
        }
    }
    return {names.begin(), names.end()};
}

void Release(ByteView asset) {
    for (const Bundle& bundle : Mounted()) bundle.Release(asset);
}

Bytes Head(ByteView asset, size_t most) {
    for (const Bundle& bundle : Mounted()) {
        if (bundle.Owns(asset)) return bundle.Head(asset, most);
    }
    // Bytes that lie in no mapped file, such as those of a bundle made by FromBytes, are copied
    // directly.
    const ByteView head = asset.first(std::min(most, asset.size()));
    return {head.begin(), head.end()};
}

// The list may move its bundles as it grows, but views point into their shared storage, which
// stays put.
void Mount(Bundle bundle) { Mounted().push_back(std::move(bundle)); }

}  // namespace tamwick::Resources
