/*
 * Runs the mine screen, where tools dragged from three slots are let go over a scrolling grid of
 * cells. A drag picks target cells; letting go spends one tool, marks pending hits in the tile
 * data and starts a timed coroutine per hit. When the last running hit is done, loose items fall,
 * and the grid scrolls if the current layer has grown. Rows count from 0 and positions from 1; row
 * 5 holds m_ShownLayer and row 1 is the topmost in the frame. m_DestroyingTile and
 * m_AllTilesMoving keep hits, aiming and scrolling in order.
 */
#include "features/mine/page/uip_mine.h"

#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_tween.h"
#include "engine/canvas/layout.h"
#include "engine/platform/screen.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "features/hud/ui_root_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/mine/mine_mgr.h"
#include "features/mine/mine_tiles.h"
#include "features/mine/page/mine_tile.h"
#include "features/mine/page/mineral_barn_page.h"
#include "foundation/game_config.h"
#include "fx/audio/audio_system.h"
#include "fx/audio/bg_music.h"
#include "guide_state/guide_mgr.h"
#include "items/fly/fly_item_root.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "ui/page/overlay.h"
#include "ui/tips/clear_spot.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr int kTools[] = {MineTool::Spade, MineTool::Detonator, MineTool::TNT};
// Seconds from letting a tool go to its hit. The detonator adds kDetonatorStep per cell outward:
// the third cell of a side is hit after 0.8 + 2 * 0.1 = 1.0 seconds.
constexpr float kSpadeHitDelay = 0.4f, kDetonatorHitDelay = 0.8f, kDetonatorStep = 0.1f, kTntHitDelay = 1.15f;
constexpr float kChainHitDelay = 0.5f;
constexpr float kScrollSecondsPerLayer = 0.8f;
constexpr float kShake = 1.2f;
constexpr float kPickRise = 30, kPickRest = 10, kPickStep = 0.1f;
constexpr float kIconStartScale = 0.2f, kIconGrow = 0.3f, kIconFly = 1, kIconFade = 0.3f;
constexpr float kPulseScale = 1.2f, kPulseTime = 0.3f;
constexpr float kDigitPitch = 42;
constexpr float kTipRise = 40, kTipGap = 16, kTipLasts = 2;
// How far the tip's plate floats up in its life (its template's tween).
constexpr float kTipFloat = 44;

// The eight around a slot: below, above, right, left, above-left, above-right, below-left, below-right.
constexpr std::array<std::array<int, 2>, 8> kAround{
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

void PlayMusic(std::string_view name) { AudioSystem::instance().pBGMusic().Play(name); }

}  // namespace

void UIPMine::OnCreateChild() {
    m_ImgClose = Clickable("ImgTile/ImgClose");
    m_ImgBarn = Clickable("ImgBarn");
    m_CellsRoot = Child("mask");
    m_MineBg = Child("mask/bg");
    m_AreaMin = Child("mask/min");
    m_AreaMax = Child("mask/max");
    m_ToolAddFromPos = Child("ToolAddFromPos");
    if (m_MineBg && m_MineBg->ChildCount() > 0) MINE_BG_BLOCK_HEIGHT = m_MineBg->Child(0)->Rect().Height();
    for (int k = 0; k < 3; ++k) {
        Slot& slot = m_Slots[k];
        slot.toolId = kTools[k];
        slot.image = Child(fmt::format("ImgTool{}", k + 1));
        slot.pos0 = slot.image->Rect().AnchoredPosition();
        slot.num = Child<Text>(fmt::format("ImgTool{}/ImgNumBg/TxtNum", k + 1));
        slot.numBg = Child(fmt::format("ImgTool{}/ImgNumBg", k + 1));
        slot.add = Child(fmt::format("ImgTool{}/ImgAdd", k + 1));
        EventPointerDownListener::Get(slot.image)->onPointerDown = Handler(&UIPMine::OnPointerDown);
        EventBeginDragListener::Get(slot.image)->onBeginDrag = Handler(&UIPMine::OnBeginDrag);
        EventDragListener::Get(slot.image)->onDrag = Handler(&UIPMine::OnDrag);
        EventPointerUpListener::Get(slot.image)->onPointerUp = Handler(&UIPMine::OnPointerUp);
    }
    for (int n = 0; n < 5; ++n) {
        m_TxtLayerNums[n] = Child<Text>(fmt::format("ImgLine/n{}", n + 1));
        m_DigitBoxes[n] = Child(fmt::format("ImgLine/Digit{}", n + 1));
    }
    for (int n = 0; n < MARKER_COUNT; ++n) m_ImgPosFlag[n] = Child(fmt::format("mask/ImgFlag{}", n + 1));
}

// Cells are built before the fall check, since CheckItemDropMove works on m_Tiles. What is
// connected here is disconnected in OnHide, so the two have to change together.
void UIPMine::OnShow() {
    UIModalPage::OnShow();
    PlayMusic(MusicName::Mine);
    UIPBarnIconAndFlyItemRoot::OreIconTaker = {this, &UIPMine::PlayOreEffect};
    UIPBarnIconAndFlyItemRoot::MineToolIconTaker = {this, &UIPMine::PlayAddToolEffect};
    MineMgr::instance().LayersChanged.Connect(this, &UIPMine::InitLayer);
    RefreshToolNum();
    InitLayer();
    CheckItemDropMove();
    m_GetMineAllLayerDataWhenQuit = false;
    m_DragingToolId = 0;
}

// Coroutines stop first, so that no CorHit wakes for a hit that the loop below settles. That loop
// reaches the tile data through the cells and has to run before DestroyAllCells.
void UIPMine::OnHide() {
    PlayMusic(MusicName::Town);
    StopAllSequences();
    // Hits whose show has not played yet still count.
    for (auto& row : m_Tiles) {
        for (const Ref<UIMineTile>& cell : row) {
            if (!cell) continue;
            MineTileUnit& tile = cell->pTileUnit();
            while (tile.m_DestroyingFlag > 0) {
                MineMgr::DestroyTile(tile, false);
                --tile.m_DestroyingFlag;
            }
        }
    }
    for (const Ref<Node>& icon : m_AddIcon) Tools::Destroy(icon);
    for (const Ref<Node>& icon : m_AddOreIcon) Tools::Destroy(icon);
    m_AddIcon.clear();
    m_AddOreIcon.clear();
    Tween::KillAll(*m_ImgBarn);
    for (const Slot& slot : m_Slots) Tween::KillAll(*slot.image);
    UIPBarnIconAndFlyItemRoot::OreIconTaker = {};
    UIPBarnIconAndFlyItemRoot::MineToolIconTaker = {};
    MineMgr::instance().LayersChanged.Disconnect(this);
    DestroyAllCells();
    GameConfig::StopMineLayerMovingSound();
    if (m_GetMineAllLayerDataWhenQuit) NetCodeMgr::instance().BeginUploadGetMineAllLayerData();
    m_DragingToolId = 0;
    // A stopped CorHit does not reach LowerDestroyingTile, and a stopped scroll does not clear its
    // own flag. Without these resets the next visit could start with a count that no longer gets
    // back to zero, or with aiming blocked.
    m_DestroyingTile = 0;
    m_AllTilesMoving = false;
    UIModalPage::OnHide();
}

