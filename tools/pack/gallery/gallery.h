#pragma once

#include <filesystem>
#include <string>

namespace tamwick::pack {

class Build;

struct GalleryOptions {
    std::filesystem::path m_Folder;
    std::string m_Filter;  // words apart by commas, looked for in names and source files; "=name" is exact
    std::string m_Only;    // "models", "sprites" or "pages"
    std::string m_Pose;    // "walk" or "walk@0.3"
    std::string m_Show;    // names of nodes to activate, or with a leading "-" to deactivate
    std::string m_Language = "en";
    std::string m_Screen = "1200x720";
    float m_Yaw = 0;
};

// Draws what has been packed into `packed`, with the game's own renderer, on contact sheets.
void WriteGallery(Build& build, const std::filesystem::path& packed, const GalleryOptions& options);

}  // namespace tamwick::pack
