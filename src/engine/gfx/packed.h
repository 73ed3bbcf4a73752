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

// Each gives nothing for damaged bytes.
std::optional<MeshData> ReadMesh(std::span<const uint8_t> bytes);
std::optional<Bounds> ReadMeshBounds(std::span<const uint8_t> bytes);
std::optional<TextureHead> ReadTextureHead(std::span<const uint8_t> bytes);
std::optional<Pixels> ReadTexture(std::span<const uint8_t> bytes);
std::optional<std::vector<SpriteEntry>> ReadSprites(std::span<const uint8_t> bytes);

}  // namespace tamwick::Packed