void UIPMine::OnClick(PointerEvent&, Ref<Node> go) {
    if (!pVisible()) return;
    if (go == m_ImgClose) {
        ClosePage();
    } else if (go == m_ImgBarn) {
        UISystem::CreateAndGetUIPage<UIPMineralBarn>()->AnimationShow();
    }
}

void UIPMine::RefreshToolNum() {
    for (Slot& slot : m_Slots) {
        const uint32_t held = ItemMgr::instance().GetItemCnt(slot.toolId);
        slot.add->SetActive(held == 0);
        slot.numBg->SetActive(held > 0);
        slot.num->SetText(std::to_string(held));
    }
}

// Grid

int UIPMine::LayerOfRow(int row) const { return m_ShownLayer - 5 + row; }

// Gives the centre of a cell. Row 1, position 1 lies at min.x + w / 2 and max.y - h / 2, because y
// grows upward while rows grow downward. Row 0 is allowed and comes out at max.y + h / 2, just
// above the frame.
Vec2 UIPMine::GetLayerAnchoredPos(int row, int pos) const {
    const Vec2 min = m_AreaMin->Rect().AnchoredPosition(), max = m_AreaMax->Rect().AnchoredPosition();
    const float w = (max.x - min.x) / MAX_POS, h = (max.y - min.y) / VISIBLE_LAYER_COUNT;
    return {min.x + w * (pos - 1) + w / 2, max.y - h * (row - 1) - h / 2};
}

std::optional<std::pair<int, int>> UIPMine::CalLayerPos(Vec2 local) const {
    const Vec2 min = m_AreaMin->Rect().AnchoredPosition(), max = m_AreaMax->Rect().AnchoredPosition();
    if (local.x <= min.x || local.x >= max.x || local.y <= min.y || local.y >= max.y) return std::nullopt;
    const float w = (max.x - min.x) / MAX_POS, h = (max.y - min.y) / VISIBLE_LAYER_COUNT;
    return std::pair(static_cast<int>(std::ceil((max.y - local.y) / h)),
                     static_cast<int>(std::ceil((local.x - min.x) / w)));
}

// Row is a plain index, while pos is one more than its index. Row 0 is accepted although it lies
// above the frame. An empty slot and a place off the grid both give a null Ref, so a caller that
// must tell them apart checks the range itself.
Ref<UIMineTile> UIPMine::TileAt(int row, int pos) const {
    if (row < 0 || row >= MAX_LAYER || pos < 1 || pos > MAX_POS) return {};
    return m_Tiles[row][pos - 1];
}

Ref<Node> UIPMine::pToolSlot(int toolId) const {
    return toolId == MineTool::Spade       ? m_Slots[0].image
           : toolId == MineTool::Detonator ? m_Slots[1].image
                                           : m_Slots[2].image;
}

void UIPMine::DestroyAllCells() {
    for (auto& row : m_Tiles) {
        for (Ref<UIMineTile>& cell : row) {
            if (cell) Tools::Destroy(cell->NodeRef());
            cell = {};
        }
    }
}

// Rebuilds the grid from nothing, so cells held from before are dead afterwards. m_InitMaxLayer
// starts again from 0, because a scroll builds on from the deepest layer recorded there.
void UIPMine::InitLayer() {
    INIT_ING = true;
    DestroyAllCells();
    m_InitMaxLayer = 0;
    MineMgr& mine = MineMgr::instance();
    const int current = mine.pCurrLayer();
    m_ShownLayer = current;
    // Goes upward from row 5 to row 0 and ends at the first layer without data. With the current
    // layer at 3 and data starting at layer 1, layers 3, 2 and 1 fill rows 5, 4 and 3; rows 2 to 0
    // stay empty, which CalTilesDigable treats as open.
    for (int n = 0; n >= -5; --n) {
        if (!mine.GetLayerData(current + n)) break;
        InitTiles(n + 5, current + n);
    }
    // Rows 6 to 8 take the next three layers; row 9 and below stay empty until CorMoveAllTiles
    // fills them.
    for (int row = 6; row <= 8; ++row) {
        if (!mine.GetLayerData(current + row - 5)) break;
        InitTiles(row, current + row - 5);
    }
    // Later siblings draw over earlier ones, so the new cells would hide the markers without this.
    PutMarkersOnTop();
    HideMarkers();
    CalTilesDigable();
    SetTxtLayerNum(current);
    INIT_ING = false;
}

void UIPMine::InitTiles(int row, int layer) {
    MineLayerUnit* data = MineMgr::instance().GetLayerData(layer);
    if (!data) return;
    for (int pos = 1; pos <= MAX_POS; ++pos) {
        MineTileUnit& tile = data->m_TileList[pos - 1];
        const Ref<Node> node = Templates::Instantiate(MineMgr::GetTileTemplate(tile.m_TileId), m_CellsRoot);
        node->SetName(fmt::format("{}-{}", row, pos));
        node->SetLocalScale(m_TileScale);
        node->Rect().SetAnchoredPosition(GetLayerAnchoredPos(row, pos));
        const Ref<UIMineTile> cell = Attach<UIMineTile>(node);
        cell->InitWithData(Ref<UIPMine>(this), row, pos, *data, tile);
        m_Tiles[row][pos - 1] = cell;
        cell->SetEdge(0, 0, 0, 0);
    }
    // The maximum is needed because InitLayer goes upward first: building layers 3, 2 and 1 has to
    // leave 3.
    m_InitMaxLayer = std::max(m_InitMaxLayer, layer);
}

void UIPMine::PutMarkersOnTop() {
    for (const Ref<Node>& marker : m_ImgPosFlag) marker->SetAsLastSibling();
}

void UIPMine::HideMarkers() {
    for (const Ref<Node>& marker : m_ImgPosFlag) marker->SetActive(false);
}

void UIPMine::ShowMarker(int idx, int row, int pos) {
    const Ref<Node>& marker = m_ImgPosFlag[idx];
    marker->Rect().SetAnchoredPosition(GetLayerAnchoredPos(row, pos));
    marker->SetActive(true);
}

