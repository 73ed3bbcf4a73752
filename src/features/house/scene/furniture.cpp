/*
 * Builds a piece of furniture and keeps its placement as a pivot tile and a count of quarter
 * turns, from which footprint and middle are worked out on demand. MoveTo places the piece and
 * notes its middle, and Rotate turns about that noted point. OnEnterEdit copies the placement so
 * that ResetMoveAndRoate can go back to it, and SyncData writes the current one to the saved
 * record. The rest runs the swing, whose phase the coroutine advances and StopDiaoyiAnimation
 * reads.
 */
#include "features/house/scene/furniture.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/templates.h"
#include "engine/world/collider.h"
#include "features/house/house_mgr.h"
#include "foundation/game_config.h"
#include "foundation/layer_idx.h"
#include "ui/events/collider_click.h"

namespace tamwick {
namespace {

constexpr float kLift = 0.01f;  // off the floor or wall
constexpr Vec3 kQuarterTurn{0, 90, 0};
constexpr float kSwingAngle = 11;
constexpr float kNearlyAtRest = 0.1f;  // radians of phase

// Takes the next id after the seed; once the seed is at the top of int, where adding 1 would
// overflow, it looks for the lowest id without a saved record: with 1, 2 and 4 taken it gives 3.
int FreshId() {
    if (Furniture::ID_SEED < INT32_MAX) return Furniture::ID_SEED + 1;
    // A visited house has used the ids up.
    int id = 1;
    while (House().GetFurnitureUnit(id)) ++id;
    return id;
}

}  // namespace

Ref<Furniture> Furniture::Create(int configId, Ref<RoomFloor> floor, Vec2i tile, Ref<RoomWall> wall, int seedId) {
    const FurnitureConfigUnit* config = HouseConfigMgr::GetFurnitureConfigUnit(configId);
    if (!config || !Templates::Exists(config->m_ModelId)) {
        Log::Warning("furniture {} has no {}", configId, config ? "model" : "row");
        return {};
    }
    const Ref<Node> root = Node::Create(fmt::format("furniture{}", configId), floor->m_RoomRoot);
    const Ref<Furniture> piece = root->Add<Furniture>();
    if (seedId < 1) seedId = FreshId();
    ID_SEED = std::max(ID_SEED, seedId);
    piece->m_Id = seedId;
    piece->m_Config = config;
    piece->m_CurrFloor = floor;
    piece->m_CurrWall = wall;

    const Ref<Node> model = Templates::Instantiate(config->m_ModelId, root);
    model->SetLayer(LayerIdx::LAYER_HOUSE_FURNITURE);
    model->SetLocalPosition(Vec3(0));
    model->Add<Collider3DOnClick>()->m_Furniture = piece;
    piece->m_Model = model;
    if (const auto box = model->Get<BoxCollider>()) piece->m_Height = box->size.y * model->LocalScale().y;

    if (wall) root->SetRotation(wall->node().Rotation());
    piece->MoveTo(tile);
    return piece;
}

// Placing

Vec3 Furniture::CornerOf(Vec2i tile) const { return HouseMgr::TilePosToWorldPos(m_CurrFloor, tile, m_CurrWall, kLift); }

void Furniture::PlaceAt(Vec2i tile) {
    m_Tile = tile;
    node().SetPosition(CornerOf(tile));
}

void Furniture::MoveTo(Vec2i tile) {
    PlaceAt(tile);
    // Rotate leaves this point alone, so several turns in a row share one middle and the rounding
    // to tiles does not add up to a drift.
    m_CenterPosBeforeMove = GetCenterPosCalRotate();
    m_IsAllOnTableOrGroundAfterMove = true;
    if (m_Config->CanOnTable()) SettleOnTable();
}

void Furniture::SettleOnTable() {
    const Vec2i corner = GetTilePosCalRotate(), size = GetSizeCalRotate();
    const Ref<Furniture> underCorner = House().GetTableFurniture(corner, *this);
    m_Table = {};
    float height = 0;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const Ref<Furniture> table = House().GetTableFurniture(corner + Vec2i(x, y), *this);
            if (table != underCorner) m_IsAllOnTableOrGroundAfterMove = false;
            if (!m_Table) m_Table = table;
            if (table && height <= 0) height = table->m_Height;
        }
    }
    if (height > 0) node().SetPosition(node().Position() + Vec3(0, height, 0));
}

int Furniture::Rotate() {
    ++m_RotateCnt;
    node().Rotate(kQuarterTurn);
    // The node turns about its pivot corner, which moves the footprint's middle; the pivot is
    // shifted by the difference to bring it back. The count must already be raised here, as
    // GetCenterPosCalRotate reads it.
    const Vec3 pivot = node().Position() + (m_CenterPosBeforeMove - GetCenterPosCalRotate());
    PlaceAt(HouseMgr::WorldPosToTile(m_CurrFloor, pivot, m_CurrWall));
    return m_RotateCnt;
}

