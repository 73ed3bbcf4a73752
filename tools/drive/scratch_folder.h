/*
 * Holds a fresh folder for its owner's lifetime; mkdtemp fills in the X's in place.
 */
#pragma once

#include <filesystem>

#include "engine/platform/window.h"

namespace tamwick {

// A temporary folder that goes with this object.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string name = std::filesystem::temp_directory_path() / "tamwick-drive-XXXXXX";
        if (!mkdtemp(name.data())) throw StartFailure("Tamwick cannot make a temporary folder.");
        path = name;
    }
    ~ScratchFolder() {
        // With an error_code, a failed removal is reported there instead of thrown.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path path;
};

}  // namespace tamwick
