/*
 * Lets a test give its sources as strings: BuildOf lays them out as a project in a temporary
 * folder and makes a Build of it, and FaultsOf joins that build's faults into one text, a line for
 * each.
 */
#pragma once

#include <fmt/format.h>
#include <fstream>
#include <map>
#include <memory>

#include "pack/build.h"
#include "support/frames.h"

namespace tamwick::pack {

// A content folder of the given files, read and expanded.
inline std::unique_ptr<Build> BuildOf(const std::map<std::string, std::string>& files, bool check = false) {
    const std::filesystem::path project = MakeTempFolder();
    for (const auto& [name, text] : files) {
        // "farm/a.xml" goes to content/farm/a.xml, but "src/a.cpp" stays in src, beside the
        // content folder.
        const std::filesystem::path path = project / (name.starts_with("src/") ? name : "content/" + name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    return std::make_unique<Build>(Options{project / "content", project / "out", project / "cache", check});
}

inline std::string FaultsOf(const Build& build) { return fmt::format("{}", fmt::join(build.Faults(), "\n")); }

}  // namespace tamwick::pack