// Fills the digits from the ones upward: 120 puts 0, 2 and 1 into the first three texts and clears
// the rest. Zero or less leaves the texts blank with one box standing. A number with more digits
// than there are texts loses its highest ones.
void UIPMine::SetTxtLayerNum(int n) {
    int shown = 0;
    for (const Ref<Text>& digit : m_TxtLayerNums) {
        if (n < 1) {
            digit->SetText("");
            continue;
        }
        digit->SetText(std::to_string(n % 10));
        n = (n - n % 10) / 10;
        ++shown;
    }
    // Only the digits that the number has stand in boxes, side by side in the middle under the word "Depth".
    const int boxes = std::max(shown, 1);
    for (int k = 0; k < static_cast<int>(m_TxtLayerNums.size()); ++k) {
        // The ones stand rightmost. Three boxes give 42, 0 and -42 for k = 0, 1 and 2; two give 21
        // and -21.
        const float x = kDigitPitch * (static_cast<float>(boxes - 1) / 2 - static_cast<float>(k));
        for (const Ref<Node>& part : {m_TxtLayerNums[k]->NodeRef(), m_DigitBoxes[k]}) {
            if (part) part->Rect().SetAnchoredPosition({x, part->Rect().AnchoredPosition().y});
        }
        if (m_DigitBoxes[k]) m_DigitBoxes[k]->SetActive(k < boxes);
    }
}

// Works out reach first and then the edges that depend on it, for the whole grid. It has to run
// again after any change to the cells: a hit, a new row or a shift.
void UIPMine::CalTilesDigable() {
    // A flood fill from above the grid through every slot that is empty or open.
    std::array<std::array<bool, MAX_POS>, MAX_LAYER> filled{};
    const auto passable = [this](int r, int c) {
        const Ref<UIMineTile>& cell = m_Tiles[r][c];
        return !cell || !cell->IsBlockTile();
    };
    std::vector<std::pair<int, int>> stack;
    for (int c = 0; c < MAX_POS; ++c) {
        // The fill starts nowhere but in row 0, so a dug-out pocket with rock all round it stays
        // unfilled and does not make its walls reachable.
        if (passable(0, c)) {
            filled[0][c] = true;
            stack.emplace_back(0, c);
        }
    }
    while (!stack.empty()) {
        const auto [r, c] = stack.back();
        stack.pop_back();
        for (const auto [dr, dc] : {std::pair(1, 0), std::pair(-1, 0), std::pair(0, 1), std::pair(0, -1)}) {
            const int rr = r + dr, cc = c + dc;
            if (rr < 0 || rr >= MAX_LAYER || cc < 0 || cc >= MAX_POS || filled[rr][cc] || !passable(rr, cc)) continue;
            filled[rr][cc] = true;
            stack.emplace_back(rr, cc);
        }
    }
    // A cell can be reached beside a filled slot; the row above the grid counts as filled.
    const auto isFilled = [&](int r, int c) {
        if (c < 0 || c >= MAX_POS || r >= MAX_LAYER) return false;
        return r < 0 || filled[r][c];
    };
    for (int r = 0; r < MAX_LAYER; ++r) {
        for (int c = 0; c < MAX_POS; ++c) {
            if (const Ref<UIMineTile>& cell = m_Tiles[r][c]) {
                // Looks at the neighbours, not at the cell itself, so a solid cell beside an open
                // way is within reach while the rock behind it is not.
                cell->SetDigable(isFilled(r - 1, c) || isFilled(r + 1, c) || isFilled(r, c - 1) || isFilled(r, c + 1));
            }
        }
    }
    // Gives -1 from a reached cell towards an unreached one, 1 towards an empty or open one, and 0
    // otherwise or off the grid. The -1 test comes first, so a sealed pocket beside a reached cell
    // gives -1 and not 1. Because it reads pDigable of the neighbours, reach has to be settled for
    // the whole grid beforehand.
    const auto edge = [this](const UIMineTile& cell, int r, int c) {
        if (r < 0 || r >= MAX_LAYER || c < 0 || c >= MAX_POS) return 0;
        const Ref<UIMineTile>& other = m_Tiles[r][c];
        if (cell.pDigable() && other && !other->pDigable()) return -1;
        return !other || !other->IsBlockTile() ? 1 : 0;
    };
    for (int r = 0; r < MAX_LAYER; ++r) {
        for (int c = 0; c < MAX_POS; ++c) {
            const Ref<UIMineTile>& cell = m_Tiles[r][c];
            if (!cell || cell->GetDestroyHP() == 0) continue;
            cell->SetEdge(edge(*cell, r, c - 1), edge(*cell, r, c + 1), edge(*cell, r - 1, c), edge(*cell, r + 1, c));
        }
    }
}

// Tools

UIPMine::Slot* UIPMine::SlotOf(const Ref<Node>& image) {
    for (Slot& slot : m_Slots) {
        if (slot.image == image) return &slot;
    }
    return nullptr;
}

// Pressing takes nothing from the stock; UseTool spends the tool after it is let go. A press with
// none held clears the drag state before the store opens, so the OnPointerUp that follows finds no
// icon and returns early.
void UIPMine::OnPointerDown(PointerEvent&, Ref<Node> go) {
    Slot* slot = SlotOf(go);
    if (!slot || !pVisible()) return;
    m_DragingToolId = slot->toolId;
    if (ItemMgr::instance().GetItemCnt(slot->toolId) >= 1) {
        m_DragLayer = m_DragPos = -1;
        m_DragMoved = false;
        m_DragingIcon = slot->image;
        m_DragingSlot = slot;
        m_SequencePick.Stop();
        m_SequencePick = Start(CorPickUp(slot->image));
        ClearTargets();
        return;
    }
    // With none of the tool the store opens, and nothing of an earlier drag is left to replay.
    m_DragingToolId = 0;
    m_DragingIcon = {};
    m_DragingSlot = nullptr;
    m_DragLayer = m_DragPos = -1;
    ClearTargets();
    HideMarkers();
    MineMgr::instance().ShowStoreListPage(slot->toolId);
}

// Lifts the icon 30 units and lets it settle 10 above rest. Both moves are measured from pos0, so
// repeated taps do not make it creep upward.
Sequence UIPMine::CorPickUp(Ref<Node> image) {
    const Slot* slot = SlotOf(image);
    if (!slot) co_return;
    const Vec2 rest = slot->pos0;
    Tween::AnchoredMove(image, rest + Vec2(0, kPickRise), kPickStep);
    co_await Seconds{kPickStep};
    Tween::AnchoredMove(image, rest + Vec2(0, kPickRest), kPickStep);
}

void UIPMine::OnBeginDrag(PointerEvent&, Ref<Node>) {
    // If the pick-up went on, its second move could start during the drag and pull the icon back
    // to the slot.
    m_SequencePick.Stop();
    m_DragMoved = true;
}

void UIPMine::OnDrag(PointerEvent& event, Ref<Node>) {
    if (!m_DragingIcon || m_DragingToolId == 0) return;
    m_DragMoved = true;
    Tween::KillAll(*m_DragingIcon);
    m_DragingIcon->Rect().SetAnchoredPosition(Canvases::ScreenToLocal(NodeRef(), event.position) + m_DragingIconOffset);
    // The icon goes on following the hand during a scroll, but sliding cells are not aimed at;
    // OnPointerUp aims afresh if the grid is at rest by then.
    if (m_AllTilesMoving) return;
    const auto at = CalLayerPos(Canvases::ScreenToLocal(m_CellsRoot, event.position));
    const int row = at ? at->first : -1, pos = at ? at->second : -1;
    if (row == m_DragLayer && pos == m_DragPos) return;
    m_DragLayer = row;
    m_DragPos = pos;
    Retarget();
}

