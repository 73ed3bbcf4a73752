#pragma once

#include <filesystem>
#include <optional>

#include "engine/assets/manifest.h"

namespace tamwick {

// A folder of bundles with their manifest and version: the one that ships with the game, or the player's.
// Changing functions return what went wrong, or an empty text.
class BundleStore {
public:
    static constexpr int NoVersion = -1;

    static BundleStore BuiltIn();
    static BundleStore Stored();

    std::filesystem::path PathOf(std::string_view name) const { return m_Folder / name; }
    int ReadResVersionCode() const;
    std::optional<Manifest> ReadManifest() const;
    // Whether the bundle's file is there, with the hash that the manifest gives.
    bool Holds(const Manifest::Entry& bundle) const;

    // Refuses bytes that do not have the bundle's hash.
    [[nodiscard]] std::string Put(const Manifest::Entry& bundle, ByteView bytes) const;
    // Once all its bundles are in place. The version goes last, so that an interrupted update is done again.
    [[nodiscard]] std::string Commit(const Manifest& manifest, int version) const;

private:
    explicit BundleStore(std::filesystem::path folder) : m_Folder(std::move(folder)) {}
    std::string Write(std::string_view name, ByteView bytes) const;

    std::filesystem::path m_Folder;
};

}  // namespace tamwick
