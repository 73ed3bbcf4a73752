/*
 * Draws one grid cell from its tile record and changes that record when the cell is hit or
 * emptied. InitWithData binds the page and the records, SetDigable picks colours and item
 * pictures, and the edge setters copy the colour it leaves, so reach has to be set before the
 * edges. Presses and taps meet in OnClick, which goes on to Take or, for a locked chest, to its
 * page and OnOpenLockChest. Both clear the cell, deal with its contents and then have the page
 * check for drops and scrolling.
 */
#include "features/mine/page/mine_tile.h"

#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "features/collections/collection_config.h"
#include "features/collections/collection_mgr.h"
#include "features/hud/dialogs/chest_is_lock.h"
#include "features/hud/dialogs/items_in_chest.h"
#include "features/mine/mine_mgr.h"
#include "features/mine/mine_tiles.h"
#include "features/mine/page/dig_letter_page.h"
#include "features/mine/page/uip_mine.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

using namespace MineTileId;

constexpr Color kUnreachable = Color::Grey(0.55f);
constexpr Color kHint{1, 1, 1, 0.5f};
constexpr float kPopScale = 0.2f, kPopTime = 0.3f, kPopRise = 25, kFadeTime = 0.5f;

bool Between(int id, int first, int last) { return id >= first && id <= last; }

// A copy of a cell that only shows itself for a moment: no cell behaviour, and named so that no colouring touches it.
Ref<Node> Ghost(const Node& cell) {
    const Ref<Node> copy = cell.Clone(cell.Parent());
    // The clone carries its own UIMineTile, which must go so that the copy does not act as a
    // second cell.
    if (const Ref<UIMineTile> behaviour = copy->Get<UIMineTile>()) behaviour->Destroy();
    copy->SetName("temp");
    for (const Ref<Node>& child : copy->Children()) child->SetActive(false);
    const Ref<Image> image = copy->Get<Image>();
    image->SetColor(Color::White());
    image->SetRaycastTarget(false);
    return copy;
}

// Items that are already the player's: only their flight is left. Experience would count again when its star lands.
void ShowGranted(int itemId, int itemNum, Vec3 from) {
    if (itemId == ItemId::Exp) return;
    ItemMgr::instance().AddItemAndPlayUIEffect(
        itemId, itemNum, {.from = FlyFrom::Icon(from), .ignoreCapacity = true, .onlyEffect = true});
}

// A find of the collections also says where it was made.
void RecordFind(int itemId, int layer) {
    // An item without a config row is passed over.
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
    if (item && item->IsCollectable()) CollectionMgr::instance().AddNewCollectionItem(itemId, CAWAY_MINE, layer);
}

void Credit(int itemId, int itemNum, int layer) {
    ItemMgr::instance().AddItem(itemId, itemNum, /*ignoreCapacity=*/true);
    RecordFind(itemId, layer);
}

// The contents were added to the items before the chest page opened, so the claim plays flights
// only. An item that has no cell on that page starts from position 0.
UIPItemsInChest::OnClaim FlyClaimed() {
    return {Forever, [](const UIPItemsInChest::Items& items, const std::vector<Ref<Node>>& cells) {
                for (size_t i = 0; i < items.size(); ++i) {
                    const Vec3 from = i < cells.size() && cells[i] ? cells[i]->Position() : Vec3(0);
                    ShowGranted(items[i].m_ItemId, items[i].m_ItemNum, from);
                }
            }};
}

}  // namespace

void UIMineTile::OnComponentInit() {
    m_Image = node().Get<Image>();
    m_ImgItem = Child<Image>("ImgItem");
    m_OutL = Child<Image>("out_l");
    m_OutR = Child<Image>("out_r");
    m_OutU = Child<Image>("out_u");
    m_OutB = Child<Image>("out_d");
    m_InL = Child<Image>("in_l");
    m_InR = Child<Image>("in_r");
    m_InU = Child<Image>("in_u");
    m_InB = Child<Image>("in_d");
    // Loose items and coins are picked up on press or when a pressed pointer slides in, chests and
    // bottles only on a full click. OnPress and OnTap sort the tiles so that neither handler takes
    // the other's.
    EventPointerPressOrPressEnterListener::Get(NodeRef())->onPointerPressOrPressEnter = Handler(&UIMineTile::OnPress);
    EventClickListener::Get(NodeRef())->onPointerClick = Handler(&UIMineTile::OnTap);
}

