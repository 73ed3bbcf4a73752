#include <fstream>

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"
#include "engine/text/font.h"

namespace tamwick {
namespace {

// How much of the file mapping that holds `address` is in the process's memory.
size_t ResidentKib(const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        uintptr_t start = 0;
        uintptr_t end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &start, &end) == 2) {
            inside = start <= at && at < end;
        } else if (size_t kib = 0; inside && std::sscanf(line.c_str(), "Rss: %zu kB", &kib) == 1) {
            return kib;
        }
    }
    ADD_FAILURE() << "no mapping holds the asset";
    return 0;
}

// The system may cache a freshly written file in pieces of 2 MiB, and map a whole piece wherever one byte of it is
// read. What is read only once, or read again as it is needed, must not stay mapped: with 2 MiB pieces, the pictures'
// heads alone that a page looks up came to 35 MiB.
TEST(Bundles, LookingUpPicturesMeshesSoundsAndGlyphsKeepsNoneOfTheirBundlesInMemory) {
    const auto first = [](std::string_view kind) { return Resources::Names(kind).at(0); };
    const std::pair<std::string_view, std::function<void(const std::string&)>> lookUps[] = {
        {"texture", [](const std::string& name) { ASSERT_TRUE(Texture::Find(name)); }},
        {"mesh", [](const std::string& name) { ASSERT_TRUE(Mesh::Find(name)); }},
        {"audio", [](const std::string& name) { ASSERT_TRUE(AudioClip::Load(name)); }},
        {"font", [](const std::string&) { ASSERT_GT(Font::Rasterize(U'g', 40, 2, 0).width, 0); }},
    };
    for (const auto& [kind, lookUp] : lookUps) {
        const std::string name = first(kind);
        lookUp(name);
        EXPECT_EQ(ResidentKib(Resources::Find(kind, name)->data()), 0u) << kind << " " << name;
    }
}

}  // namespace
}  // namespace tamwick
