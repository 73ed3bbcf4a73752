// What the player does on the product page.

#include <algorithm>

#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "features/production/factory/product_box_unit.h"
#include "features/production/factory/product_menu.h"
#include "features/production/factory/product_shelf.h"
#include "features/production/production_rules.h"
#include "features/production/strip/ui_item_list.h"
#include "features/progression/tech/tech_pages.h"
#include "features/progression/tech/technology_config.h"
#include "fx/audio/game_sounds.h"
#include "guide_state/tutorial.h"
#include "items/item_mgr.h"
#include "player/player_mgr.h"
#include "town/building_mgr.h"
#include "town/camera/camera_ctrl.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr size_t kMostFallingInputs = 6;
constexpr float kInputInterval = 0.3f;
constexpr float kInputSettleTime = 0.5f;
constexpr float kCoverDelay = 0.5f;
// Longer than the longest wait before the belt starts: six pieces at 0.3 s and 0.5 s to settle
// make 2.3 s, so the product appears after the box has set off.
constexpr float kFirstProductDelay = 2.6f;
constexpr float kRefusalBlockTime = 0.3f;

// One entry for each piece that falls into the box.
std::vector<int> FallingInputs(const RecipeConfigUnit& recipe) {
    std::vector<int> pieces;
    for (const ItemIDAndNumUnit& input : std::span(recipe.m_ItemNeedList).first(recipe.ReturnNeedCount())) {
        // An item listed twice falls only in the number of its first entry, and needs below 1 are
        // skipped.
        if (input.m_ItemNum < 1 || std::ranges::count(pieces, input.m_ItemId) > 0) continue;
        pieces.insert(pieces.end(), input.m_ItemNum, input.m_ItemId);
    }
    // Five of one input and four of another are cut to six pieces: all five of the first and one
    // of the second. The size can only shrink here, so no empty pieces are added.
    pieces.resize(std::min(pieces.size(), kMostFallingInputs));
    return pieces;
}

}  // namespace

void UIPProductMenu::ListenToGestures() {
    Clickable(NodeRef(), &UIPProductMenu::OnTap);
    EventBeginDragListener::Get(NodeRef())->onBeginDrag = Handler(&UIPProductMenu::OnBeginDrag);
    EventDragListener::Get(NodeRef())->onDrag = Handler(&UIPProductMenu::OnDrag);
    EventEndDragListener::Get(NodeRef())->onEndDrag = Handler(&UIPProductMenu::OnEndDrag);
    EventPointerUpListener::Get(NodeRef())->onPointerUp =
        Handler([] { BuildingMgr::instance().pIsDragingEditingBuilding = false; });
}

// The factory's queue decides what is empty, not the box's own p_GoodsId. The result is null when
// every box shown is taken.
Ref<ProductBoxUnit> UIPProductMenu::FirstEmptyBox() const {
    for (int i = 0; i < pBoxCount(); ++i) {
        if (m_NormalFactory->pProduceArr()[i].m_ItemId == ItemId::None) return boxUIList[i];
    }
    return {};
}

void UIPProductMenu::setBoxUnitUI(int goodsId) {
    const Ref<ProductBoxUnit> box = FirstEmptyBox();
    // An icon already on view is left alone. The preview sets no p_GoodsId, and by that
    // AddItemToBox later tells it from goods really queued.
    if (!box || box->IsUpDownMoving() || box->pItemIcon()->ActiveSelf()) return;
    box->SetIcon(goodsId);
    box->SetIconVisible(true);
}

void UIPProductMenu::AddItemToBox(bool isSure, int goodsId, bool ifAtOnce) {
    // The queue may have moved up under the preview, so every empty box drops it.
    for (const auto& each : boxUIList) {
        if (each->p_GoodsId == ItemId::None && !each->IsUpDownMoving()) each->SetIconVisible(false);
    }
    // What has been paid for is never turned away for a box that is still in the air.
    const Ref<ProductBoxUnit> box = FirstEmptyBox();
    if (!isSure || !box || (box->IsUpDownMoving() && !ifAtOnce)) return;
    const RecipeConfigUnit* recipe = m_NormalFactory->Row().GetRecipe(goodsId);
    // Produce comes last because it changes the queue, so a refusal before it leaves the factory
    // as it was. The box had to be looked up earlier: once Produce succeeds, its slot no longer
    // counts as empty.
    if (!recipe || (!ifAtOnce && !HasInputsOrOffersThem(*recipe)) || !m_NormalFactory->Produce(goodsId)) return;

    box->p_GoodsId = goodsId;
    box->SetIcon(goodsId);
    box->SetIconVisible(true);
    if (GuideMgrPart2::pGuideProgress == PART_2_15) {
        GuideMgrPart2::GuideNpcTalk16.Raise();
        UIItemList::Get()->StopBreathing();
    }

    const bool isHead = box->p_CurProRank == 0;
    SetDropIconInBox(*recipe, box, isHead);
    if (!isHead) return;
    // The reveal left over from the last finished product waits only 1.2 s and would show this one
    // while its inputs are still falling.
    m_ProductReveal.Stop();
    m_ProductReveal = Start(CorShowHeadProduct(kFirstProductDelay));
}

