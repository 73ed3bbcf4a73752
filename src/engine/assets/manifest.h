#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"

namespace tamwick {

// The names and content hashes of a set of bundles. Its own file is a bundle too.
struct Manifest {
    struct Entry {
        std::string name;
        std::string hash;  // the MD5 of the bundle's file, in hex
    };
    std::vector<Entry> bundles;

    // None for damaged bytes, or for a bundle name that is not a plain file name.
    static std::optional<Manifest> Parse(Bytes file);
    Bytes Pack() const;
    // Empty for a bundle that is not listed.
    std::string HashOf(std::string_view name) const;
};

}  // namespace tamwick
