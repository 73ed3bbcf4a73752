#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/base/files.h"
#include "pack/build.h"
#include "pack/output.h"
#include "pack/steps.h"

namespace tamwick::pack {
namespace {

namespace fs = std::filesystem;

// The program lies in build/<preset>/ of the project.
Options UsualOptions() {
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
    const char* cache = std::getenv("TAMWICK_PACK_CACHE");
    return {.m_Content = build.parent_path().parent_path() / "content",
            .m_Output = build / "content",
            .m_Cache = cache && *cache ? fs::path(cache) : build / "pack-cache"};
}

bool Report(const Build& build) {
    for (const std::string& fault : build.Faults()) fmt::print(stderr, "{}\n", fault);
    return build.Faults().empty();
}

int Run(int argc, char** argv) {
    Options options = UsualOptions();
    CLI::App app("Turns the sources in content/ into what the game loads; see docs/content.md.");
    app.add_option("--content", options.m_Content, "The folder of sources");
    app.add_option("--output", options.m_Output, "The folder to write");
    app.add_flag("--check", options.m_Check, "Also look for missing references, texts and glyphs");
    CLI11_PARSE(app, argc, argv);

    Files::SetSyncing(false);
    const Stamp stamp(options);
    if (stamp.IsCurrent() && !options.m_Check) return EXIT_SUCCESS;
    Build build(options);
    RunSteps(build);
    if (!Report(build)) return EXIT_FAILURE;
    WriteOutput(build, options.m_Output);
    stamp.Record();
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace tamwick::pack

int main(int argc, char** argv) {
    try {
        return tamwick::pack::Run(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
