#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"

// The packed forms of meshes, textures and sprite sheets. The content tool writes them and the game reads them.
namespace tamwick::Packed {

// One sprite's place on a page.
struct SpriteEntry {
    std::string path;  // "icon_item_1048", or "UIRes/icon_face/smile", which is also found as "smile"
    std::string page;  // the name of a "texture" resource
    int x = 0, y = 0, width = 0, height = 0;  // pixels from the page's top left; leave 4 or more between sprites
    Vec2 size{0};                             // the rest is as in `Sprite`
    Vec4 border{0};
    Vec2 pivot{0.5f};
    float pixelsPerUnit = 100;
};

struct TextureHead {
    int width = 0;
    int height = 0;
    Texture::Options options;
};

// Resources of kind "mesh", "texture" and "sprites". Every "sprites" resource is read, whatever its name.
std::vector<uint8_t> WriteMesh(const MeshData& mesh);
std::vector<uint8_t> WriteTexture(const Pixels& pixels, Texture::Options options);
std::vector<uint8_t> WriteSprites(std::span<const SpriteEntry> sprites);

// ReadMeshBounds and ReadTextureHead read no further into their bytes than this.
constexpr size_t kLongestHead = 32;

// Each gives nothing for damaged bytes.
std::optional<MeshData> ReadMesh(std::span<const uint8_t> bytes);
std::optional<Bounds> ReadMeshBounds(std::span<const uint8_t> bytes);
std::optional<TextureHead> ReadTextureHead(std::span<const uint8_t> bytes);
std::optional<Pixels> ReadTexture(std::span<const uint8_t> bytes);

// Unpacks a texture a few rows at a time, so that no copy of the whole picture need exist at once.
class TextureRows {
public:
    // Nothing for a damaged head. `bytes` must outlive the reader.
    static std::optional<TextureRows> Open(std::span<const uint8_t> bytes);

    const TextureHead& Head() const { return m_Head; }
    // Fills `pixels` with the next ones, row after row from the top. False when the bytes are damaged or fall short.
    bool Next(std::span<Rgba> pixels);

private:
    TextureRows() = default;

    TextureHead m_Head;
    std::span<const uint8_t> m_Rest;
    size_t m_Unclaimed = 0;  // pixels that no run has covered yet
    size_t m_RunLeft = 0;    // of the current run
    bool m_Repeats = false;
    Rgba m_Repeated;
};
std::optional<std::vector<SpriteEntry>> ReadSprites(std::span<const uint8_t> bytes);

}  // namespace tamwick::Packed