void UIPMine::ClearTargets() {
    m_TryDestroyTileList.clear();
    m_TryDestroyLeftTileList.clear();
    m_TryDestroyRightTileList.clear();
    m_TryDestroyLeftFlashList.clear();
    m_TryDestroyRightFlashList.clear();
}

void UIPMine::Retarget() {
    ClearTargets();
    HideMarkers();
    if (m_DragLayer < 1 || m_DragPos < 1) return;
    switch (m_DragingToolId) {
        case MineTool::Spade: return TargetSpade();
        case MineTool::TNT: return TargetTnt();
        case MineTool::Detonator: return TargetDetonator();
        default: return;
    }
}

void UIPMine::TargetSpade() {
    const Ref<UIMineTile> cell = TileAt(m_DragLayer, m_DragPos);
    // Zero hit points mean dug out, and a negative number means the cell cannot be dug. A cell
    // with hits pending is refused too, or a second spade could be spent on rock that is about to
    // break.
    if (!cell || cell->GetDestroyHP() <= 0 || !cell->pDigable() || cell->pTileUnit().m_DestroyingFlag != 0) return;
    ShowMarker(0, m_DragLayer, m_DragPos);
    m_TryDestroyTileList.push_back(cell);
}

// A blast is set off from an empty slot, or from a reached, dug and empty cell.
bool UIPMine::CentreIsUsable() const {
    const Ref<UIMineTile> centre = TileAt(m_DragLayer, m_DragPos);
    return !centre || (centre->pDigable() && centre->GetDestroyHP() == 0 && centre->pTileUnit().m_ItemId <= 0);
}

// The index i picks both the marker and the offset, and the centre itself is not a target. Reach
// is not asked of the neighbours: a blast hits rock that a spade could not get at.
void UIPMine::TargetTnt() {
    if (!CentreIsUsable()) return;
    for (int i = 0; i < MARKER_COUNT; ++i) {
        const int row = m_DragLayer + kAround[i][0], pos = m_DragPos + kAround[i][1];
        // Every marker shows, so the blast has its full shape; the frame hides what lies past the grid's sides.
        ShowMarker(i, row, pos);
        // TileAt would accept row 0, so the test for row 1 keeps rock above the frame out of the
        // list.
        const Ref<UIMineTile> cell = row >= 1 && pos >= 1 && pos <= MAX_POS ? TileAt(row, pos) : Ref<UIMineTile>();
        if (cell && cell->GetDestroyHP() > 0 && cell->pTileUnit().m_DestroyingFlag == 0) {
            m_TryDestroyTileList.push_back(cell);
        }
    }
    if (m_TryDestroyTileList.empty()) HideMarkers();
}

// One marker counter runs through both sweeps, left first: if the left side uses two, the right
// side has MARKER_COUNT - 2 to go.
void UIPMine::TargetDetonator() {
    if (!CentreIsUsable()) return;
    int marker = 0;
    SweepSide(-1, m_TryDestroyLeftTileList, m_TryDestroyLeftFlashList, marker);
    SweepSide(+1, m_TryDestroyRightTileList, m_TryDestroyRightFlashList, marker);
    if (m_TryDestroyTileList.empty()) {
        HideMarkers();
        ClearTargets();
    }
}

// Walks outward until the grid's side, the end of the markers or rock stops it. Rock with one hit
// left is marked and passed, rock with two or more is marked and ends the sweep, and rock that
// cannot be dug ends it without a marker.
void UIPMine::SweepSide(int step, std::vector<Ref<UIMineTile>>& tiles, std::vector<Ref<UIMineTile>>& flashes,
                        int& marker) {
    for (int pos = m_DragPos + step; marker < MARKER_COUNT; pos += step) {
        if (pos < 1 || pos > MAX_POS) return;
        const Ref<UIMineTile> cell = TileAt(m_DragLayer, pos);
        if (cell && cell->IsBlockTile() && cell->pTileUnit().m_DestroyingFlag == 0) {
            if (cell->GetDestroyHP() < 0) return;
            ShowMarker(marker++, m_DragLayer, pos);
            m_TryDestroyTileList.push_back(cell);
            tiles.push_back(cell);
            flashes.push_back(cell);
            if (cell->GetDestroyHP() >= 2) return;
            continue;
        }
        // An open cell, an empty slot or rock with hits pending takes a null entry, so that the
        // index keeps matching the distance. One-hit rock a, a gap and two-hit rock b give {a,
        // null, b}, and UseTool hits b after 1.0 seconds rather than 0.9.
        ShowMarker(marker++, m_DragLayer, pos);
        tiles.push_back({});
        flashes.push_back(cell);
    }
}

void UIPMine::OnPointerUp(PointerEvent& event, Ref<Node> go) {
    Slot* slot = SlotOf(go);
    if (!slot || !m_DragingIcon || m_DragingToolId == 0 || m_DragingSlot != slot) {
        m_DragingToolId = 0;
        return;
    }
    m_SequencePick.Stop();
    Tween::KillAll(*slot->image);
    // Read before the icon snaps back, because the tips are placed where the tool was let go.
    const Vec2 iconPos = slot->image->Rect().AnchoredPosition();
    slot->image->Rect().SetAnchoredPosition(slot->pos0);
    // A hand that came to rest while the shaft moved has had the cells move under it, and a mouse at rest reports
    // nothing more: the tool is let go over whatever lies under it now.
    if (m_DragMoved && !m_AllTilesMoving) {
        const auto at = CalLayerPos(Canvases::ScreenToLocal(m_CellsRoot, event.position));
        m_DragLayer = at ? at->first : -1;
        m_DragPos = at ? at->second : -1;
        Retarget();
    }
    // Over a cell the tool is used, or refused if no target was found. Dragged and let go off the
    // frame, it returns to its slot without a word. With pWasBeginGuide set, none of these
    // branches runs.
    if (m_DragLayer > 0 && m_DragPos > 0 && !m_AllTilesMoving && !GuideMgr::pWasBeginGuide) {
        m_TryDestroyTileList.empty() ? RefuseTool(iconPos) : UseTool(iconPos);
    } else if (m_AllTilesMoving && !GuideMgr::pWasBeginGuide &&
               CalLayerPos(Canvases::ScreenToLocal(m_CellsRoot, event.position))) {
        // Let go over the shaft while it moves: nothing is aimed at until it stands still, and the player is told so.
        ShowTip(iconPos, "UIPMine.Moving");
    } else if (!m_DragMoved && !GuideMgr::pWasBeginGuide) {
        // Only tapped: a tool is used by dragging it, which a tap on a cell after it would not do. The hint stands
        // beside the slot, over the shaft, and leaves the tools in sight.
        ShowTip(iconPos, fmt::format("UIPMine.Drag{}", slot->toolId), TipSide::LeftOf);
    }
    m_DragingIcon = {};
    m_DragingSlot = nullptr;
    HideMarkers();
    ClearTargets();
    m_DragLayer = m_DragPos = -1;
    m_DragingToolId = 0;
}

