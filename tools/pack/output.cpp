/*
 * Writes the packed assets and the update files, and keeps a stamp by which a later run can tell
 * that nothing has changed. WriteOutput packs each kind of resource into its own bundle, then the
 * configuration with its version and manifest. Writes go through WriteIfChanged, so unchanged
 * files keep their times. A Stamp should be recorded only after the output is written, or a failed
 * run would pass for a finished one.
 */
#include "pack/output.h"

#include <fmt/format.h>
#include <future>

#include "engine/assets/bundle.h"
#include "engine/assets/manifest.h"
#include "engine/base/files.h"

namespace tamwick::pack {
namespace {

namespace fs = std::filesystem;

constexpr const char* ConfigBundle = "config.ab";

void WriteIfChanged(const fs::path& path, const Bytes& bytes) {
    if (Files::Read(path) == bytes) return;
    if (const std::error_code error = Files::Replace(path, bytes))
        throw fs::filesystem_error("cannot write", path, error);
}

Bytes PackAssets(const std::map<std::string, Build::Asset>& assets, const std::string& prefix) {
    std::map<std::string, Bytes> named;
    for (const auto& [key, asset] : assets) named[prefix + asset.m_Name] = asset.m_Bytes;
    return Bundle::Pack(named);
}

void WriteResources(const Build::Assets& resources, const fs::path& folder) {
    fs::create_directories(folder);
    std::vector<std::future<void>> writers;
    for (const auto& [kind, assets] : resources) {
        // The lambda holds references to the map's entries, so `resources` must stay unchanged
        // until the writers are done.
        writers.push_back(std::async([&] { WriteIfChanged(folder / (kind + ".ab"), PackAssets(assets, kind + "/")); }));
    }
    // Waits for each writer and rethrows its error here, before stale files are removed.
    for (std::future<void>& writer : writers) writer.get();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!resources.contains(entry.path().stem().string())) fs::remove(entry);
    }
}

// The version is the time of the change, so that it rises even in a clone that knows of no earlier build.
int64_t NextVersion(const fs::path& file) {
    using namespace std::chrono;
    const int64_t now = duration_cast<seconds>(system_clock::now() - sys_days(2025y / January / 1)).count();
    const double last = ToNumber(AsText(Files::Read(file).value_or(Bytes()))).value_or(0);
    // The number rises even if the clock stands behind the last version: with 100 on file and a
    // clock at 90, the result is 101.
    return std::max(now, static_cast<int64_t>(last) + 1);
}

void WriteUpdateFiles(const Bytes& config, const fs::path& folder) {
    fs::create_directories(folder);
    // The version goes first: a run that is cut short must not leave new tables under the old number.
    if (Files::Read(folder / ConfigBundle) != config || !fs::exists(folder / "rc")) {
        WriteIfChanged(folder / "rc", ToBytes(fmt::format("{}\n", NextVersion(folder / "rc"))));
    }
    WriteIfChanged(folder / ConfigBundle, config);
    WriteIfChanged(folder / "AssetBundles", Manifest{{{ConfigBundle, ToHex(Md5(config))}}}.Pack());
}

}  // namespace

void WriteOutput(const Build& build, const fs::path& folder) {
    WriteResources(build.Resources(), folder / "resources");
    WriteUpdateFiles(PackAssets(build.Config(), ""), folder / "android");
}

Stamp::Stamp(const Options& options) : m_File(options.m_Output / "stamp") {
    // The set sorts the lines, so the order in which the file system lists entries does not
    // matter. Files count by path, size and write time; their contents are not read.
    std::set<std::string> lines{ToolVersion()};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(options.m_Content)) {
        if (!entry.is_regular_file()) continue;
        lines.insert(fmt::format("{} {} {}", entry.path().lexically_relative(options.m_Content).string(),
                                 entry.file_size(), entry.last_write_time().time_since_epoch().count()));
    }
    m_Digest = ToBytes(ToHex(Md5(AsBytes(fmt::format("{}", fmt::join(lines, "\n"))))));
}

bool Stamp::IsCurrent() const { return Files::Read(m_File) == m_Digest; }

void Stamp::Record() const { WriteIfChanged(m_File, m_Digest); }

}  // namespace tamwick::pack
