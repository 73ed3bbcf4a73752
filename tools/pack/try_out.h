#pragma once

#include <filesystem>

namespace tamwick::pack {

class Build;

// Makes the engine of this process load from what has been packed into the folder.
void UsePacked(const std::filesystem::path& packed);

// Packs into a folder that it removes again, has the engine load every set of clips and every template from there, and
// reports what it objects to: only the components themselves know their settings.
void TryOut(Build& build, const std::filesystem::path& folder);

}  // namespace tamwick::pack
