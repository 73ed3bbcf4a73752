#pragma once

#include "engine/gfx/mesh.h"
#include "pack/data/landscape.h"
#include "pack/source/palette.h"

namespace tamwick::pack {

// The meshes of one chunk of the island, in world space. Either may be empty.
MeshData GroundMesh(const Landscape& landscape, const Palette& palette, const TileRect& chunk);
MeshData WaterMesh(const Landscape& landscape, const Palette& palette, const TileRect& chunk);

}  // namespace tamwick::pack
