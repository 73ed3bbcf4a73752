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
    // Finds what the camera sees and puts it in drawing order, once for all the bands of its picture.
    void Look(const Camera& camera);
    // What Look found, into the bound target, which the caller has cleared. `rows` is the band of the picture that
    // the target holds, as shares of its height from the bottom: what lies wholly outside it is left out.
    void DrawRows(Vec2 rows = {0, 1});
    // The whole picture at once.
    void Draw(const Camera& camera) {
        Look(camera);
        DrawRows();
    }

private:
    // A run of triangles with one material. It lasts for one picture.
    struct Item {
        Material material;
        const std::vector<uint32_t>* indices = nullptr;
        std::tuple<int, int, int, float> rank;  // sorting layer, order, queue, and minus the distance
        Rect onScreen;
        Bounds bounds;
    };
    struct Batch {
        Material material;
        std::vector<const Item*> items;
    };
    struct View;
    class Rows;

    void FindVisible(const View& view);
    static void RefreshBounds(Renderer& renderer);
    // False when the pool has run out of room.
    bool RefreshTriangles(Renderer& renderer, const View& view);
    void AddItems(Renderer& renderer, RenderPatch& patch, const View& view);
    Material MaterialOf(const Renderer& renderer, Material::Mode mode) const;
    void Sort();
    void FormBatches(const Rows& rows);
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
    Mat4 m_ToClip{1};
    const Sky* m_Sky = nullptr;
};

}  // namespace tamwick
