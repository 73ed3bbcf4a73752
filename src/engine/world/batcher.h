#pragma once

#include "engine/world/camera.h"
#include "engine/world/materials.h"
#include "engine/world/renderer.h"
#include "engine/world/vertex_pool.h"

namespace tamwick {

struct RenderPatch;

// Draws what a camera sees in as few calls as it can. Vertices stay in the pool, placed and lit, until their renderer
// changes; a picture only strings together the index lists of what is in view.
class Batcher {
public:
    // Into the bound target, which the caller has cleared. `rows` is the band of the picture that the target holds,
    // as shares of its height from the bottom: what lies wholly outside it is left out.
    void Draw(const Camera& camera, Vec2 rows = {0, 1});

private:
    // A run of triangles with one material. It lasts for one picture.
    struct Item {
        Material material;
        const std::vector<uint32_t>* indices = nullptr;
        std::tuple<int, int, int, float> rank;  // sorting layer, order, queue, and minus the distance
        Rect onScreen;
    };
    struct Batch {
        Material material;
        std::vector<const Item*> items;
    };
    struct View;

    void FindVisible(const View& view);
    static void RefreshBounds(Renderer& renderer);
    // False when the pool has run out of room.
    bool RefreshTriangles(Renderer& renderer, const View& view);
    void AddItems(Renderer& renderer, RenderPatch& patch, const View& view);
    Material MaterialOf(const Renderer& renderer, Material::Mode mode) const;
    void FormBatches();
    void AddBlended(const Item& item, size_t firstBlendedBatch);
    void Submit();

    VertexPool m_Pool;
    Materials m_Materials;
    Geometry m_Scratch;
    std::vector<Renderer*> m_Visible;
    std::vector<Item> m_Solid;
    std::vector<Item> m_Blended;
    std::vector<Batch> m_Batches;
    std::vector<uint32_t> m_Indices;
};

}  // namespace tamwick