// Keeps the addresses of the layer and tile, not copies, so both must stay where they are while
// the cell is in use. Every later change to the tile is written through them.
void UIMineTile::InitWithData(Ref<UIPMine> page, int row, int pos, MineLayerUnit& layer, MineTileUnit& tile) {
    m_Page = std::move(page);
    m_Layer = row;
    m_Pos = pos;
    m_LayerUnit = &layer;
    m_TileUnit = &tile;
    const int id = tile.m_TileId;
    const Sprite* picture = nullptr;
    // Tiles with something hidden inside look like the plain material around them; what they hold
    // is hinted at by SetDigable, and only once they are in reach.
    if (id == Mud || Between(id, MudOre, MudNothing) || id == Collectible) {
        picture = MineMgr::GetMudSprite();
    } else if (id == Stone || Between(id, StoneOre, StoneNothing)) {
        picture = MineMgr::GetStone1Sprite();
    } else if (MineMgr::IsCracked(id)) {
        picture = MineMgr::GetStone0Sprite();
    } else if (id == Granite) {
        picture = MineMgr::GetRockSprite();
    } else if (id == Clay) {
        picture = MineMgr::GetMudClaySprite();
    }
    // Tiles with none of these materials, such as chests and bottles, keep the present sprite
    // here; SetDigable gives those their own picture when they can be reached.
    if (picture) m_Image->SetSprite(picture);
    m_ImgItem->node().SetActive(false);
    m_UIPos = node().Rect().AnchoredPosition();
}

bool UIMineTile::IsBlockTile() const { return MineMgr::IsBlockTile(pTileId()); }
int UIMineTile::GetDestroyHP() const { return MineMgr::GetDestroyHP(pTileId()); }

void UIMineTile::ApplyColor(Color color) {
    node().Visit(Search::WithInactive, [color](const Node& each) {
        // Nodes named "temp" keep their own colour; Ghost and the crumble in DestroyTile use that
        // name.
        if (each.Name() == "temp") return;
        if (const Ref<Image> image = each.Get<Image>()) image->SetColor(color);
    });
}

void UIMineTile::SetDigable(bool digable) {
    m_Digable = digable;
    // A cell out of reach takes no tap: nothing on it can be taken yet.
    EventClickListener::Get(NodeRef())->onPointerClick = digable ? Handler(&UIMineTile::OnTap) : VoidPointerDelegate{};
    const bool open = GetDestroyHP() == 0;
    Color color = digable ? Color::White() : kUnreachable;
    // An open cell in reach turns fully transparent, while one out of reach gets a black veil of
    // 0.3. Cells that are not open are white or grey instead.
    if (open) color = digable ? Color{1, 1, 1, 0} : Color{0, 0, 0, 0.3f};
    ApplyColor(color);
    if (open && !digable) node().SetSiblingIndex(1);
    m_L = m_R = m_U = m_B = EDGE_UNSET;  // the edges take the new colour at the next pass

    m_ImgItem->node().SetActive(false);
    if (!digable) return;
    const int id = pTileId();
    const int itemId = m_TileUnit->m_ItemId;
    const auto showCell = [this](std::string_view sprite) {
        m_Image->SetSprite(GameConfig::GetSprite(sprite));
        m_Image->SetColor(Color::White());
        // While contents are still falling the cell's own picture stays disabled, so that it is
        // not seen at its goal too early. ShowLanded enables it again.
        m_Image->SetEnabled(!m_DropMoving);
    };
    if (id == Blank && itemId > 0) {
        ShowItemPicture();
    } else if (id == TntBox) {
        m_ImgItem->SetSprite(GameConfig::GetSprite("special2"));
        m_ImgItem->SetColor(Color::White());
        m_ImgItem->node().SetActive(true);
    } else if (id == CoinHeap) {
        showCell("Treasure1");
    } else if (id == Chest) {
        showCell("Treasure");
    } else if (id == LockedChest) {
        showCell("Treasure4");
    } else if (id == Bottle) {
        showCell("Bottle");
    } else if (MineMgr::ShowsItemHint(id) && itemId > 0) {
        const Sprite* hint = GameConfig::GetSprite(fmt::format("icon_item_{}", itemId));
        // Only a Collectible falls back to the item's normal icon when it has no hint sprite; for
        // the other tiles the hint then stays hidden.
        if (!hint && id == Collectible) hint = ItemConfigMgr::GetIcon(itemId);
        m_ImgItem->SetSprite(hint);
        m_ImgItem->SetColor(kHint);
        m_ImgItem->node().SetActive(hint != nullptr);
    }
}