// Returns true if the order can go ahead now. Otherwise a dialog opens, and the recipe and the
// inputs in hand are kept in members for OnLackItemsComplete.
bool UIPProductMenu::HasInputsOrOffersThem(const RecipeConfigUnit& recipe) {
    m_ItemIdToProduce = recipe.m_ItemId;
    ItemList lackItems;
    m_HasItems.clear();
    if (ItemMgr::instance().CanConsume(recipe.m_ItemNeedList, lackItems, m_HasItems)) return true;

    // Missing coins come first, even if other items are lacking too; this way gets no callback, so
    // the player has to drop the recipe again.
    if (std::ranges::count(lackItems, ItemId::Coin, &ItemIDAndNumUnit::m_ItemId) > 0) {
        UIPLackOfCurrency::ShowWithCoin();
    } else {
        const auto buy = [this](const ItemList&, int diamondPrice) { OnLackItemsComplete(diamondPrice); };
        UIPConfirmDialog::ShowWithItemLack(lackItems, {this, buy}, true);
    }
    return false;
}

void UIPProductMenu::OnLackItemsComplete(int diamondPrice) {
    // The queue may have filled up while the question was open, so the box is checked before
    // anything is paid.
    if (!FirstEmptyBox() || !Production::RequireDiamonds(diamondPrice)) return;
    PlayerMgr::instance().AddDiamond(-diamondPrice, true);
    ItemMgr::instance().Consume(m_HasItems);
    // Set before AddItemToBox, which calls Produce. The diamonds cover what was lacking, and
    // m_HasItems is the part taken from stock.
    m_NormalFactory->pIfAtOnceBegin = true;
    AddItemToBox(true, m_ItemIdToProduce, true);
}

void UIPProductMenu::SetDropIconInBox(const RecipeConfigUnit& recipe, const Ref<ProductBoxUnit>& boxUnit,
                                      bool ifBeginMove) {
    float delay = 0;
    for (const int input : FallingInputs(recipe)) {
        // The pieces fall one after another: the first at 0.3 s, the second at 0.6 s.
        delay += kInputInterval;
        boxUnit->Start(boxUnit->LoadingItemList(input, delay));
    }
    delay += kInputSettleTime;
    if (ifBeginMove) {
        // The page keeps this handle so that RefreshBoxList can stop it and ProductBoxFinish can
        // see that the belt has yet to start.
        m_BeltStart = Start(CorBeginBoxMoving(delay));
    } else {
        // A box further back is only closed, not moved; with two pieces this happens after 0.6 +
        // 0.5 + 0.5 = 1.6 s.
        boxUnit->Start(boxUnit->CorCloseBox(delay + kCoverDelay));
    }
}

Sequence UIPProductMenu::CorBeginBoxMoving(float delaySail) {
    co_await Seconds{delaySail};
    GameConfig::PlayGameSound(GameConfig::GetProductBoxMoveSound());
    // The product may have been finished during the wait, and without another one the boxes stay
    // at their idle places.
    if (!m_NormalFactory->IsBusy()) co_return;
    for (const auto& box : boxUIList) box->BeginMovingLeftAll(false);
}

void UIPProductMenu::OnTap(PointerEvent& event) {
    // A press that has become a drag is left to OnDrag.
    if (!pVisible() || m_BeginDrag || CameraCtrl::TOUCHES_ZOOM_ING) return;
    for (const auto& cell : m_Shelf->FilledCells()) {
        // A line from the point to itself tests the point alone. The return ends the search, so
        // one tap collects from one cell at most.
        if (GameConfig::RectangleCrossScreenLine(cell->NodeRef(), event.position, event.position)) return Collect(cell);
    }
}

