/*
 * Runs furniture editing in the house: one selected piece, the pieces standing on it if it is a
 * table, and a coloured mark under each of its tiles. pSelect gathers these and runs the first
 * check. Each move or turn then ends in CalOccupyFlag, which leaves its verdict in CANT_LAYOUT for
 * OKMove and MoveSelectUnder to read. An edit ends in OKMove, CancelMove or DeleteSelectFurniture,
 * which clear the selection through pSelect with an empty piece and still need the list of carried
 * pieces. A new piece stays out of pFurnitureList until OKMove, and that absence is how the code
 * knows it as new.
 */
#include "features/house/parts/house_editor.h"

#include "engine/platform/screen.h"
#include "engine/scene/templates.h"
#include "engine/world/collider.h"
#include "engine/world/renderer.h"
#include "features/house/house_mgr.h"
#include "features/house/page/uip_my_house.h"
#include "features/hud/ui_root_mgr.h"
#include "foundation/layer_idx.h"
#include "fx/audio/sound_names.h"
#include "fx/effects/sprite_motion.h"
#include "items/fly/fly_item_root.h"
#include "ui/events/collider_click.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float kTile = HouseMgr::TILE_WIDTH;
constexpr Color kFreeColor{0, 1, 0, 0.4f};
constexpr Color kTakenColor{1, 0, 0, 0.4f};

// Taken and NoGround share the last tip. OKMove asks only when there is a fault, so None needs no
// answer here.
std::string_view HintFor(ELayoutFault fault) {
    if (fault == ELayoutFault::HalfOnTable) return "myhouse.tip1";
    return fault == ELayoutFault::ClashOnTable ? "myhouse.tip2" : "myhouse.tip3";
}

int GroundLayerOf(const FurnitureConfigUnit& kind) {
    return kind.IsOnWall() ? LayerIdx::LAYER_HOUSE_WALL : LayerIdx::LAYER_HOUSE_FLOOR;
}

// Tries the middle of the screen, and then three places at `height`, a fraction of the screen's.
Ref<Collider3DOnClick> PickNearMiddle(int layer, float height) {
    // The order is the preference, and the first hit wins. On a 1920 by 1080 screen with `height`
    // 0.25 the tries are (960, 540), (960, 270), (480, 270) and (1440, 270).
    for (const Vec2& place : {Vec2(0.5f, 0.5f), Vec2(0.5f, height), Vec2(0.25f, height), Vec2(0.75f, height)}) {
        if (const auto hit = HouseMgr::Pick(place * Vec2(Screen::Size()), layer)) return hit;
    }
    return {};
}

}  // namespace

bool HouseEditor::EnterEditorState() {
    HouseMgr& house = House();
    if (house.m_State != EHouseState::SINGLE_ROOM || !house.pCanControlPlayer() || !house.ShowsOwnHouse()) return false;
    house.HideFurnitureNameUI();
    house.m_State = EHouseState::EDITOR;
    return true;
}

// Dropping the selection neither confirms nor takes back a move; that is the work of OKMove and
// CancelMove.
bool HouseEditor::ExitEditorState() {
    if (House().m_State != EHouseState::EDITOR) return false;
    DropSelection();
    House().m_State = EHouseState::SINGLE_ROOM;
    return true;
}

// The selection

void HouseEditor::pSelect(Ref<Furniture> piece) {
    // The old value only tells whether the editor panel is open already. Going from one piece
    // straight to another must not open it again, nor use up m_LongPressTell.
    const bool hadSelection = static_cast<bool>(std::exchange(m_Select, piece));
    const Ref<UIPMyHouse> page = House().pPage();
    page->ForgetPreview();
    // m_FurnituresAttachToSelect is left filled on purpose: CancelMove and DeleteSelectFurniture
    // clear the selection first and deal with the carried pieces after.
    if (!piece) return DestroyMarks();

    SpriteJellyAnimate::Get(piece->pModel())->PlayLiftUp();
    piece->OnEnterEdit(false);
    // The order matters. CalOccupyFlag looks at the marks, and needs the carried pieces to tell
    // them from others on the same tile.
    PickAttachToSelectFurniture();
    LayMarks();
    CalOccupyFlag();
    if (!hadSelection) page->ShowEditorPanel(std::exchange(m_LongPressTell, false));
    page->ShowButtonsForPiece(IsSelectPlaced());
    if (House().pCurrSitFurniture() == piece) House().StandUp(true);
}

