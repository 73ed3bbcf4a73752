/*
 * Shows the strip of baits and fishing gear and lets the player drag one onto the water. A cell
 * decides during each drag whether to scroll the strip or carry a copy of its icon. A drop in the
 * current fishing area ends in StartWith, directly if the tool is owned, otherwise by way of the
 * purchase dialog and FishingMgr::OnSupplyComplete. The copy left at the drop point waits in the
 * static DROP_OBJ for StartWith to fade it out. The page builds its cells when shown and deletes
 * itself when hidden, so later callbacks must not hold a cell.
 */
#include "features/fishing/pages/fish_tool_list.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/templates.h"
#include "features/fishing/fishing_config.h"
#include "features/fishing/fishing_mgr.h"
#include "features/fishing/pages/fish_hunter_menu.h"
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/ui_root_mgr.h"
#include "foundation/ids.h"
#include "guide_state/feature_guides.h"
#include "guide_state/guide_mgr.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "town/map/tilemap_mgr.h"
#include "town/town_helpers.h"
#include "ui/tween/tweens.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Measured in the local units of the page root, as LocalPoint returns them, not in screen pixels.
constexpr float kDragSlack = 8;
constexpr int kScrollingCells = 6;
// Three cells give 106 * 3 + 164 = 482. One cell would give 270 and is raised to 300; six would
// give exactly 800, the width at which the strip stops growing and scrolls instead.
constexpr float kCellPitch = 106, kStripPadding = 164, kNarrowest = 300, kWidest = 800;

Ref<UIPFishHunterMainMenu> Menu() { return UIRootMgr::PAGE_FISH_HUNTER_MENU; }

// Starts fishing with a tool dropped on the current pond; also the end of buying a missing tool, whose cell is gone by
// then, so it belongs to the strip's file and not to a cell.
void StartWith(int toolId, const TileUnit& tile) {
    const FishingHarvestConfigUnit* tool = FishingConfigMgr::GetFishingHarvestConfigUnit(toolId);
    if (!tool) return;
    // During the guide a tool that is not bait is ignored, even when it was dropped correctly.
    if (GuideMgr::pWasBeginGuide && !tool->IsBait()) return;
    GuideFishingMgr::m_ClickConfirm = true;
    if (const Ref<Node> drop = UIFishToolCell::DROP_OBJ) {
        // The copy has been inactive since the drop, so a purchase that is given up shows nothing
        // on the water.
        drop->SetActive(true);
        if (const Ref<Node> badge = drop->FindDeep("ImgNumBg")) badge->SetActive(false);
        UITweenAlpha::Begin(drop, 1, 0);
        Tween::Scale(drop, Vec3(0.5f), 1);
        drop->DestroyAfter(1);
        // The node lives on for its one second of fading. Letting go of it here keeps the next
        // drop from destroying it halfway.
        UIFishToolCell::DROP_OBJ = nullptr;
    }
    tool->IsBait() ? FishingMgr::instance().OnBait(toolId, tile) : FishingMgr::instance().OnFishingNet(toolId, tile);
}

}  // namespace

void UIFishToolCell::OnComponentInit() {
    UIComponent::OnComponentInit();
    m_ImgIcon = Child<Image>("ImgIcon");
    m_ImgNumBg = Child("ImgIcon/ImgNumBg");
    m_TxtNum = Child<Text>("ImgIcon/ImgNumBg/TxtNum");
    const Ref<Node> icon = m_ImgIcon ? m_ImgIcon->NodeRef() : nullptr;
    EventPointerDownListener::Get(icon)->onPointerDown = Handler(&UIFishToolCell::OnPointDown);
    EventPointerUpListener::Get(icon)->onPointerUp = Handler([] {});
    EventBeginDragListener::Get(icon)->onBeginDrag = Handler(&UIFishToolCell::OnBeginDrag);
    EventDragListener::Get(icon)->onDrag = Handler(&UIFishToolCell::OnDrag);
    EventEndDragListener::Get(icon)->onEndDrag = Handler(&UIFishToolCell::OnEndDrag);
}

bool UIFishToolCell::pLocked() const {
    // Reaching the needed level is enough: a tool for level 5 is locked at 4 and open at 5.
    return m_ItemConfig && static_cast<int>(PlayerMgr::instance().pLvl()) < m_ItemConfig->m_LevelNeed;
}

