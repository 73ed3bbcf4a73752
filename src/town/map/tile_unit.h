#pragma once

#include <array>
#include <cstdint>

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tamwick {

class Node;
class NPCUnit;

// The side of a tile in world units.
constexpr float TILE_WIDTH = 1.5f;

// A place on the grid: x runs along world x, y along world z.
struct TilePos {
    int x = 0;
    int y = 0;

    bool operator==(const TilePos&) const = default;
    TilePos operator+(TilePos other) const { return {x + other.x, y + other.y}; }
    TilePos operator-(TilePos other) const { return {x - other.x, y - other.y}; }

    // The key of the maps of tiles and roads. Both x and y reach the low bits, which are all that a hash table looks
    // at.
    int64_t Key() const { return x * int64_t{0x1'0000'0101} + y; }
};

enum class ETileState { None = -1, Usable = 0, Unusable = 1 };

namespace TerrainType {
constexpr int Land = 1;
constexpr int Water = 2;
}  // namespace TerrainType

// One tile. The home town and the fishing island share the grid, so most values exist once per layer; the plain
// accessors use the layer of the place where the player is.
class TileUnit {
public:
    static constexpr int kHomeLayer = 0;
    static constexpr int kIslandLayer = 1;
    static constexpr int kLayerCount = 2;

    int xIdx = 0;
    int yIdx = 0;
    Vec3 pos{0};  // the corner with the lowest x and z
    int m_FishAreaId = 0;
    Ref<NPCUnit> npc;  // the figure standing here
    Ref<Node> markGO;  // the marks of the map tools
    Ref<Node> markFishAreaGO;

    TilePos Index() const { return {xIdx, yIdx}; }

    ETileState state() const { return GetStateByIdx(CurrentLayer()); }
    void state(ETileState value) { SetStateByIdx(CurrentLayer(), value); }
    int terrain() const { return GetTerrainByIdx(CurrentLayer()); }
    void terrain(int value) { SetTerrainByIdx(CurrentLayer(), value); }
    // Reserved for scenery.
    bool isRetain() const { return GetIsRetainByIdx(CurrentLayer()); }
    void isRetain(bool value) { SetIsRetainByIdx(CurrentLayer(), value); }
    // A locked area looks across such tiles for an open neighbour.
    bool join() const { return GetJoinByIdx(CurrentLayer()); }
    void join(bool value) { SetJoinByIdx(CurrentLayer(), value); }

    ETileState GetStateByIdx(int layer) const { return m_Layers.at(layer).state; }
    void SetStateByIdx(int layer, ETileState value) { m_Layers.at(layer).state = value; }
    int GetTerrainByIdx(int layer) const { return m_Layers.at(layer).terrain; }
    void SetTerrainByIdx(int layer, int value) { m_Layers.at(layer).terrain = value; }
    bool GetIsRetainByIdx(int layer) const { return m_Layers.at(layer).isRetain; }
    void SetIsRetainByIdx(int layer, bool value) { m_Layers.at(layer).isRetain = value; }
    bool GetJoinByIdx(int layer) const { return m_Layers.at(layer).join; }
    void SetJoinByIdx(int layer, bool value) { m_Layers.at(layer).join = value; }

private:
    struct Layer {
        ETileState state = ETileState::Unusable;
        int terrain = TerrainType::Land;
        bool isRetain = false;
        bool join = false;
    };

    static int CurrentLayer();

    std::array<Layer, kLayerCount> m_Layers;
};

}  // namespace tamwick
