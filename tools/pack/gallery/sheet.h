#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/pixels.h"

namespace tamwick::pack {

struct Exhibit {
    std::string m_Label;
    Pixels m_Picture;
};

// Lays labelled pictures out in rows, on as many sheets "<stem>-1.png"... as they need, and prints the files' names.
// "<stem>.txt" lists each label with the number of its sheet.
void WriteSheets(const std::vector<Exhibit>& exhibits, const std::filesystem::path& stem, Rgba background);

}  // namespace tamwick::pack
