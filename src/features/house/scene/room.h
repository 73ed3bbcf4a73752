#pragma once

#include "engine/scene/node.h"

namespace tamwick {

class MeshRenderer;

// One of the objects that a floor or a wall is built of.
class RoomTile : public Component {
public:
    int m_Id = 0;
    int m_ResId = 0;  // its style

    void Describe(Settings& s) override;
};

class RoomFloorTile final : public RoomTile {};

class RoomWallTile final : public RoomTile {
public:
    bool m_IsDoorTile = false;

    void Describe(Settings& s) override;
};

// A floor or a wall: tiles that can be swapped for those of another style.
class RoomSurface : public Component {
public:
    int m_RoomId = 0;
    int m_ResId = 0;  // the style shown, or being swapped in
    Ref<Node> m_Trans;

    // False, with nothing changed, for the style already shown and for one without its templates.
    bool ChangeTile(int resId, bool dontFadeScale);
    // Of the surface and all that draws it.
    void SetLayer(int layer);

    void Describe(Settings& s) override;

protected:
    virtual bool HasTemplates(int resId) const = 0;
    // The tile that takes the place of `old`, which is the surface's tile `number`, counted from 1.
    virtual Ref<RoomTile> CreateTile(const RoomTile& old, int number) = 0;
    virtual float SwapHalfTime() const = 0;
    // 0 is a tile's full size, 1 its size at the moment of the swap.
    virtual Vec3 TileScale(Vec3 scale, float shrunk) const = 0;

private:
    using Tiles = std::vector<Ref<RoomTile>>;

    void OnCreate() override { m_Trans = NodeRef(); }
    Sequence CorChangeTile(bool dontFadeScale);
    Sequence CorScaleTiles(Tiles tiles, float from, float to);
    void ReplaceTiles(Tiles& tiles);

    SequenceHandle m_CorChangeTile;
};

// A room's floor. Its grid starts at its position and runs along the world's x and z.
class RoomFloor final : public RoomSurface {
public:
    Ref<Node> m_PlayerPos;  // where the avatar starts
    Ref<Node> m_RoomRoot;   // the parent of the floor, the walls and the furniture

    void Describe(Settings& s) override;

private:
    bool HasTemplates(int resId) const override;
    Ref<RoomTile> CreateTile(const RoomTile& old, int number) override;
    float SwapHalfTime() const override { return 0.3f; }
    Vec3 TileScale(Vec3 scale, float shrunk) const override;
};

enum class EWallDir { FORWAR, RIGHT, BACK, LEFT };

// A wall. Its grid runs along its own x and z, and its up axis points into the room.
class RoomWall final : public RoomSurface {
public:
    int m_Id = 0;  // within its room, from 1
    EWallDir m_WallDir = EWallDir::FORWAR;
    Ref<Node> m_Out;  // a point just outside it

    // Every tile has an upper and a lower child, by which the wall is cut down.
    void ShowParts(bool upper, bool lower);
    // Neither cut down nor out of the camera's way.
    bool StandsInFull() const;

    void Describe(Settings& s) override;

private:
    bool HasTemplates(int resId) const override;
    Ref<RoomTile> CreateTile(const RoomTile& old, int number) override;
    float SwapHalfTime() const override { return 0.25f; }
    Vec3 TileScale(Vec3 scale, float shrunk) const override;

    void ApplyParts(const Node& tile) const;

    bool m_UpperShown = true;
    bool m_LowerShown = true;
};

// On a room's root: tints its floor and walls.
class RoomFloorWallColor final : public Component {
public:
    bool m_ChangeApply = true;  // every frame
    bool m_Visiable = true;     // the room is part of the house
    Color m_FloorColor, m_WallColor;

    void ApplyMainColor();
    // Finds the renderers again at the end of the frame, and tints them.
    void ResetMeshRendererList() { Start(CorGatherRenderers()); }

    void Describe(Settings& s) override;

private:
    void OnStart() override { ResetMeshRendererList(); }
    void OnUpdate() override;
    Sequence CorGatherRenderers();

    std::vector<Ref<MeshRenderer>> m_MeshRendererListFloor, m_MeshRendererListWall;
};

}  // namespace tamwick