// Goes further than pSelect with an empty piece: the carried list and the drag end too, and the
// page is not told.
void HouseEditor::DropSelection() {
    DestroyMarks();
    m_Select = {};
    m_FurnituresAttachToSelect.clear();
    m_SelectDragging = false;
}

bool HouseEditor::IsSelectPlaced() const { return std::ranges::count(House().pFurnitureList(), m_Select) > 0; }

bool HouseEditor::IsSelectFurnitureNewCreate() const { return m_Select && !IsSelectPlaced() && !m_IsNewFromRecycle; }

void HouseEditor::PickAttachToSelectFurniture() {
    m_FurnituresAttachToSelect.clear();
    // A table that is not placed yet has nothing standing on it.
    if (!m_Select->pConfig().IsTable() || !IsSelectPlaced()) return;
    for (const Ref<Furniture>& piece : House().pFurnitureList()) {
        if (piece->pTable() != m_Select) continue;
        piece->OnEnterEdit(true);
        m_FurnituresAttachToSelect.push_back(piece);
    }
}

void HouseEditor::LayMarks() {
    DestroyMarks();
    for (int x = 0; x < m_Select->pConfig().m_SizeX; ++x) {
        for (int y = 0; y < m_Select->pConfig().m_SizeY; ++y) {
            // The marks are children of the piece, so they move and turn with it and are laid only
            // once for each selection. Each sits at a corner of its tile: a piece of 2 by 1 gets
            // them at 0 and at one tile width along x.
            const Ref<Node> mark = Templates::Instantiate("zhandi_scale1", m_Select->pTrans());
            mark->SetLocalScale({kTile, 1, kTile});
            mark->SetLocalPosition(Vec3(x, 0, y) * kTile);
            m_SelectMark.push_back(mark);
        }
    }
}

void HouseEditor::DestroyMarks() {
    for (Ref<Node>& mark : m_SelectMark) DestroyAndForget(mark);
    m_SelectMark.clear();
}

// The placement check

void HouseEditor::CalOccupyFlag() {
    if (!m_Select || m_SelectMark.empty()) return;
    CANT_LAYOUT = ELayoutFault::None;
    for (const Ref<Node>& mark : m_SelectMark) {
        const ELayoutFault fault = FaultUnder(*mark);
        const bool overrules = fault == ELayoutFault::ClashOnTable || fault == ELayoutFault::NoGround;
        // One verdict must stand for all the marks. The first fault found is kept, except that
        // ClashOnTable and NoGround replace whatever came before. Marks that give None, Taken,
        // NoGround, Taken end as NoGround.
        if (overrules || CANT_LAYOUT == ELayoutFault::None) CANT_LAYOUT = fault;
        mark->Child(0)->Get<Renderer>()->SetColor(fault == ELayoutFault::None ? kFreeColor : kTakenColor);
    }
}