// The item must not be null. The count is the one at the time the strip is built, and OnEndDrag
// chooses between fishing and buying by it. The root is the page's node, which carries the dragged
// copy and gives the drag its coordinates.
void UIFishToolCell::DoInit(const ItemConfigUnit* item, int count, Ref<Node> root, Ref<ScrollView> scroll) {
    m_ItemConfig = item;
    m_FishingHarvestConfig = FishingConfigMgr::GetFishingHarvestConfigUnit(item->m_Id);
    m_ToolCnt = count;
    m_RootRectTransform = std::move(root);
    m_ParentScrollRect = std::move(scroll);
    m_ImgIcon->SetSprite(GameConfig::GetSprite(item->m_Icon));
    const bool locked = pLocked();
    m_ImgIcon->SetGrey(locked);
    m_ImgNumBg->SetActive(!locked);
    if (const Ref<Node> padlock = GetChildCtrl("ImgLock")) padlock->SetActive(locked);
    m_TxtNum->SetText(std::to_string(count));
    UIItemInfo::Init(m_ImgIcon->NodeRef(), item, 0, 80, {}, locked);
}

void UIFishToolCell::OnStripHide() {
    // The strip can hide in the middle of a drag, while the copy is still being carried.
    if (m_DraggingIcon) m_DraggingIcon->Destroy();
    m_DraggingIcon = nullptr;
}

void UIFishToolCell::HideGraphic() {
    // Only the graphics are switched off. The icon's node holds the drag listeners and has to stay
    // active for the rest of the drag.
    for (const Ref<Graphic>& graphic : m_ImgIcon->NodeRef()->GetAllInChildren<Graphic>()) graphic->SetEnabled(false);
}

void UIFishToolCell::ShowGraphic() {
    for (const Ref<Graphic>& graphic : m_ImgIcon->NodeRef()->GetAllInChildren<Graphic>()) graphic->SetEnabled(true);
}

// While the fishing guide runs, just the normal bait can be dragged; a tool without a harvest row
// is held back as well.
bool UIFishToolCell::GuideFilters() const {
    return GuideFishingMgr::pBeginThisGuide &&
           (!m_FishingHarvestConfig || m_FishingHarvestConfig->m_Id != ItemId::NormalBait);
}

Vec2 UIFishToolCell::LocalPoint(Vec2 screen) const { return Canvases::ScreenToLocal(m_RootRectTransform, screen); }

void UIFishToolCell::OnPointDown() {
    // Stops a strip that is still gliding, so the icon stays under the finger that has just
    // touched it.
    if (m_ParentScrollRect) m_ParentScrollRect->StopMovement();
}

void UIFishToolCell::OnBeginDrag(PointerEvent& event) {
    if (GuideFilters()) return;
    // Nothing is decided yet; the first OnDrag that moves far enough chooses between icon and
    // strip.
    m_IsSetDragWhat = m_OnlyDragIcon = false;
    if (m_RootRectTransform) {
        if (m_DraggingIcon) m_DraggingIcon->Destroy();
        // Placed under the page root so that its local position and LocalPoint share one space,
        // then laid exactly over the icon it copies.
        m_DraggingIcon = m_ImgIcon->NodeRef()->Clone(m_RootRectTransform);
        m_DraggingIcon->SetName("dragging");
        m_DraggingIcon->SetPosition(m_ImgIcon->NodeRef()->Position());
        // The clone brings the icon's item tip along; the search includes inactive nodes so that a
        // hidden tip is removed too.
        for (const Ref<UIItemInfo>& tip : m_DraggingIcon->GetAllInChildren<UIItemInfo>(Search::WithInactive)) {
            tip->Destroy();
        }
        m_DraggingIcon->SetActive(false);
        m_BeginTouchPos = LocalPoint(event.position);
        m_BeginTouchImgPos = m_DraggingIcon->LocalPosition();
        m_BeginDrag = true;
    }
    // The strip hears of the drag before it is known to be a scroll, so that it has its starting
    // point if it becomes one. OnEndDrag closes it in either case.
    if (m_ParentScrollRect && m_ParentScrollRect->IsHorizontal()) m_ParentScrollRect->OnBeginDrag(event);
    if (const Ref<UIItemInfo> tip = UIItemInfo::Get(m_ImgIcon->NodeRef())) tip->Hide();
}

void UIFishToolCell::OnDrag(PointerEvent& event) {
    if (GuideFilters() || !m_BeginDrag) return;
    const Vec2 offset = LocalPoint(event.position) - m_BeginTouchPos;
    const bool scrolls = m_ParentScrollRect && m_ParentScrollRect->IsHorizontal();
    if (!m_IsSetDragWhat) {
        // In a scrolling strip an offset of (3, 10) lifts the icon, (10, 3) scrolls and (3, 3)
        // leaves it open. A strip that does not scroll lifts the icon at the first event. A locked
        // tool cannot be lifted. Once made, the choice holds until the drag ends.
        if ((offset.y > kDragSlack || !scrolls) && !pLocked()) {
            m_IsSetDragWhat = m_OnlyDragIcon = true;
            HideGraphic();
            if (m_DraggingIcon) m_DraggingIcon->SetActive(true);
        } else if (std::abs(offset.x) > kDragSlack) {
            m_IsSetDragWhat = true;
            m_OnlyDragIcon = false;
        }
    }
    if (m_OnlyDragIcon) {
        // Adding the offset to the starting position keeps the finger on the same spot of the icon
        // instead of jumping to its centre.
        if (m_DraggingIcon) m_DraggingIcon->SetLocalPosition(m_BeginTouchImgPos + Vec3(offset, 0));
    } else if (scrolls) {
        m_ParentScrollRect->OnDrag(event);
    }
}

