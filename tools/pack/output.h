#pragma once

#include <filesystem>

#include "pack/build.h"

namespace tamwick::pack {

// Writes a bundle for each kind of resource, and the update files. Files that would not change are left alone.
void WriteOutput(const Build& build, const std::filesystem::path& folder);

// Tells whether the sources and the tool are still those from which the output was made.
class Stamp {
public:
    explicit Stamp(const Options& options);

    bool IsCurrent() const;
    void Record() const;

private:
    std::filesystem::path m_File;
    Bytes m_Digest;
};

}  // namespace tamwick::pack