ELayoutFault HouseEditor::FaultUnder(const Node& mark) const {
    // This is about the whole piece and not one tile, so every mark gets the same answer.
    if (!m_Select->pIsAllOnTableOrGroundAfterMove()) return ELayoutFault::HalfOnTable;

    // The mark's origin is a corner, where rounding could pick the neighbouring tile. Half a tile
    // along the mark's own axes reaches the middle whichever way the piece is turned.
    const Vec3 middle = mark.Position() + (mark.Forward() + mark.Right()) * (kTile / 2);
    const Vec2i tile = HouseMgr::WorldPosToTile(m_Select->pCurrFloor(), middle, m_Select->pCurrWall());
    const bool carried =
        std::ranges::any_of(m_FurnituresAttachToSelect, [=](auto& piece) { return piece->Covers(tile); });
    bool foreignTop = false;
    const bool conflict = AnyMutexFurnitureOnTile(tile, *m_Select, foreignTop);
    // Two table-top pieces would share the tile, one brought along by the table and one that was
    // there before. This is asked before the plain conflict, so that the player gets the more
    // exact tip.
    if (carried && foreignTop) return ELayoutFault::ClashOnTable;
    if (conflict) return ELayoutFault::Taken;

    const uint32_t ground = LayerMask::Of(GroundLayerOf(m_Select->pConfig()));
    // The ray starts one unit above the mark and is two long, so it finds ground up to one unit
    // below. For a wall piece, up is the mark's own up, and only the wall layer counts.
    return Physics::Raycast({middle + mark.Up(), -mark.Up()}, 2, ground) ? ELayoutFault::None : ELayoutFault::NoGround;
}

// Although const, this can move other pieces: a table-top piece under test is set down again on
// its own tile. Callers that move the selection run ResetOnTableFurniture afterwards, so that such
// pieces settle once the table has gone on.
bool HouseEditor::AnyMutexFurnitureOnTile(Vec2i tile, const Furniture& piece, bool& hasAttachObj) const {
    hasAttachObj = false;
    const FurnitureConfigUnit& kind = piece.pConfig();
    for (const Ref<Furniture>& other : House().pFurnitureList()) {
        if (&*other == &piece || other->pCurrFloor() != piece.pCurrFloor()) continue;
        if (other->pCurrWall() != piece.pCurrWall() || !other->Covers(tile)) continue;
        const FurnitureConfigUnit& otherKind = other->pConfig();
        // Two pieces may share a tile when they differ in IsDitan, or when `piece` can stand on
        // the table that is there.
        if (otherKind.IsDitan() != kind.IsDitan() || (otherKind.IsTable() && kind.CanOnTable())) continue;
        // What passes this line is a table-top piece met by a table. Any other pair on one tile
        // excludes each other.
        if (!otherKind.CanOnTable() || !kind.IsTable()) return true;

        // The table has come under a table-top piece.
        other->MoveTo(other->pTile());
        if (!other->pIsAllOnTableOrGroundAfterMove()) return true;
        // The pieces that the selected table carries come through here as well, and must not count
        // as foreign.
        if (std::ranges::count(m_FurnituresAttachToSelect, other) == 0) hasAttachObj = true;
    }
    return false;
}

Ref<Furniture> HouseEditor::GetTableFurniture(Vec2i tile, const Furniture& piece) const {
    const auto bears = [&](const Ref<Furniture>& table) {
        return table && &*table != &piece && table->pCurrFloor() == piece.pCurrFloor() && table->pConfig().IsTable() &&
               table->Covers(tile);
    };
    const auto& placed = House().pFurnitureList();
    if (const auto found = std::ranges::find_if(placed, bears); found != placed.end()) return *found;
    // A selected table that is not placed yet is missing from the list, but can bear pieces all
    // the same.
    return bears(m_Select) ? m_Select : nullptr;
}

void HouseEditor::ResetOnTableFurniture() {
    for (const Ref<Furniture>& piece : House().pFurnitureList()) {
        if (piece->pConfig().CanOnTable()) piece->MoveTo(piece->pTile());
    }
}

// Moving

void HouseEditor::MoveSelectTo(Vec2i tile) {
    // The step is taken before the table moves, and the carried pieces follow after it. With a
    // table going from (2, 3) to (4, 3), a piece on (3, 3) goes to (5, 3).
    const Vec2i step = tile - m_Select->pTile();
    m_Select->MoveTo(tile);
    for (const Ref<Furniture>& piece : m_FurnituresAttachToSelect) piece->MoveTo(piece->pTile() + step);
    CalOccupyFlag();
}