void UIMineTile::ShowItemPicture() {
    m_ImgItem->SetSprite(ItemConfigMgr::GetIcon(m_TileUnit->m_ItemId));
    m_ImgItem->SetColor(Color::White());
    m_ImgItem->node().SetActive(!m_DropMoving);
    // The flag is used up even while INIT_ING is set, so items present when the page is built do
    // not pop later either. After that an item pops once, until something sets m_ShowItemAnima
    // again.
    if (!std::exchange(m_ShowItemAnima, false) || UIPMine::INIT_ING) return;
    const Ref<Node> item = m_ImgItem->NodeRef();
    item->Rect().SetAnchoredPosition(Vec2(0));
    item->SetLocalScale(kPopScale);
    // The item grows from 0.2 to full size in 0.3 s, and in the same time rises 25 and comes back,
    // 0.15 s each way.
    Tween::Scale(item, Vec3(1), kPopTime).Play();
    Tween::Timeline(item)
        .Append(Tween::AnchoredMove(item, Vec2(0, kPopRise), kPopTime / 2))
        .Append(Tween::AnchoredMove(item, Vec2(0), kPopTime / 2))
        .Play();
}

void UIMineTile::SetEdge(int left, int right, int up, int bottom) {
    SetEdgeLeft(left);
    SetEdgeRight(right);
    SetEdgeUp(up);
    SetEdgeBottom(bottom);
}

void UIMineTile::SetEdgeSide(int& last, const Ref<Image>& outer, const Ref<Image>& inner, int value) {
    // A value of 1 shows the outer edge, -1 the inner one, and 0 neither. An unchanged value
    // returns before the recolouring, which is why a change of colour must first reset the sides
    // to EDGE_UNSET.
    if (value == last) return;
    last = value;
    if (outer) outer->node().SetActive(value == 1);
    if (inner) inner->node().SetActive(value == -1);
    const Color color = m_Image->GetColor();
    if (outer) outer->SetColor(color);
    if (inner) inner->SetColor(color);
}

// MineMgr changes the tile record; the effects here follow from comparing the id before and after
// the hit. A hit that neither opens nor newly cracks the tile shows and plays nothing.
int UIMineTile::DestroyTile(int toolId) {
    MineTileUnit& tile = *m_TileUnit;
    const int oldId = tile.m_TileId;
    const int result = MineMgr::DestroyTile(tile, false);
    if (tile.m_TileId == Blank && oldId != Blank) {
        // A TNT box skips the burst and its sound, but its picture is cleared below like the
        // others.
        if (oldId != TntBox) {
            const Ref<Node> burst = Templates::Instantiate("UIRes/UICell/mud_explode", node().Parent());
            if (burst) {
                burst->SetLocalScale(2);
                burst->Rect().SetAnchoredPosition(node().Rect().AnchoredPosition());
                burst->SetAsLastSibling();
                burst->DestroyAfter(2.5f);
            }
            GameConfig::PlayGameSound(GameConfig::GetMineTileExplodeSound());
            // The copy has to be made before the cell's sprite is removed below, or there would be
            // no mud left to show.
            if (MineMgr::IsMudBase(oldId)) {
                // A last glimpse of the mud crumbling, for a moment: the crumbs lie over the copy of the cell.
                const Ref<Node> crumble = Ghost(node());
                const std::vector<Ref<Node>> children = crumble->Children();
                for (const Ref<Node>& child : children) child->SetName("temp");
                if (const Ref<Node> crumbs = children.empty() ? nullptr : children.front()) {
                    crumbs->SetActive(true);
                    if (const Ref<Image> image = crumbs->Get<Image>()) {
                        image->SetSprite(GameConfig::GetSprite("mud_6"));
                        image->SetColor(Color::White());
                        image->SetRaycastTarget(false);
                    }
                }
                crumble->DestroyAfter(0.1f);
            }
        }
        m_Image->SetSprite(nullptr);
        m_Image->SetColor({1, 1, 1, 0});
    } else if (MineMgr::IsCracked(tile.m_TileId) && !MineMgr::IsCracked(oldId)) {
        GameConfig::PlayGameSound(GameConfig::GetRockCrackSound());
        m_Image->SetSprite(MineMgr::GetStone0Sprite());
    }
    (void)toolId;
    return result;
}

