/*
 * Keeps a manifest as a text asset inside a bundle, one line with a name and a hash for each
 * entry. Parse and Pack have to agree on that form.
 */
#include "engine/assets/manifest.h"

#include <sstream>

#include "engine/assets/bundle.h"

namespace tamwick {
namespace {

constexpr const char* AssetName = "manifest";

// A manifest may come from a server, and its names become paths in the data folder.
bool IsPlainFileName(std::string_view name) {
    // A slash is not among these, and a leading dot is refused below, so neither a subfolder nor
    // ".." can be named.
    const auto plain = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; };
    return !name.starts_with('.') && std::ranges::all_of(name, plain);
}

}  // namespace

std::optional<Manifest> Manifest::Parse(Bytes file) {
    const std::optional<Bundle> bundle = Bundle::FromBytes(std::move(file));
    const std::optional<ByteView> text = bundle ? bundle->Find(AssetName) : std::nullopt;
    if (!text) return std::nullopt;
    Manifest manifest;
    std::istringstream lines{std::string(AsText(*text))};
    for (Entry entry; lines >> entry.name;) {
        // One bad name, or a last name without its hash, refuses the whole manifest.
        if (!(lines >> entry.hash) || !IsPlainFileName(entry.name)) return std::nullopt;
        manifest.bundles.push_back(entry);
    }
    return manifest;
}

Bytes Manifest::Pack() const {
    std::string text;
    // Parse splits at white space, so a name containing a space would not read back as one.
    for (const Entry& entry : bundles) text += entry.name + ' ' + entry.hash + '\n';
    return Bundle::Pack({{AssetName, ToBytes(text)}});
}

std::string Manifest::HashOf(std::string_view name) const {
    const auto entry = std::ranges::find(bundles, name, &Entry::name);
    return entry == bundles.end() ? std::string() : entry->hash;
}

}  // namespace tamwick