void HouseEditor::BeginDrag(Vec2 pressPosition) {
    m_SelectDragging = true;
    const Ref<Collider3DOnClick> floor = HouseMgr::Pick(pressPosition, LayerIdx::LAYER_HOUSE_FLOOR);
    // Keeps the piece from jumping so that its origin lies under the finger. If the press misses
    // the floor, the piece is moved without an offset.
    m_EditDragOffset = floor ? m_Select->node().Position() - floor->m_HitPos : Vec3(0);
}

void HouseEditor::MoveSelectUnder(Vec2 screenPos, Vec3 floorOffset) {
    const Ref<Collider3DOnClick> hit = HouseMgr::Pick(screenPos, GroundLayerOf(m_Select->pConfig()));
    if (!hit) return;
    const Ref<RoomWall> wall = hit->m_RoomWall;
    // A collider has either a wall or a floor, as HouseRooms sets them up. A hit in another room
    // is ignored.
    if ((wall ? wall->m_RoomId : hit->m_RoomFloor->m_RoomId) != House().pRoomFloor()->m_RoomId) return;

    const auto moveTo = [this](const Ref<RoomWall>& onWall, Vec2i tile) {
        // The wall comes first, because the tile is counted on that wall's grid.
        m_Select->SwitchWall(onWall);
        MoveSelectTo(tile);
        ResetOnTableFurniture();
    };
    const Vec2i oldTile = m_Select->pTile();
    const Ref<RoomWall> oldWall = m_Select->pCurrWall();
    const Vec3 point = wall ? hit->m_HitPos : hit->m_HitPos + floorOffset;
    moveTo(wall, HouseMgr::WorldPosToTile(m_Select->pCurrFloor(), point, wall));
    // Only a place without ground is taken back. On other faults the piece stays where it was put,
    // with red marks, so that it can be dragged across occupied tiles.
    if (CANT_LAYOUT == ELayoutFault::NoGround) moveTo(oldWall, oldTile);
}

void HouseEditor::TapInEditor(Vec2 screenPos) {
    if (House().pPage()->IsPreviewing()) return;
    const Ref<Furniture> tapped = HouseMgr::PickFurniture(screenPos);
    if (m_Select) {
        // A selection that is not placed yet follows the tap even onto another piece, so a stray
        // tap does not throw it away.
        if (!tapped || tapped == m_Select || !IsSelectPlaced()) return MoveSelectUnder(screenPos, Vec3(0));
        // Changing to another piece confirms the present move, or undoes it when it cannot stand.
        if (!OKMove()) CancelMove();
    }
    if (tapped) pSelect(tapped);
}

bool HouseEditor::RotateSelect() {
    if (!m_Select) return false;
    std::vector<Vec2i> offsets;
    for (const Ref<Furniture>& piece : m_FurnituresAttachToSelect) {
        // Taken in the table's own frame before it turns. Read back through the turned table, the
        // same offsets give the new tiles.
        offsets.push_back(m_Select->GetLocalOffsetTile(piece->pTile()));
    }
    m_Select->Rotate();
    for (size_t i = 0; i < offsets.size(); ++i) {
        m_FurnituresAttachToSelect[i]->Rotate();
        m_FurnituresAttachToSelect[i]->MoveTo(m_Select->GetWorldTileFromLocalOffset(offsets[i]));
    }
    // A turn changes which tiles are covered, so a table-top piece has to look for its table again
    // before the check.
    if (m_Select->pConfig().CanOnTable()) m_Select->MoveTo(m_Select->pTile());
    CalOccupyFlag();
    ResetOnTableFurniture();
    return true;
}

// Ending an edit

