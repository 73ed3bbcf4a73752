/*
 * Packs the build into a folder, points the engine at it, then loads its clips and after them its
 * templates. Errors reach the build through the log: the observer reads the place that the loop
 * last set.
 */
#include "pack/try_out.h"

#include "engine/anim/clip.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "engine/scene/templates.h"
#include "pack/output.h"

namespace tamwick::pack {

void UsePacked(const std::filesystem::path& packed) {
    Platform::SetContentFolder(packed);
    // Whatever a component stores must stay out of the player's own folder.
    Platform::SetDataFolder(packed / "scratch");
}

void TryOut(Build& build, const std::filesystem::path& folder) {
    WriteOutput(build, folder);
    UsePacked(folder);
    Place place;
    Log::SetObserver([&](Log::Level level, std::string_view message) {
        if (level == Log::Level::Error) build.Fault(place, message);
    });
    const auto forEach = [&](std::string_view kind, auto load) {
        const auto assets = build.Resources().find(kind);
        // A build without assets of this kind has nothing to load, which is no fault.
        if (assets == build.Resources().end()) return;
        for (const auto& [key, asset] : assets->second) {
            // Must be set before the load, since the observer reads it while the load is logging.
            place = asset.m_Place;
            build.Try([&] { load(asset.m_Name); });
        }
    };
    forEach("clips", ClipSet::Find);

    // Below an inactive node no component starts to work.
    const Ref<Node> shelf = Node::Create("Shelf");
    shelf->SetActive(false);
    forEach("template", [&](const std::string& name) {
        // Each instance goes before the next template loads, so they don't pile up under the
        // shelf.
        if (const Ref<Node> node = Templates::Instantiate(name, shelf)) node->DestroyNow();
    });
    shelf->DestroyNow();
    Log::SetObserver({});
    std::filesystem::remove_all(folder);
}

}  // namespace tamwick::pack