void UIPMine::RefuseTool(Vec2 iconPos) {
    const Ref<UIMineTile> cell = TileAt(m_DragLayer, m_DragPos);
    const bool blast = m_DragingToolId != MineTool::Spade;
    // The default text depends on the tool, and the first match below replaces it. Being out of
    // reach is asked first, so a spade on unreached granite gets T90 and not T87.
    std::string_view key = blast ? "Common.T85" : "Common.T88";
    if (cell && !cell->pDigable()) {
        key = "Common.T90";
    } else if (blast && cell && (cell->IsBlockTile() || cell->pTileUnit().m_ItemId > 0)) {
        key = "Common.T86";
    } else if (!blast && cell && cell->pTileId() == MineTileId::Granite) {
        key = "Common.T87";
    }
    ShowTip(iconPos, key, TipSide::Above, cell);
    GameConfig::PlayGameSound(GameConfig::GetDiggingCantUseSound());
}

// A refusal or a hint floats up where the tool is, on a plate that reads over the rock; a new one takes its place.
// Where that would hide a cell that a tool or a finger can still work, or the cell it speaks of, it floats up from the
// nearest place over the rock out of reach instead.
void UIPMine::ShowTip(Vec2 iconPos, std::string_view key, TipSide side, Ref<UIMineTile> about) {
    if (m_Tip) m_Tip->Destroy();
    m_Tip = Templates::Instantiate("UIRes/UICell/UIMineTip", NodeRef());
    const Ref<Node> plate = m_Tip->Child("Plate");
    plate->Child("Text")->Get<Text>()->SetText(GameConfig::GetString(key));
    Layout::Rebuild(plate);
    // The plate shrinks to its text but keeps its own width as a ceiling: on a plate 400 wide, a
    // text of 250 gives 251 and a text of 500 gives 400.
    const float width = std::min(plate->Rect().Width(), Layout::Measure(plate, AxisX).preferred + 1);
    plate->Rect().SetWidth(width);
    const float slotHalf = m_Slots[0].image->Rect().Width() / 2;
    const Vec2 at =
        side == TipSide::Above ? iconPos + Vec2(0, kTipRise) : iconPos - Vec2(slotHalf + kTipGap + width / 2, 0);
    m_Tip->Rect().SetAnchoredPosition(at);
    if (about) Overlay::About(m_Tip, about->NodeRef());
    Canvases::Layout();
    std::vector<Rect> taken = ClearSpot::Taken();
    if (about) taken.push_back(Canvases::ScreenRect(about->NodeRef()));
    // A dug-out cell within reach shows nothing of its own, yet a blast may be set on it.
    const Rect shaft = Canvases::ScreenRect(m_CellsRoot);
    for (const auto& row : m_Tiles) {
        for (const Ref<UIMineTile>& cell : row) {
            if (!cell || !cell->pDigable() || !cell->node().ActiveInHierarchy()) continue;
            const Rect box = Canvases::ScreenRect(cell->NodeRef());
            if (box.Overlaps(shaft)) taken.push_back(box);
        }
    }
    // The plate and the way it floats up, in window pixels.
    const Vec2 origin = Canvases::LocalToScreen(NodeRef(), at);
    const Vec2 pixels = Canvases::LocalToScreen(NodeRef(), at + Vec2(1)) - origin;
    const Vec2 size = Vec2(width, plate->Rect().Height() + kTipFloat) * pixels;
    // The box searched for is the plate plus its float, so its centre lies half the float, 22
    // units, above the plate's.
    const Vec2 lift(0, kTipFloat * pixels.y / 2);
    const Rect screen = Rect::FromCorners(Vec2(0), Vec2(Screen::Size()));
    const Vec2 found = ClearSpot::Nearest(origin + lift, size, screen, taken, 6 * pixels.x);
    // Takes the lift off again and turns pixels back into units: at 2 pixels per unit, a spot
    // found 60 pixels further right moves the tip 30 units. A result equal to the wanted place
    // leaves the tip where it was.
    m_Tip->Rect().SetAnchoredPosition(at + (found - lift - origin) / pixels);
    m_Tip->DestroyAfter(kTipLasts);
}

void UIPMine::UseTool(Vec2) {
    const int tool = m_DragingToolId;
    // The stock is charged before anything is shown or flagged; if that fails, the cells stay
    // untouched.
    if (!ItemMgr::instance().RemoveGoods(tool, 1)) return;
    RefreshToolNum();
    UIRootMgr::RefreshMineToolNumUI();
    PlayToolEffect(tool, m_DragLayer, m_DragPos);
    switch (tool) {
        case MineTool::Spade:
            for (const Ref<UIMineTile>& cell : m_TryDestroyTileList) ScheduleHit(tool, cell, kSpadeHitDelay);
            break;
        case MineTool::Detonator:
            // k counts cells outward from the centre, so both sides go off in step. A null entry
            // gets no hit, but its flash still plays if a cell stands in that place.
            for (const auto* side : {&m_TryDestroyLeftTileList, &m_TryDestroyRightTileList}) {
                const auto& flashes =
                    side == &m_TryDestroyLeftTileList ? m_TryDestroyLeftFlashList : m_TryDestroyRightFlashList;
                for (size_t k = 0; k < side->size(); ++k) {
                    const float delay = kDetonatorHitDelay + kDetonatorStep * static_cast<float>(k);
                    if ((*side)[k]) ScheduleHit(tool, (*side)[k], delay);
                    if (k < flashes.size() && flashes[k]) {
                        PlayEffect("UIRes/UICell/detonator_flash", flashes[k]->pUIPos(), 1, 2, delay);
                    }
                }
            }
            break;
        default:
            for (const Ref<UIMineTile>& cell : m_TryDestroyTileList) ScheduleHit(tool, cell, kTntHitDelay);
            break;
    }
    // The tile data learns of the hits now, though they are shown later. Aiming skips cells with a
    // pending flag from here on, and OnHide can settle what is still waiting.
    for (const Ref<UIMineTile>& cell : m_TryDestroyTileList) FlagDestroyTileWith(tool, *cell);
    m_GetMineAllLayerDataWhenQuit = true;
}

// Hits

void UIPMine::ForEachNeighbour(int row, int pos, const std::function<void(UIMineTile&)>& visit) const {
    // TileAt leaves out empty slots and places off the grid. Unlike TargetTnt this takes in row 0,
    // so a chain can reach the layer above the frame.
    for (const auto [dr, dc] : kAround) {
        if (const Ref<UIMineTile> cell = TileAt(row + dr, pos + dc)) visit(*cell);
    }
}

