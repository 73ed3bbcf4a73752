#include "app/update/bundle_store.h"

#include "engine/base/files.h"
#include "engine/platform/platform.h"
#include "engine/scene/settings.h"

namespace tamwick {
namespace {

constexpr std::string_view VersionFile = "rc";
constexpr std::string_view ManifestFile = "AssetBundles";

bool Matches(const Manifest::Entry& bundle, ByteView bytes) { return ToHex(Md5(bytes)) == bundle.hash; }

}  // namespace

BundleStore BundleStore::BuiltIn() { return BundleStore(Platform::ContentFolder() / "android"); }
BundleStore BundleStore::Stored() { return BundleStore(Platform::DataFolder()); }

int BundleStore::ReadResVersionCode() const {
    const Bytes file = Files::Read(PathOf(VersionFile)).value_or(Bytes());
    const std::string_view text = AsText(file);
    int version = NoVersion;
    return ParseSetting(text.substr(0, text.find('\n')), version) ? version : NoVersion;
}

std::optional<Manifest> BundleStore::ReadManifest() const {
    auto file = Files::Read(PathOf(ManifestFile));
    return file ? Manifest::Parse(std::move(*file)) : std::nullopt;
}

bool BundleStore::Holds(const Manifest::Entry& bundle) const {
    const auto file = Files::Read(PathOf(bundle.name));
    return file && Matches(bundle, *file);
}

std::string BundleStore::Put(const Manifest::Entry& bundle, ByteView bytes) const {
    // The save and the preferences lie in the same folder, and no manifest may name them.
    if (!bundle.name.ends_with(".ab")) return fmt::format("{} is not the name of a bundle", bundle.name);
    if (!Matches(bundle, bytes)) return fmt::format("{} does not match its hash", bundle.name);
    return Write(bundle.name, bytes);
}

std::string BundleStore::Commit(const Manifest& manifest, int version) const {
    const std::string failure = Write(ManifestFile, manifest.Pack());
    return failure.empty() ? Write(VersionFile, AsBytes(fmt::format("{}\n", version))) : failure;
}

std::string BundleStore::Write(std::string_view name, ByteView bytes) const {
    const std::error_code error = Files::Replace(PathOf(name), bytes);
    return error ? fmt::format("Cannot write {}: {}", name, error.message()) : "";
}

}  // namespace tamwick
