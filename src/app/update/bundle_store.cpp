#include "app/update/bundle_store.h"

#include <sys/stat.h>

#include <map>

#include "engine/base/files.h"
#include "engine/platform/platform.h"
#include "engine/scene/settings.h"

namespace tamwick {
namespace {

constexpr std::string_view VersionFile = "rc";
constexpr std::string_view ManifestFile = "AssetBundles";

bool Matches(const Manifest::Entry& bundle, ByteView bytes) { return ToHex(Md5(bytes)) == bundle.hash; }

// What a file looked like when its hash was checked. A file that is replaced, as a bundle is, gets another inode.
struct Look {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t changed = 0;  // nanoseconds
    int64_t written = 0;
    bool operator==(const Look&) const = default;
};

std::optional<Look> LookOf(const std::filesystem::path& path) {
    struct stat status{};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const auto nanoseconds = [](timespec time) { return int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; };
    return Look{status.st_dev, status.st_ino, status.st_size, nanoseconds(status.st_ctim), nanoseconds(status.st_mtim)};
}

// The files whose hash this run has found right, by path, with that hash. A start checks the stored bundles before
// it decides whether to copy the built-in ones, and again as it opens them; a file that has not changed since is
// not read and hashed twice.
struct Checked {
    std::string hash;
    Look look;
};
std::map<std::filesystem::path, Checked>& CheckedFiles() {
    static std::map<std::filesystem::path, Checked> checked;
    return checked;
}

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
    const std::filesystem::path path = PathOf(bundle.name);
    // Taken before the file is read, so that a file replaced in between is checked again next time.
    const std::optional<Look> look = LookOf(path);
    if (!look) return false;
    const auto checked = CheckedFiles().find(path);
    if (checked != CheckedFiles().end() && checked->second.hash == bundle.hash && checked->second.look == *look) {
        return true;
    }
    const auto md5 = Files::Md5Of(path);
    if (!md5 || ToHex(*md5) != bundle.hash) return false;
    CheckedFiles()[path] = {bundle.hash, *look};
    return true;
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
    CheckedFiles().erase(PathOf(name));
    const std::error_code error = Files::Replace(PathOf(name), bytes);
    return error ? fmt::format("Cannot write {}: {}", name, error.message()) : "";
}

}  // namespace tamwick