// Marks on the data what CorHit plays later, so the hits per tool have to agree in both: one for
// spade and detonator, up to two for TNT.
void UIPMine::FlagDestroyTileWith(int toolId, UIMineTile& cell) {
    MineTileUnit& tile = cell.pTileUnit();
    // Keeps two adjoining boxes from calling one another without end: A flags B, B flags A again,
    // and A, which now has a hit pending, goes no further. This relies on DestroyTile raising
    // m_DestroyingFlag.
    const int pendingBefore = tile.m_DestroyingFlag;
    const int id = tile.m_TileId;
    if (MineMgr::DestroyTile(tile, true) > 0 && toolId == MineTool::TNT) MineMgr::DestroyTile(tile, true);
    // A box that goes off gives the TNT's hits to all around it, and a box among them goes off in turn.
    if (id == MineTileId::TntBox && pendingBefore == 0) {
        ForEachNeighbour(cell.m_Layer, cell.m_Pos,
                         [this](UIMineTile& other) { FlagDestroyTileWith(MineTool::TNT, other); });
    }
}

// Counted before the coroutine starts; CorHit gives the count back at its end even if its cell has
// gone.
void UIPMine::ScheduleHit(int toolId, Ref<UIMineTile> cell, float delay) {
    ++m_DestroyingTile;
    Start(CorHit(toolId, std::move(cell), delay));
}

// Acts once, after the last of any overlapping hits. Falls come first, so items have their new
// cells before a scroll can begin.
void UIPMine::LowerDestroyingTile() {
    m_DestroyingTile = std::max(0, m_DestroyingTile - 1);
    if (m_DestroyingTile > 0) return;
    CheckItemDropMove();
    CheckAndMoveAllTiles();
}

Sequence UIPMine::CorHit(int toolId, Ref<UIMineTile> cell, float delay) {
    co_await Seconds{delay};
    if (cell) {
        // The kind is kept from before the hit, since the test for a box further down asks what
        // the cell was.
        const int oldId = cell->pTileId();
        cell->DestroyTile(toolId);
        if (toolId == MineTool::TNT && cell->GetDestroyHP() > 0) cell->DestroyTile(toolId);
        MineTileUnit& tile = cell->pTileUnit();
        // Blasts that overlap may have counted a hit fewer than they play.
        tile.m_DestroyingFlag = std::max(0, tile.m_DestroyingFlag - 1);
        // A TNT hit stands for up to two flagged ones: 2 goes to 1 and then 0, while 1 goes to 0
        // and stays there.
        if (toolId == MineTool::TNT && tile.m_DestroyingFlag > 0) --tile.m_DestroyingFlag;
        CalTilesDigable();
        if (oldId == MineTileId::TntBox) {
            PlayTntBoxExplode(*cell);
            // The chain hits are counted before this hit gives up its own place: with one hit
            // running and three neighbours the count goes 1, 4, 3. Were it to touch zero in
            // between, falls and a scroll would start in the middle of the chain.
            ForEachNeighbour(cell->m_Layer, cell->m_Pos, [this](UIMineTile& other) {
                ScheduleHit(MineTool::TNT, Ref<UIMineTile>(&other), kChainHitDelay);
            });
        }
    }
    LowerDestroyingTile();
}

// Falls

void UIPMine::CheckItemDropMove() {
    const int lastRow = std::min(9, MAX_LAYER - 1);
    // Goes from the bottom up, so a lower item has moved on before the one above it looks for
    // room.
    for (int r = lastRow; r >= 0; --r) {
        for (int pos = 1; pos <= MAX_POS; ++pos) {
            const Ref<UIMineTile> cell = TileAt(r, pos);
            if (!cell || cell->m_DropMoving) continue;
            const MineTileUnit& tile = cell->pTileUnit();
            const bool loose =
                (tile.m_TileId == MineTileId::Blank && tile.m_ItemId > 0) || MineMgr::IsItemCell(tile.m_TileId);
            if (!loose) continue;
            Ref<UIMineTile> landing;
            // Finds the lowest blank cell in an unbroken run below. An item in row 2 with rows 3
            // and 4 blank and rock in row 5 lands in row 4. An empty slot, another item or a cell
            // still awaiting one ends the run.
            for (int rr = r + 1; rr < MAX_LAYER; ++rr) {
                const Ref<UIMineTile> next = TileAt(rr, pos);
                if (!next || next->m_DropMoving || next->pTileId() != MineTileId::Blank ||
                    next->pTileUnit().m_ItemId > 0) {
                    break;
                }
                landing = next;
            }
            if (!landing) continue;

            // The data moves at once and the picture catches up, so whatever reads the landing
            // cell during the animation already finds the item there.
            MineTileUnit& to = landing->pTileUnit();
            to.m_TileId = tile.m_TileId;
            to.m_ItemId = tile.m_ItemId;
            to.m_ItemNum = tile.m_ItemNum;
            landing->m_ShowItemAnima = false;
            const bool itemCell = MineMgr::IsItemCell(tile.m_TileId);
            const Ref<Node> source = itemCell ? cell->pImage()->NodeRef() : cell->pImgItem()->NodeRef();
            const Ref<Node> picture = source->Clone(m_CellsRoot);
            picture->SetName("temp");
            picture->SetPosition(source->Position());
            picture->SetActive(true);
            picture->SetAsLastSibling();
            landing->pImage()->SetColor(Color::White());
            // The landing cell keeps its own picture hidden until CorFall calls ShowLanded, or the
            // item would be seen twice.
            landing->pImage()->SetEnabled(false);
            landing->pImgItem()->node().SetActive(false);
            // Layers are sent rather than rows, as a row holds another layer after a scroll.
            NetCodeMgr::instance().BeginUploadMineItemRePos(LayerOfRow(cell->m_Layer), pos,
                                                            LayerOfRow(landing->m_Layer));
            // Shuts the cell to other falling items and keeps CheckItemDropMove from moving this
            // one on before it has landed.
            landing->m_DropMoving = true;
            Start(CorFall(picture, cell, landing));
            // Comes last because tile and source both belong to the cell being emptied.
            cell->ShowEmptied();
        }
    }
}

Sequence UIPMine::CorFall(Ref<Node> picture, Ref<UIMineTile> from, Ref<UIMineTile> to) {
    const Vec3 start = picture->Position();
    const int rows = to->m_Layer - from->m_Layer;
    // Time grows with the square root of the height and the path with the square of time, as in
    // free fall: one row takes about 0.32 seconds, four rows about 0.63.
    const float duration = std::sqrt(static_cast<float>(rows) * 0.1f);
    for (float t = 0; t < duration; t += Time::Delta()) {
        const float f = (t / duration) * (t / duration);
        // The goal is read anew each frame, so the picture still meets its cell if the grid
        // scrolls during the fall.
        if (picture && to) picture->SetPosition(start + (to->pImage()->node().Position() - start) * f);
        co_await NextFrame{};
    }
    if (picture) picture->Destroy();
    if (!to) co_return;
    to->m_DropMoving = false;
    to->ShowLanded();
    GameConfig::PlayGameSound(GameConfig::GetDiggingItemFallSound());
}

// Scrolling

