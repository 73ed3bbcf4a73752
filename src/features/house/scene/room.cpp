/*
 * Swaps the tiles of a floor or wall for another style and tints the result. ChangeTile starts a
 * coroutine that shrinks the old tiles, replaces them and grows the new ones, while RoomFloor and
 * RoomWall supply the templates, the tiles and the way they shrink. New tiles bring new renderers,
 * so ReplaceTiles has the room's RoomFloorWallColor gather them again; until then its lists still
 * hold the old ones.
 */
#include "features/house/scene/room.h"

#include <fmt/format.h>

#include "engine/base/time.h"
#include "engine/scene/settings.h"
#include "engine/scene/templates.h"
#include "engine/world/mesh_renderer.h"
#include "foundation/layer_idx.h"

namespace tamwick {
namespace {

constexpr float kFloorShrink = 0.15f;
constexpr float kWallShrink = 0.45f;

std::string FloorTemplate(int resId) { return fmt::format("House/floor_tile{}", resId); }

std::string WallTemplate(int resId, bool door) {
    return fmt::format("House/{}{}", door ? "wall_door_tile" : "wall_tile", resId);
}

template <class Surface>
std::vector<Ref<MeshRenderer>> RenderersOf(const Node& room) {
    std::vector<Ref<MeshRenderer>> renderers;
    for (const Ref<Surface>& surface : room.GetAllInChildren<Surface>(Search::WithInactive)) {
        const auto below = surface->node().template GetAllInChildren<MeshRenderer>(Search::WithInactive);
        renderers.insert(renderers.end(), below.begin(), below.end());
    }
    return renderers;
}

void Tint(const std::vector<Ref<MeshRenderer>>& renderers, Color color) {
    for (const Ref<MeshRenderer>& renderer : renderers) {
        // A swap destroys tiles before the lists are gathered again, so an entry may be gone by
        // now.
        if (renderer) renderer->SetColor(color);
    }
}

}  // namespace

TAMWICK_COMPONENT(RoomFloorTile);
TAMWICK_COMPONENT(RoomWallTile);
TAMWICK_COMPONENT(RoomFloor);
TAMWICK_COMPONENT(RoomWall);
TAMWICK_COMPONENT(RoomFloorWallColor);

void RoomTile::Describe(Settings& s) {
    s("id", m_Id);
    s("style", m_ResId);
}

void RoomWallTile::Describe(Settings& s) {
    RoomTile::Describe(s);
    s("door", m_IsDoorTile);
}

// Either surface

void RoomSurface::Describe(Settings& s) {
    s("room", m_RoomId);
    s("style", m_ResId);
}

bool RoomSurface::ChangeTile(int resId, bool dontFadeScale) {
    if (resId <= 0 || resId == m_ResId || !HasTemplates(resId)) return false;
    // Set before the swap has run, so asking again for the same style meanwhile gives false, and
    // CreateTile and ReplaceTiles read it when the swap happens.
    m_ResId = resId;
    m_CorChangeTile.Stop();
    m_CorChangeTile = Start(CorChangeTile(dontFadeScale));
    return true;
}

void RoomSurface::SetLayer(int layer) {
    // Children are not looked at when the surface itself is on the layer already, so tiles added
    // later must be put on it separately, as ReplaceTiles does.
    if (node().Layer() != layer) node().SetLayerRecursively(layer);
}

Sequence RoomSurface::CorChangeTile(bool dontFadeScale) {
    co_await EndOfFrame{};
    Tiles tiles = node().GetAllInChildren<RoomTile>(Search::WithInactive);
    if (dontFadeScale) {
        co_await NextFrame{};
        ReplaceTiles(tiles);
        co_return;
    }
    co_await CorScaleTiles(tiles, 0, 1);
    // Takes the list by reference and puts the new tiles into it, so the second scaling works on
    // them and not on the destroyed ones.
    ReplaceTiles(tiles);
    co_await CorScaleTiles(tiles, 1, 0);
}

Sequence RoomSurface::CorScaleTiles(Tiles tiles, float from, float to) {
    for (float time = Time::Delta();; time += Time::Delta()) {
        // While a floor shrinks, 0.15 s into its 0.3 s gives 0.5, which TileScale turns into 1 -
        // 0.15 * 0.5 = 0.925 of full size.
        const float shrunk = Math::Lerp(from, to, time / SwapHalfTime());
        for (const Ref<RoomTile>& tile : tiles)
            tile->node().SetLocalScale(TileScale(tile->node().LocalScale(), shrunk));
        if (time >= SwapHalfTime()) co_return;
        co_await NextFrame{};
    }
}

void RoomSurface::ReplaceTiles(Tiles& tiles) {
    int number = 0;
    for (Ref<RoomTile>& tile : tiles) {
        const Ref<RoomTile> fresh = CreateTile(*tile, ++number);
        fresh->m_Id = tile->m_Id;
        fresh->m_ResId = m_ResId;
        fresh->node().SetLocalPosition(tile->node().LocalPosition());
        fresh->node().SetLocalRotation(tile->node().LocalRotation());
        fresh->node().SetLayerRecursively(node().Layer());
        // The old tile goes at once, not later, so that the search for renderers at the end of the
        // frame does not find it.
        std::exchange(tile, fresh)->node().DestroyNow();
    }
    if (const auto colors = node().GetInParent<RoomFloorWallColor>()) colors->ResetMeshRendererList();
}

// Floors

void RoomFloor::Describe(Settings& s) {
    RoomSurface::Describe(s);
    s("playerPos", m_PlayerPos);
    s("roomRoot", m_RoomRoot);
}

bool RoomFloor::HasTemplates(int resId) const { return Templates::Exists(FloorTemplate(resId)); }

Ref<RoomTile> RoomFloor::CreateTile(const RoomTile&, int) {
    return Templates::Instantiate(FloorTemplate(m_ResId), NodeRef())->Add<RoomFloorTile>();
}

Vec3 RoomFloor::TileScale(Vec3, float shrunk) const { return Vec3(1 - kFloorShrink * shrunk); }

// Walls

void RoomWall::Describe(Settings& s) {
    RoomSurface::Describe(s);
    s("id", m_Id);
    s.Enum("side", m_WallDir, {"forward", "right", "back", "left"});
    s("out", m_Out);
}

// Both flags are kept, not just applied, so that tiles made by a later swap come out cut down like
// the rest.
void RoomWall::ShowParts(bool upper, bool lower) {
    m_UpperShown = upper;
    m_LowerShown = lower;
    for (const Ref<RoomWallTile>& tile : node().GetAllInChildren<RoomWallTile>(Search::WithInactive)) {
        ApplyParts(tile->node());
    }
}

void RoomWall::ApplyParts(const Node& tile) const {
    tile.Child(0)->SetActive(m_UpperShown);
    tile.Child(1)->SetActive(m_LowerShown);
}

bool RoomWall::StandsInFull() const { return m_UpperShown && node().Layer() != LayerIdx::LAYER_INVISIBLE; }

// A wall can mix plain and door tiles, so a style needs both templates before any tile is
// replaced.
bool RoomWall::HasTemplates(int resId) const {
    return Templates::Exists(WallTemplate(resId, false)) && Templates::Exists(WallTemplate(resId, true));
}

Ref<RoomTile> RoomWall::CreateTile(const RoomTile& old, int number) {
    // The cast is unchecked: every tile under a wall must be a RoomWallTile.
    const bool door = static_cast<const RoomWallTile&>(old).m_IsDoorTile;
    const Ref<Node> tile = Templates::Instantiate(WallTemplate(m_ResId, door), NodeRef());
    tile->SetName(fmt::format("tile{}", number));
    ApplyParts(*tile);
    const Ref<RoomWallTile> mark = tile->Add<RoomWallTile>();
    mark->m_IsDoorTile = door;
    return mark;
}

// Only the depth changes; the floor's version sets all three axes and ignores the old scale.
Vec3 RoomWall::TileScale(Vec3 scale, float shrunk) const { return {scale.x, scale.y, 1 - kWallShrink * shrunk}; }

// Colours

void RoomFloorWallColor::Describe(Settings& s) {
    s("changeApply", m_ChangeApply);
    s("visible", m_Visiable);
    s("floorColor", m_FloorColor);
    s("wallColor", m_WallColor);
}

void RoomFloorWallColor::ApplyMainColor() {
    Tint(m_MeshRendererListFloor, m_FloorColor);
    Tint(m_MeshRendererListWall, m_WallColor);
}

void RoomFloorWallColor::OnUpdate() {
    if (m_ChangeApply) ApplyMainColor();
}

Sequence RoomFloorWallColor::CorGatherRenderers() {
    co_await EndOfFrame{};
    m_MeshRendererListFloor = RenderersOf<RoomFloor>(node());
    m_MeshRendererListWall = RenderersOf<RoomWall>(node());
    ApplyMainColor();
}

}  // namespace tamwick