bool HouseEditor::OKMove() {
    if (!m_Select) return false;
    if (CANT_LAYOUT != ELayoutFault::None) {
        UISystem::pFloatTips().ShowFixedLine_GT(HintFor(CANT_LAYOUT));
        return false;
    }
    if (!IsSelectPlaced()) {
        House().pFurnitureList().push_back(m_Select);
        // A stored piece leaves storage only here, so cancelling it has nothing to give back.
        if (m_IsNewFromRecycle) House().PopFurnitureRecycle(m_Select->pConfig().m_Id);
    }
    m_Select->SyncData();
    for (const Ref<Furniture>& piece : std::exchange(m_FurnituresAttachToSelect, {})) piece->SyncData();
    pSelect({});
    HouseMgr::SaveSoon();
    return true;
}

bool HouseEditor::CancelMove() {
    if (!m_Select) return false;
    const Ref<Furniture> piece = m_Select;
    // Must be asked before pSelect clears m_Select.
    const bool placed = IsSelectPlaced();
    pSelect({});
    placed ? piece->ResetMoveAndRoate() : piece->DoDestroy();
    // The table is back in its place by now, so the pieces return to it.
    for (const Ref<Furniture>& carried : std::exchange(m_FurnituresAttachToSelect, {})) carried->ResetMoveAndRoate();
    ResetOnTableFurniture();
    return true;
}

bool HouseEditor::DeleteSelectFurniture(bool recycle) {
    if (!m_Select) return false;
    const Ref<Furniture> piece = m_Select;
    if (recycle) {
        // The icon sets off from where the piece stands, so this comes before the piece is
        // destroyed.
        const Sprite* icon = GameConfig::GetSprite(piece->pConfig().m_Icon);
        UIRootMgr::PAGE_BARN_ICON->CreateFurnitureIconUIAndFlyToFurnitureBarn(icon, piece->node().Position(), 1);
        GameConfig::PlayGameSound(GameConfig::GetBuildingRecycleSound());
        House().AddFurnitureRecycle(piece->pConfig().m_Id, 1);
    }
    pSelect({});
    std::erase(House().pFurnitureList(), piece);
    House().DeleteFurnitureUnit(piece->pId());
    piece->DoDestroy();
    for (const Ref<Furniture>& carried : std::exchange(m_FurnituresAttachToSelect, {})) {
        // Only the table is deleted. What stood on it goes back to where it was before the edit,
        // and its record is brought up to date.
        carried->ResetMoveAndRoate();
        carried->SyncData();
    }
    ResetOnTableFurniture();
    HouseMgr::SaveSoon();
    return true;
}

// New pieces

Ref<Collider3DOnClick> HouseEditor::GetC3DOnWallOnScreen() { return PickNearMiddle(LayerIdx::LAYER_HOUSE_WALL, 0.75f); }
Ref<Collider3DOnClick> HouseEditor::GetC3DOnFloorOnScreen() {
    return PickNearMiddle(LayerIdx::LAYER_HOUSE_FLOOR, 0.25f);
}

Ref<Furniture> HouseEditor::CreateNewFurniture(int configId, bool fromRecycle) {
    const auto refuse = [](std::string_view tip) {
        UISystem::pFloatTips().Show_GT(tip);
        return Ref<Furniture>();
    };
    const FurnitureConfigUnit* config = HouseConfigMgr::GetFurnitureConfigUnit(configId);
    if (!config) return refuse("myhouse.tip6");
    // Stays set until the next new piece; OKMove reads it to know whether to take one from
    // storage.
    m_IsNewFromRecycle = fromRecycle;
    const Ref<Collider3DOnClick> place = config->IsOnWall() ? GetC3DOnWallOnScreen() : GetC3DOnFloorOnScreen();
    if (!place) return refuse(config->IsOnWall() ? "myhouse.tip4" : "myhouse.tip5");

    const Ref<RoomFloor> floor = House().pRoomFloor();
    const Vec2i tile = HouseMgr::WorldPosToTile(floor, place->m_HitPos, place->m_RoomWall);
    const Ref<Furniture> piece = Furniture::Create(configId, floor, tile, place->m_RoomWall, 0);
    if (!piece) return refuse("myhouse.tip6");
    pSelect(piece);
    return piece;
}

}  // namespace tamwick