void UIPMine::CheckAndMoveAllTiles() {
    if (m_AllTilesMoving) {
        Start(CorCheckAndMove());
        return;
    }
    MineMgr& mine = MineMgr::instance();
    const int before = mine.pCurrLayer();
    mine.CalCurrLayer(false);
    const int grew = mine.pCurrLayer() - before;
    if (grew > 0) Start(CorMoveAllTiles(grew));
}

Sequence UIPMine::CorCheckAndMove() {
    co_await Until{[this] { return !m_AllTilesMoving; }};
    // Goes back through the check rather than straight to a scroll, because several of these may
    // be waiting and another may have started one already.
    CheckAndMoveAllTiles();
}

// Scrolls by k layers: builds the rows that come into sight, slides the grid, then drops the top k
// rows and renumbers the rest. Between the end of the slide and the clearing of m_AllTilesMoving
// there is no co_await, so no other coroutine sees the grid half renumbered.
Sequence UIPMine::CorMoveAllTiles(int k) {
    m_AllTilesMoving = true;
    GameConfig::PlayMineLayerMovingSound();
    MineMgr& mine = MineMgr::instance();
    const int to = mine.pCurrLayer(), from = to - k;
    const Vec2 min = m_AreaMin->Rect().AnchoredPosition(), max = m_AreaMax->Rect().AnchoredPosition();
    const float distance = static_cast<float>(k) * (max.y - min.y) / VISIBLE_LAYER_COUNT;
    const float duration = kScrollSecondsPerLayer * static_cast<float>(k);

    // The layers coming into sight, below what the grid holds.
    int built = 0;
    for (int row = 9; row < MAX_LAYER && built < k;) {
        if (m_Tiles[row][0]) {
            ++row;
            continue;
        }
        if (!mine.GetLayerData(m_InitMaxLayer + 1)) {
            // The row does not advance while data is missing: it asks for more, waits 0.1 seconds
            // and tries the same row again.
            mine.AppendLayerData(-1);
            co_await Seconds{0.1f};
            continue;
        }
        InitTiles(row, m_InitMaxLayer + 1);
        ++built;
        ++row;
    }
    PutMarkersOnTop();
    CalTilesDigable();

    const Vec2 gridRest = m_CellsRoot->Rect().AnchoredPosition();
    const Vec2 bgRest = m_MineBg ? m_MineBg->Rect().AnchoredPosition() : Vec2(0);
    const float bgWrap = 2 * MINE_BG_BLOCK_HEIGHT * (m_MineBg ? m_MineBg->LocalScale().y : 1);
    int shown = from, collectedRow = 0, frame = 0;
    for (float t = 0;; t += Time::Delta()) {
        const float f = std::min(1.0f, t / duration);
        for (auto& row : m_Tiles) {
            for (const Ref<UIMineTile>& cell : row) {
                // Offsets are taken from the rest position and not added up from frame to frame,
                // so rounding errors do not gather.
                if (cell) cell->NodeRef()->Rect().SetAnchoredPosition(cell->pUIPos() + Vec2(0, distance * f));
            }
        }
        // Going from 10 to 12, the text reads 10 until halfway, 11 until the end and 12 on the
        // last frame.
        const int number = from + static_cast<int>(static_cast<float>(to - from) * f);
        if (number != shown) {
            shown = number;
            SetTxtLayerNum(number);
            // What scrolls out of sight is taken on the way.
            ++collectedRow;
            for (int pos = 1; pos <= MAX_POS && collectedRow < MAX_LAYER; ++pos) {
                const Ref<UIMineTile> cell = TileAt(collectedRow, pos);
                // At the first change of number the grid has risen by one layer, so row 1 is the
                // one that has just left the frame. Things out of reach or inside rock are left.
                if (!cell || !cell->pDigable() || cell->IsBlockTile()) continue;
                const MineTileUnit& tile = cell->pTileUnit();
                if (tile.m_ItemId > 0 || (MineMgr::IsItemCell(tile.m_TileId) && tile.m_TileId != MineTileId::Open)) {
                    cell->CollectPassing();
                }
            }
        }
        const float shake = (frame++ / 2) % 2 == 0 ? -kShake : kShake;
        m_CellsRoot->Rect().SetAnchoredPosition(gridRest + Vec2(shake, 0));
        if (m_MineBg && bgWrap > 0) {
            // Two blocks look the same as none, so the background jumps back each time it has risen by two.
            m_CurrMoveDistance = std::fmod(distance * f, bgWrap);
            m_MineBg->Rect().SetAnchoredPosition(bgRest + Vec2(0, m_CurrMoveDistance));
        }
        if (f >= 1) break;
        co_await NextFrame{};
    }

    m_CellsRoot->Rect().SetAnchoredPosition(gridRest);
    for (auto& row : m_Tiles) {
        for (const Ref<UIMineTile>& cell : row) {
            // The rest positions take over the full distance, so that the next scroll starts from
            // where this one ended.
            if (cell) cell->pUIPos(cell->pUIPos() + Vec2(0, distance));
        }
    }
    for (int row = 0; row < k && row < MAX_LAYER; ++row) {
        // Scrolling on from layer 7 by 2, rows 0 and 1 hold layers 2 and 3, and the data is
        // deleted through 3. Near the surface the number can be below 1, and then nothing is
        // deleted.
        const int layer = from - 5 + row;
        for (Ref<UIMineTile>& cell : m_Tiles[row]) {
            if (cell) Tools::Destroy(cell->NodeRef());
            cell = {};
        }
        if (layer >= 1) mine.DelHeadLayersThrough(layer);
    }
    for (int row = 0; row < MAX_LAYER; ++row) {
        // Ascending order matters: a row reads from row + k, which has not been overwritten yet.
        // The last k rows come out empty for the next scroll to fill.
        m_Tiles[row] = row + k < MAX_LAYER ? m_Tiles[row + k] : Grid::value_type{};
        for (const Ref<UIMineTile>& cell : m_Tiles[row]) {
            if (cell) cell->m_Layer = row;
        }
    }
    // Has to change together with the shift, so that LayerOfRow stays true. From 7 to 9, the cells
    // of row 7 move to row 5, and both 7 - 5 + 7 and 9 - 5 + 5 give layer 9.
    m_ShownLayer = to;
    CalTilesDigable();
    SetTxtLayerNum(to);
    m_AllTilesMoving = false;
    GameConfig::StopMineLayerMovingSound();
    NetCodeMgr::instance().BeginUploadCurrShowingMineLayer(to);
}

// Effects

Ref<Node> UIPMine::PlayEffect(std::string_view path, Vec2 at, float scale, float lifetime, float delay) {
    const Ref<Node> effect = Templates::Instantiate(path, m_CellsRoot);
    if (!effect) return {};
    effect->Rect().SetAnchoredPosition(at);
    effect->SetLocalScale(scale);
    effect->SetAsLastSibling();
    if (delay > 0) {
        effect->SetActive(false);
        GameConfig::DelayDo(delay, {effect, [effect] { effect->SetActive(true); }});
    }
    // The lifetime counts from the moment of showing: with a delay of 0.8 and a lifetime of 2, the
    // effect is destroyed after 2.8 seconds.
    effect->DestroyAfter(delay + lifetime);
    return effect;
}