void UIFishToolCell::OnEndDrag(PointerEvent& event) {
    if (GuideFilters()) return;
    // Must be read before m_BeginDrag is cleared on the next line.
    const bool wasIconDrag = m_BeginDrag && m_OnlyDragIcon;
    m_BeginDrag = false;
    ShowGraphic();
    if (m_ParentScrollRect && m_ParentScrollRect->IsHorizontal()) m_ParentScrollRect->OnEndDrag(event);
    // From here the local reference owns up to the copy, and each way out below has to destroy it.
    const Ref<Node> dragged = m_DraggingIcon;
    m_DraggingIcon = nullptr;
    if (!wasIconDrag) {
        if (dragged) dragged->Destroy();
        return;
    }
    // The drop is judged on the water's surface, as taps on the island are, so that the pond under the finger is the
    // pond it lands in.
    const Vec3 ground = GameConfig::GetWorldGroundPosByClickPosition(event.position, TilemapMgr::kFishingWaterHeight);
    const TilePos tile = TilemapMgr::GetTilePos(ground);
    m_Tile = TileUnit();
    m_Tile.xIdx = tile.x;
    m_Tile.yIdx = tile.y;
    m_Tile.m_FishAreaId = TilemapMgr::GetFishingAreaIdByTilePos(tile);
    m_Tile.pos = ground;
    // A drop outside the current fishing area ends with a tip; no tool is used and no purchase is
    // offered.
    if (m_Tile.m_FishAreaId != FishingMgr::m_CurrFishAreaId) {
        if (dragged) dragged->Destroy();
        ShowFloatingTip("Common.T115");
        return;
    }
    // A copy from an earlier drop can still be here if its purchase was never completed.
    if (DROP_OBJ) DROP_OBJ->Destroy();
    DROP_OBJ = nullptr;
    if (dragged && Menu()) {
        // Cloned under the menu because the strip deletes itself on hiding and would take a child
        // of its own along. The world position is copied, as the parent is a different one.
        DROP_OBJ = dragged->Clone(Menu()->NodeRef());
        DROP_OBJ->SetPosition(dragged->Position());
        DROP_OBJ->SetActive(false);
        // It only shows the drop; the timing tap that soon follows must reach the water beneath it.
        for (const Ref<Graphic>& graphic : DROP_OBJ->GetAllInChildren<Graphic>(Search::WithInactive)) {
            graphic->SetRaycastTarget(false);
        }
    }
    if (dragged) dragged->Destroy();
    if (m_ToolCnt >= 1) {
        StartFishing();
        return;
    }
    FishingMgr::instance().HideFishingAreaSelectGO();
    const ItemIDAndNumUnit missing{m_ItemConfig->m_Id, 1};
    UIPConfirmDialog::ShowWithItemLack(
        std::span(&missing, 1),
        UIPConfirmDialog::BuyItemCallback(
            Forever,
            [toolId = m_ItemConfig->m_Id, tile = m_Tile](const UIPConfirmDialog::Items&, int price) {
                FishingMgr::instance().OnSupplyComplete(toolId, tile, price);
            }),
        true);
    if (GuideMgr::pWasBeginGuide) {
        GuideFishingMgr::m_ClickConfirm = true;
        GuideFishingMgr::m_NoBaitConfirm = true;
    }
}

void UIFishToolCell::StartFishing() { StartWith(m_ItemConfig->m_Id, m_Tile); }

void UIFishToolCell::OnSupplyComplete(int diamondPrice) {
    FishingMgr::instance().OnSupplyComplete(m_ItemConfig->m_Id, m_Tile, diamondPrice);
}

// Ends a purchase. With too few diamonds it opens the currency dialog and returns before anything
// is paid, added or started; a balance equal to the price is enough. The tool is added before
// StartWith, so it is in the player's items when fishing begins.
void FishingMgr::OnSupplyComplete(int toolId, TileUnit tile, int diamondPrice) {
    if (static_cast<int>(PlayerMgr::instance().pDiamond()) < diamondPrice) {
        UIPLackOfCurrency::ShowWithDiamond();
        return;
    }
    PlayerMgr::instance().AddDiamond(-diamondPrice, true);
    NetCodeMgr::instance().BeginUploadGetItemWithDiamond(toolId, 1);
    ItemMgr::instance().AddItem(toolId, 1, true);
    StartWith(toolId, tile);
}

