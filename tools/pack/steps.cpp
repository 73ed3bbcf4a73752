/*
 * Runs the packing steps one after another, each in a Try of its own, and then concludes the
 * build. The catalog is made once and lent to the template and sprite steps, which both resolve
 * includes through it.
 */
#include "pack/steps.h"

#include "pack/build.h"
#include "pack/data/pack_data.h"
#include "pack/sound/sounds.h"
#include "pack/steps/catalog.h"
#include "pack/steps/core_steps.h"

namespace tamwick::pack {

void RunSteps(Build& build) {
    build.Try([&] { PackData(build); });
    const Catalog catalog(build);
    build.Try([&] { PackFiles(build); });
    build.Try([&] { PackTexts(build); });
    build.Try([&] { PackSounds(build); });
    build.Try([&] { PackClips(build); });
    build.Try([&] { PackTemplates(build, catalog); });
    build.Try([&] { PackSprites(build, catalog); });
    if (build.Checking()) build.Try([&] { RequireWhatCodeNames(build); });
    build.Conclude();
}

}  // namespace tamwick::pack