void UIMineTile::OnPress() {
    const int id = pTileId();
    if ((id == Blank && m_TileUnit->m_ItemId > 0) || id == CoinHeap) OnClick();
}

void UIMineTile::OnTap() {
    const int id = pTileId();
    if (id == Chest || id == LockedChest || id == Bottle) OnClick();
}

void UIMineTile::OnClick() {
    // SetDigable takes away the tap handler only; the press handler stays connected, so m_Digable
    // must be tested here as well. A second finger, a tool being dragged or contents still falling
    // also block the pick-up.
    if (IsMultiTouch() || UIPMine::m_DragingToolId != 0 || !m_Digable || m_DropMoving) return;
    const int id = pTileId();
    if (!(id == Blank && m_TileUnit->m_ItemId > 0) && !MineMgr::IsItemCell(id)) return;
    if (id == LockedChest) {
        // A scroll to come could take the chest's row away while its page is open: it waits until the shaft is still.
        if (m_Page && (m_Page->pAllTilesMoving() || m_Page->pDestroyingTile() > 0)) return;
        const auto page = UISystem::CreateAndGetUIPage<UIPChestIsLock>();
        // The tile is left untouched until the page answers, and OnOpenLockChest then does the
        // emptying.
        page->SetOnOpenChest({this, &UIMineTile::OnOpenLockChest});
        page->AnimationShow();
        return;
    }
    Take(/*showPages=*/true);
}

void UIMineTile::CollectPassing() {
    // A locked chest can only be settled through its page, and contents still falling have not
    // arrived in this cell yet.
    if (pTileId() == LockedChest || m_DropMoving) return;
    Take(/*showPages=*/false);
}

void UIMineTile::ClearPictures() {
    m_ImgItem->node().SetActive(false);
    m_ImgItem->SetSprite(nullptr);
    // A dug cell is already transparent and leaves no ghost. A visible picture is copied before it
    // is cleared, and the copy fades out over kFadeTime on unscaled time.
    if (m_Image->GetSprite() && m_Image->GetColor().a > 0) {
        const Ref<Node> ghost = Ghost(node());
        const Ref<Image> image = ghost->Get<Image>();
        Tween::Value(ghost, 1.0f, 0.0f, kFadeTime, [image](float a) { image->SetAlpha(a); }).SetUnscaled().Play();
        ghost->DestroyAfter(kFadeTime);
    }
    m_Image->SetSprite(nullptr);
    m_Image->SetColor({1, 1, 1, 0});
}

// The id, item and count are copied first because the tile is blanked before the contents are
// handed out. With showPages false, chests and bottles give the same items but fly them straight
// from the cell.
void UIMineTile::Take(bool showPages) {
    MineTileUnit& tile = *m_TileUnit;
    const int oldId = tile.m_TileId;
    const int itemId = tile.m_ItemId, itemNum = tile.m_ItemNum;
    const Vec3 itemPos = m_ImgItem->node().Position();
    const Vec3 cellPos = node().Position();
    ClearPictures();
    tile.m_TileId = Blank;
    if (itemId > 0) {
        if (oldId == Chest) {
            // The chest is the player's as soon as it leaves the tile; its page only shows what was in it.
            Credit(itemId, itemNum, MineMgr::instance().pCurrLayer());
            if (showPages) {
                UIPItemsInChest::ShowWithDataFromUIPos(cellPos, itemId, itemNum, "", FlyClaimed());
            } else {
                ShowGranted(itemId, itemNum, cellPos);
            }
        } else if (oldId == Bottle) {
            // A letter's gift is the player's, but not a find of the collections.
            ItemMgr::instance().AddItem(itemId, itemNum, /*ignoreCapacity=*/true);
            if (showPages) {
                UIPDigLetter::ShowWithData(itemId, itemNum);
            } else {
                ShowGranted(itemId, itemNum, cellPos);
            }
        } else {
            // The last argument tells whether the item lay in a cell that was already open, which
            // decides if it earns experience.
            GrantLoose(itemId, itemNum, oldId == Blank);
            (void)itemPos;
        }
        GameConfig::PlayGameSound(GameConfig::GetNormalCollectSound());
        // The upload takes the layer's own number from the record, not this cell's m_Layer, which
        // is the grid row. An empty tile is not reported.
        NetCodeMgr::instance().BeginUploadGetMineTileItem(m_LayerUnit->m_Layer, m_Pos);
    }
    tile.m_ItemId = 0;
    tile.m_ItemNum = 0;
    // This comes last, since the page's checks should find the tile already blank and without an
    // item.
    CheckDropAndLayerMove();
}