void UIPFishToolList::OnCreateChild() {
    m_ScrollListItems = Child<ScrollView>("Scroll View");
    m_ScrollRectTransform = Child("Scroll View");
    m_Content = m_ScrollListItems ? m_ScrollListItems->Content() : nullptr;
    m_Frame = Child("ImageBG");
}

void UIPFishToolList::OnShow() {
    UIPageCore::OnShow();
    ItemConfigMgr::Rows rows = ItemConfigMgr::GetItemConfigListByType(EItemType::Bait);
    for (const ItemConfigUnit* gear : ItemConfigMgr::GetItemConfigListByType(EItemType::FishingGear))
        rows.push_back(gear);
    // The loop below stops at the first tool above the player's level, which works only on rows in
    // ascending order of level. At level 4, needs of 1, 3, 5 and 8 give three cells, the last one
    // locked.
    ItemConfigMgr::SortByLevelNeed(rows);
    // A repeated show must not leave the previous cells beside the new ones.
    for (const Ref<UIFishToolCell>& cell : m_FishToolCellList) {
        if (cell) cell->node().Destroy();
    }
    m_FishToolCellList.clear();
    const int level = static_cast<int>(PlayerMgr::instance().pLvl());
    for (const ItemConfigUnit* row : rows) {
        const Ref<Node> node = Templates::Instantiate("UIRes/UICell/UIFishToolCell", m_Content);
        node->SetName(fmt::format("Item_{}", row->m_Id));
        const Ref<UIFishToolCell> cell = Attach<UIFishToolCell>(node);
        cell->DoInit(row, static_cast<int>(ItemMgr::instance().GetItemCnt(row->m_Id)), NodeRef(), m_ScrollListItems);
        m_FishToolCellList.push_back(cell);
        if (!m_FirstBaitUI) m_FirstBaitUI = node;
        if (row->m_LevelNeed > level) break;  // the next tool to come, shown locked
    }
    Start(CorSize());
    // The strip takes the place of the buttons; its OnHide asks the menu to bring them back.
    if (const Ref<UIPFishHunterMainMenu> menu = Menu()) {
        menu->HideBtnHome();
        menu->HideBtnFishBook();
    }
}

// Fits the strip to its number of cells one frame after they are made, then restores the last
// scroll position. The frame image is 40 wider than the scroll area, so three cells give 482 and
// 522.
Sequence UIPFishToolList::CorSize() {
    co_await NextFrame{};
    const int cells = static_cast<int>(m_FishToolCellList.size());
    const bool scrolls = cells >= kScrollingCells;
    const float width = scrolls ? kWidest : std::max(kNarrowest, kCellPitch * cells + kStripPadding);
    if (m_ScrollRectTransform) {
        m_ScrollRectTransform->Rect().SetSizeDelta({width, m_ScrollRectTransform->Rect().SizeDelta().y});
    }
    if (m_Frame) m_Frame->Rect().SetSizeDelta({width + 40, m_Frame->Rect().SizeDelta().y});
    if (m_Content) {
        // A long strip starts at its left end and scrolls; a short one stands in the middle of its frame.
        RectTransform& content = m_Content->Rect();
        const float x = scrolls ? 0.0f : 0.5f;
        content.SetAnchors({x, content.AnchorMin().y}, {x, content.AnchorMax().y});
        content.SetPivot({x, 1});
        content.SetAnchoredPosition({0, content.AnchoredPosition().y});
    }
    if (m_ScrollListItems) m_ScrollListItems->SetHorizontal(scrolls);
    if (const Ref<Node> left = GetChildCtrl("ImageBG/LeftArrow")) left->SetActive(scrolls);
    if (const Ref<Node> right = GetChildCtrl("ImageBG/RightArrow")) right->SetActive(scrolls);
    // A value of -1 means that no position has been saved. It is restored after the width and
    // anchors are set, because a normalized position depends on both.
    if (m_LastScrollPos != -1 && m_ScrollListItems) m_ScrollListItems->SetNormalizedPosition(AxisX, m_LastScrollPos);
    co_await EndOfFrame{};
    // Clears any movement left over from the resizing, which could carry the strip away from the
    // restored position.
    if (m_ScrollListItems) m_ScrollListItems->StopMovement();
}

void UIPFishToolList::OnHide() {
    UIPageCore::OnHide();
    if (const Ref<UIPFishHunterMainMenu> menu = Menu()) menu->OnPageFishToolHide();
    // The position has to be read, and the cells told to drop their dragged copies, before the
    // page is deleted at the end.
    if (m_ScrollListItems) m_LastScrollPos = m_ScrollListItems->NormalizedPosition().x;
    for (const Ref<UIFishToolCell>& cell : m_FishToolCellList) {
        if (cell) cell->OnStripHide();
    }
    UISystem::DeleteUIPage(this);
}

}  // namespace tamwick
