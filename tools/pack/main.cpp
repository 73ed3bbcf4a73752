/*
 * Runs the packer from the command line. Defaults are found from the program's own place and then
 * overridden by arguments. If the output is current and no check, report or gallery is wanted,
 * nothing is built; otherwise the steps run, and faults are printed together and keep the output
 * from being written. Exceptions are printed too and also end in failure.
 */
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/base/files.h"
#include "pack/build.h"
#include "pack/gallery/gallery.h"
#include "pack/output.h"
#include "pack/steps.h"
#include "pack/try_out.h"

namespace tamwick::pack {
namespace {

namespace fs = std::filesystem;

// The program lies in build/<preset>/ of the project.
Options UsualOptions() {
    // Following the link to the running program makes the defaults independent of the working
    // folder: for /work/build/debug/pack the sources are in /work/content.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
    const char* cache = std::getenv("TAMWICK_PACK_CACHE");
    // An empty variable counts as unset.
    return {.m_Content = build.parent_path().parent_path() / "content",
            .m_Output = build / "content",
            .m_Cache = cache && *cache ? fs::path(cache) : build / "pack-cache"};
}

bool Report(const Build& build) {
    for (const std::string& fault : build.Faults()) fmt::print(stderr, "{}\n", fault);
    return build.Faults().empty();
}

// The options write straight into `gallery`, which must live until parsing is done. `--check` must
// already be registered, because CLI11 looks it up for `excludes`.
void AddGalleryOptions(CLI::App& app, GalleryOptions& gallery) {
    app.add_option("--gallery", gallery.m_Folder, "Write contact sheets into this folder")->excludes("--check");
    app.add_option("filter", gallery.m_Filter, "Only names or source files with one of these words: barn,crop_,=hut");
    app.add_option("--only", gallery.m_Only, "One kind")->check(CLI::IsMember({"models", "sprites", "pages"}));
    app.add_option("--pose", gallery.m_Pose, "A clip to play: walk, or one moment of it: walk@0.3");
    app.add_option("--show", gallery.m_Show, "Nodes to switch on or off: Page2,-Page1 or all");
    app.add_option("--yaw", gallery.m_Yaw, "Turn models by these degrees");
    app.add_option("--language", gallery.m_Language, "Of the pages: en, zh (simplified) or zht (traditional)")
        ->check(CLI::IsMember({"en", "zh", "zht"}));
    app.add_option("--screen", gallery.m_Screen, "The size of the pages' window");
}

int Run(int argc, char** argv) {
    Options options = UsualOptions();
    CLI::App app("Turns the sources in content/ into what the game loads; see docs/content.md.");
    app.add_option("--content", options.m_Content, "The folder of sources");
    app.add_option("--output", options.m_Output, "The folder to write");
    app.add_flag("--check", options.m_Check, "Also look for missing references, texts and glyphs");
    app.add_option("--report", options.m_Report, "Write the sounds' figures and a table of all texts into this folder");
    GalleryOptions gallery;
    AddGalleryOptions(app, gallery);
    // On a bad argument or a call for help, this macro returns from the function with CLI11's exit
    // code.
    CLI11_PARSE(app, argc, argv);

    Files::SetSyncing(false);
    const Stamp stamp(options);
    if (stamp.IsCurrent() && !options.m_Check && options.m_Report.empty() && gallery.m_Folder.empty())
        return EXIT_SUCCESS;
    Build build(options);
    RunSteps(build);
    // Comes before the report, so that faults found here also stop the output.
    if (options.m_Check) TryOut(build, options.m_Output / "trial");
    if (!Report(build)) return EXIT_FAILURE;
    WriteOutput(build, options.m_Output);
    // Recorded only once the output is written, so a run that fails earlier does not mark it as
    // current.
    stamp.Record();
    if (!gallery.m_Folder.empty()) WriteGallery(build, options.m_Output, gallery);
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