void UIMineTile::GrantLoose(int itemId, int itemNum, bool wasOpen) {
    const Vec3 from = m_ImgItem->node().Position();
    ItemMgr& items = ItemMgr::instance();
    items.AddItemAndPlayUIEffect(itemId, itemNum, {.from = FlyFrom::Icon(from), .ignoreCapacity = true});
    RecordFind(itemId, MineMgr::instance().pCurrLayer());
    const ItemConfigUnit* row = ItemConfigMgr::GetItemConfigUnit(itemId);
    // Experience goes with loose items from open cells only, so a coin heap brings none. Three
    // items with an m_Exp of 2 give 6, and their star starts 60 off the item and half a second
    // later.
    if (wasOpen && row && row->m_Exp > 0) {
        items.AddItemAndPlayUIEffect(ItemId::Exp, row->m_Exp * itemNum,
                                     {.from = FlyFrom::Icon(from, Vec2(0, 60)), .delayShow = 0.5f});
    }
}

// Answers the locked chest's page. The item and count are copied before the record is cleared, and
// the cell ends up blank whether or not the chest was opened.
void UIMineTile::OnOpenLockChest(bool opened) {
    MineTileUnit& tile = *m_TileUnit;
    const int itemId = tile.m_ItemId, itemNum = tile.m_ItemNum;
    ClearPictures();
    tile.m_TileId = Blank;
    if (itemId > 0) {
        if (opened) {
            ItemMgr::instance().AddItem(itemId, itemNum, /*ignoreCapacity=*/true);
            UIPItemsInChest::ShowWithDataFromUIPos(node().Position(), itemId, itemNum, "", FlyClaimed());
            NetCodeMgr::instance().BeginUploadGetMineTileLockChestItem(m_LayerUnit->m_Layer, m_Pos);
        } else {
            NetCodeMgr::instance().BeginUploadGetMineTileItem(m_LayerUnit->m_Layer, m_Pos);
        }
    }
    tile.m_ItemId = 0;
    tile.m_ItemNum = 0;
    CheckDropAndLayerMove();
}

void UIMineTile::CheckDropAndLayerMove() {
    // A cell can be emptied while its page is absent or hidden; there is then nothing to move.
    if (!m_Page || !m_Page->pVisible()) return;
    m_Page->CheckItemDropMove();
    m_Page->CheckAndMoveAllTiles();
}

// m_DropMoving has to be false before this call, or SetDigable hides the pictures again. Calling
// SetDigable with the same reach makes it choose pictures for the tile's new contents.
void UIMineTile::ShowLanded() {
    m_Image->SetEnabled(true);
    SetDigable(m_Digable);
    m_L = m_R = m_U = m_B = EDGE_UNSET;
}

// Only this cell is cleared, with no fade and no upload, because its contents have moved and were
// not taken.
void UIMineTile::ShowEmptied() {
    m_TileUnit->m_TileId = Blank;
    m_TileUnit->m_ItemId = 0;
    m_TileUnit->m_ItemNum = 0;
    m_Image->SetSprite(nullptr);
    m_Image->SetColor({1, 1, 1, 0});
    m_ImgItem->node().SetActive(false);
}

}  // namespace tamwick