void UIPMine::PlayToolEffect(int toolId, int row, int pos) {
    const Vec2 at = GetLayerAnchoredPos(row, pos);
    switch (toolId) {
        case MineTool::Spade: {
            GameConfig::PlayGameSound(GameConfig::GetSpadeToolUseSound(), 0.25f);
            // A copy of the spade's picture swings into the cell, over everything on the page.
            const Ref<Node> slot = pToolSlot(MineTool::Spade);
            // The copy starts under the cells so that grid coordinates fit, and then moves to the
            // slot's parent with its world pose kept, which lets it draw outside the grid.
            const Ref<Node> swing = slot->Clone(m_CellsRoot);
            for (const Ref<Node>& child : swing->Children()) child->Destroy();
            swing->SetName("SpadeSwing");
            swing->SetLocalScale(1.1f);
            swing->Rect().SetAnchoredPosition(at + Vec2(70, 10));
            swing->SetParent(slot->Parent(), Keep::WorldPose);
            swing->Rect().SetPivot({0.738f, 0.251f});
            swing->SetAsLastSibling();
            const Ref<Image> picture = swing->Get<Image>();
            // Otherwise the copy could swallow presses meant for what lies under it.
            if (picture) picture->SetRaycastTarget(false);
            Tween::Timeline(swing)
                .Append(Tween::LocalRotate(swing, Vec3(0, 0, -35), 0.2f))
                .Append(Tween::LocalRotate(swing, Vec3(0, 0, 20), 0.1f))
                .Append(Tween::LocalRotate(swing, Vec3(0, 0, -10), 0.2f))
                .Append(Tween::Value(swing, 1.0f, 0.0f, 0.2f,
                                     [picture](float a) {
                                         if (picture) picture->SetAlpha(a);
                                     }))
                .OnComplete({swing, [swing] { swing->Destroy(); }})
                .Play();
            return;
        }
        case MineTool::Detonator:
            GameConfig::PlayGameSound(GameConfig::GetExplosiveToolUseSound());
            PlayEffect("UIRes/UICell/detonator_explode", at, 1, 2);
            return;
        default:
            GameConfig::PlayGameSound(GameConfig::GetTNTToolUseSound(), 0.1f);
            PlayEffect("UIRes/UICell/tnt_explode", at, 1, 2);
            PlayEffect("UIRes/UICell/tnt_flash", at, 1, 2, 1);
            return;
    }
}

void UIPMine::PlayTntBoxExplode(UIMineTile& cell) {
    GameConfig::PlayGameSound(GameConfig::GetDiggingTNTBoxSound());
    const Vec2 at = GetLayerAnchoredPos(cell.m_Layer, cell.m_Pos);
    const Ref<Node> box = Templates::Instantiate("UIRes/UICell/tnt_box", m_CellsRoot);
    if (box) {
        box->Rect().SetAnchoredPosition(at);
        box->SetAsLastSibling();
        Tween shake = Tween::Timeline(box);
        for (int i = 0; i < 2; ++i) {
            shake = shake.Append(Tween::LocalRotate(box, Vec3(0, 0, -20), 0.08f))
                        .Append(Tween::LocalRotate(box, Vec3(0, 0, 20), 0.16f))
                        .Append(Tween::LocalRotate(box, Vec3(0, 0, 0), 0.08f));
        }
        // Growth and fade start together when the two shakes are over, after 2 * (0.08 + 0.16 +
        // 0.08) = 0.64 seconds. The fade ends at 1.14 and the box is destroyed at 1.84.
        shake.Append(Tween::Scale(box, Vec3(1.2f), 0.2f))
            .Join(Tween::Value(box, 1.0f, 0.0f, 0.5f,
                               [box](float a) {
                                   for (const Ref<Image>& image : box->GetAllInChildren<Image>()) image->SetAlpha(a);
                               }))
            .Play();
        box->DestroyAfter(0.64f + 0.2f + 1);
    }
    PlayEffect("UIRes/UICell/tnt_flash", at, 1, 2, 0.2f);
}

void UIPMine::Pulse(const Ref<Node>& target) {
    if (!target) return;
    Tween::Timeline(target)
        .Append(Tween::Scale(target, Vec3(kPulseScale, kPulseScale, 1), kPulseTime))
        .Append(Tween::Scale(target, Vec3(1), kPulseTime))
        .Play();
}

// Takes over the icon and destroys it on landing; OnHide does so for icons still in flight. The
// landed action runs after that, and does not run at all if the icon or the target is null.
void UIPMine::FlyIcon(Ref<Node> icon, std::optional<Vec3> from, Ref<Node> to, bool fade, Action landed) {
    if (!icon || !to) return;
    Tween::KillAll(*icon);
    icon->SetParent(NodeRef(), Keep::WorldPose);
    icon->SetPosition(from ? *from : m_ToolAddFromPos->Position());
    icon->SetLocalScale(kIconStartScale);
    icon->SetAsLastSibling();
    // The goal is read once, here, so a target that moves during the flight is not followed. The
    // trip takes 0.3 + 1 = 1.3 seconds, or 1.6 with the fade.
    Tween flight = Tween::Timeline(icon)
                       .Append(Tween::Scale(icon, Vec3(1), kIconGrow))
                       .Append(Tween::Move(icon, to->Position(), kIconFly).SetEase(Ease::InOutCubic));
    if (fade) {
        flight = flight.Append(Tween::Value(icon, 1.0f, 0.0f, kIconFade, [icon](float a) {
            for (const Ref<Image>& image : icon->GetAllInChildren<Image>()) image->SetAlpha(a);
            if (const Ref<Image> own = icon->Get<Image>()) own->SetAlpha(a);
        }));
    }
    flight
        .OnComplete({this,
                     [icon, landed] {
                         if (icon) icon->Destroy();
                         landed();
                     }})
        .Play();
}

void UIPMine::PlayOreEffect(const Ref<Node>& icon, int, int, std::optional<Vec3> from) {
    m_AddOreIcon.push_back(icon);
    // Ore that comes with a starting place fades out over the barn; ore from the default place
    // does not.
    FlyIcon(icon, from, m_ImgBarn, from.has_value(), {this, [this] { Pulse(m_ImgBarn); }});
}

// The menu's count is refreshed at once, but the slot's own number waits until the icon lands on
// it.
void UIPMine::PlayAddToolEffect(const Ref<Node>& icon, int itemId, int, std::optional<Vec3> from) {
    m_AddIcon.push_back(icon);
    UIRootMgr::RefreshMineToolNumUI();
    const Ref<Node> slot = pToolSlot(itemId);
    FlyIcon(icon, from, slot, false, {this, [this, slot] {
                                          Pulse(slot);
                                          RefreshToolNum();
                                      }});
}

}  // namespace tamwick