bool Furniture::SwitchWall(Ref<RoomWall> wall) {
    if (wall == m_CurrWall) return false;
    m_CurrWall = wall;
    node().SetRotation(wall->node().Rotation());
    // Setting the wall's rotation wiped the turns, so they are played again from a count of 0,
    // which Rotate raises back to the old number.
    for (int turns = std::exchange(m_RotateCnt, 0); turns > 0; --turns) Rotate();
    return true;
}

void Furniture::OnEnterEdit(bool /*isThisAttachObj*/) {
    m_PrevTile = m_Tile;
    m_PrevRotate = m_RotateCnt;
    m_PrevWall = m_CurrWall;
}

void Furniture::ResetMoveAndRoate() {
    if (m_Config->IsOnWall() && m_PrevWall) SwitchWall(m_PrevWall);
    // Comes after SwitchWall, which keeps the count, and before MoveTo, which works out the middle
    // from it. Counting down is enough because Rotate only adds turns.
    for (; m_RotateCnt > m_PrevRotate; --m_RotateCnt) node().Rotate(-kQuarterTurn);
    MoveTo(m_PrevTile);
}

void Furniture::SyncData() const {
    if (GameConfig::m_IsVisitingOther) return;
    FurnitureUnit* record = House().GetFurnitureUnit(m_Id);
    if (!record) record = &House().pDataList().emplace_back();
    *record = {.m_Id = m_Id,
               .m_ConfigId = m_Config->m_Id,
               .m_TileX = m_Tile.x,
               .m_TileY = m_Tile.y,
               .m_RotateCnt = m_RotateCnt,
               .m_RoomId = m_CurrFloor->m_RoomId,
               .m_WallId = m_CurrWall ? m_CurrWall->m_Id : 0};
}

// The footprint

Vec2i Furniture::GetTilePosCalRotate() const {
    // The far corner turns with the piece and can land below the pivot: a 2 by 1 piece at (4, 4)
    // turned once has it at (5, 2), so the lowest corner is (4, 2).
    return glm::min(m_Tile, GetWorldTileFromLocalOffset({m_Config->m_SizeX, m_Config->m_SizeY}));
}

Vec2i Furniture::GetSizeCalRotate() const {
    const Vec2i size{m_Config->m_SizeX, m_Config->m_SizeY};
    return m_RotateCnt % 2 == 0 ? size : Vec2i(size.y, size.x);
}

Vec3 Furniture::GetCenterPosCalRotate() const {
    const Vec2i corner = GetTilePosCalRotate();
    return (CornerOf(corner) + CornerOf(corner + GetSizeCalRotate())) / 2.0f;
}

bool Furniture::Covers(Vec2i tile) const {
    const Vec2i low = GetTilePosCalRotate(), end = low + GetSizeCalRotate();
    return tile.x >= low.x && tile.x < end.x && tile.y >= low.y && tile.y < end.y;
}

// Undoes GetWorldTileFromLocalOffset: after one turn that one takes offset (2, 1) to (1, -2), and
// this one takes it back to (2, 1).
Vec2i Furniture::GetLocalOffsetTile(Vec2i to) const {
    Vec2i offset = to - m_Tile;
    for (int turn = 0; turn < GetClampRotateCnt(); ++turn) offset = {-offset.y, offset.x};
    return offset;
}

Vec2i Furniture::GetWorldTileFromLocalOffset(Vec2i localOffset) const {
    for (int turn = 0; turn < GetClampRotateCnt(); ++turn) localOffset = {localOffset.y, -localOffset.x};
    return m_Tile + localOffset;
}

// The swing

void Furniture::PlayDiaoyiAnimation() {
    if (!m_Config->IsDiaoyi() || !m_DiaoyiStop || !SwingingPart()) return;
    m_DiaoyiStop = false;
    // A swing that is still running out just carries on once the flag is cleared; a second
    // coroutine would advance the phase twice a frame.
    if (!m_CorDiaoyiAnimation.Running()) m_CorDiaoyiAnimation = Start(CorDiaoyiAnimation(SwingingPart()));
}

void Furniture::StopDiaoyiAnimation() {
    if (std::exchange(m_DiaoyiStop, true)) return;
    // The sine is 0 at each multiple of pi, so this is the phase left until the swing hangs
    // straight: at phase 4 it is about 2.28.
    m_DiaoyiStopDelay = Math::Pi - std::fmod(m_DiaoyiAnimationV, Math::Pi);
    if (m_DiaoyiStopDelay <= kNearlyAtRest) m_CorDiaoyiAnimation.Stop();
}

Sequence Furniture::CorDiaoyiAnimation(Ref<Node> swing) {
    while (true) {
        const float step = Time::Delta() * Math::Pi;
        m_DiaoyiAnimationV += step;
        if (m_DiaoyiStop) m_DiaoyiStopDelay -= step;
        if (m_DiaoyiStop && m_DiaoyiStopDelay <= 0) break;
        swing->SetLocalEuler({0, 0, kSwingAngle * std::sin(m_DiaoyiAnimationV)});
        co_await NextFrame{};
    }
    swing->SetLocalEuler(Vec3(0));
}

}  // namespace tamwick