void UIPProductMenu::OnBeginDrag(PointerEvent& event) {
    if (!pVisible()) return;
    m_BeginDrag = true;
    m_Swipe.Begin(event);
}

void UIPProductMenu::OnDrag(PointerEvent& event) {
    if (!pVisible() || !m_BeginDrag) return;
    m_Swipe.Next(event);
    for (const auto& cell : m_Shelf->FilledCells()) {
        if (m_Swipe.Crosses(cell->NodeRef())) Collect(cell);
    }
}

void UIPProductMenu::OnEndDrag() {
    m_BeginDrag = false;
    BuildingMgr::instance().pIsDragingEditingBuilding = false;
}

void UIPProductMenu::Collect(const Ref<UIProductFinishUnit>& cell) {
    // The factory decides first; if it refuses, the cell keeps its product on view.
    if (!m_NormalFactory->Collect(cell->p_CurProRank(), FlyFrom::Icon(cell->node().Position()))) return;
    cell->Clear();
    DismissShelfArrow();
}

void UIPProductMenu::OnClickFinishNow() {
    if (!pVisible() || !m_BtnBuyFinish->ActiveInHierarchy()) return;
    const bool free = PlayerMgr::instance().pIsNewbiePlayer;
    if (!free && !Production::RequireDiamonds(m_NormalFactory->FinishNowPrice())) return;
    if (!Production::AsksBeforeSpendingDiamonds()) return FinishNow();
    // A second press must not open another question over the one on view.
    if (Production::IsConfirmDialogVisible()) return;
    m_ConfirmPage =
        UIPConfirmDialog::ShowWithSpeedUp(free ? 0 : m_ShownPrice, {this, &UIPProductMenu::OnAskSpeedComplete});
    m_IfBreakAskSpeed = true;
}

void UIPProductMenu::OnAskSpeedComplete() {
    m_ConfirmPage = nullptr;
    // The flag is false if the head finished in the meantime, so the answer is not spent on the
    // next product.
    if (std::exchange(m_IfBreakAskSpeed, false)) FinishNow();
}

void UIPProductMenu::FinishNow() {
    m_NormalFactory->SetProduceFinishNow(FlyFrom::Icon(m_ProductItemIcon->node().Position()));
}

void UIPProductMenu::ReadyToUnlockSlot() {
    if (!pVisible()) return;
    Production::OfferSlot({NextSlotPrice(), "UIPConfirmDialog.BuyBoxSlot.", IsSmelter() ? "box_yelian" : "box"}, this,
                          [this] { return UnlockBoxSlot(); });
}

// The new box takes the present count as its rank: with three boxes it becomes rank 3. It is added
// to the list only after back() has given the box it falls in behind.
bool UIPProductMenu::UnlockBoxSlot() {
    if (!m_NormalFactory->UnlockSlot()) return false;
    const auto box = ProductBoxUnit::DoInit(pBoxCount(), ItemId::None, this);
    if (!boxUIList.empty()) box->Start(box->CorBeginNewUnlockBoxDowning(boxUIList.back()));
    boxUIList.push_back(box);
    // Comes after the box is added, since NextSlotPrice offers nothing while the boxes and the
    // open slots differ in number.
    RefreshUnlockButton();
    return true;
}

void UIPProductMenu::OnClickTechnology() {
    if (!pVisible() || GuideMgr::pWasBeginGuide) return;
    const BuildingConfigUnit* row = BuildingConfigMgr::GetBuildingConfigUnit(BuildingId::Technology, 1);
    // Below the level that the technology building needs, the player gets a tip and a short input
    // block instead of the page; without a row there is no such limit.
    if (row && std::cmp_greater(row->m_Level_Need, PlayerMgr::instance().pLvl())) {
        Hud().CreateTipsTextUI(GameConfig::GetString("Building.NoEnoughLv.Tips3", row->m_Level_Need, row->pName()));
        UISystem::pUIBlockOP().Begin(kRefusalBlockTime);
        return;
    }
    const TechConfigUnit* tech = TechnologyConfigMgr::GetTechConfigByBuildingId(m_NormalFactory->Row().m_Id);
    if (!tech) return;
    const Ref<UIPGoToTechUI> page = UISystem::CreateAndGetUIPage<UIPGoToTechUI>();
    page->SetUI(PlayerMgr::instance().GetTechUnit(tech->m_Id));
    page->AnimationShow();
}

}  // namespace tamwick
