#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"

namespace tamwick {

// A file of named assets. Names ignore case.
class Bundle {
public:
    // None when the file is missing or damaged. The file is mapped, so only what is used takes memory.
    static std::optional<Bundle> Open(const std::filesystem::path& path);
    static std::optional<Bundle> FromBytes(Bytes bytes);
    // The bytes of a bundle file; the same assets always give the same bytes.
    static Bytes Pack(const std::map<std::string, Bytes>& assets);

    // Valid for as long as any copy of the bundle lives; aligned to 8 bytes.
    std::optional<ByteView> Find(std::string_view name) const;
    // As they were given.
    std::vector<std::string> Names() const;
    // If the asset is this file's, gives the file's memory back to the system: all of it, since the system reads far
    // around whatever is touched. Views stay valid, and are read in again on demand.
    void Release(ByteView asset) const;
    // Whether the asset's bytes are this file's.
    bool Owns(ByteView asset) const;
    // The first `most` bytes of one of its assets, or all of a shorter one, read from the file rather than through its
    // memory, so that no page of it is mapped in and none has to be handed back.
    Bytes Head(ByteView asset, size_t most) const;

private:
    struct File;
    // Orders names as their lower-case forms would be ordered, without making those.
    struct IgnoringCase {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    static std::optional<Bundle> Parse(ByteView file, std::shared_ptr<const void> storage);

    std::shared_ptr<const void> m_Storage;
    std::shared_ptr<const File> m_File;
    ByteView m_Mapped;
    // By name as given: a copy, so that listing the names touches none of the file's pages.
    std::map<std::string, ByteView, IgnoringCase> m_Entries;
};

}  // namespace tamwick
