/*
 * Shows the barn's goods as a grid filtered by tab, beside a counter and an upgrade button, and
 * carries out sales. Cells find the page through their parents and ask it for a stack by index, so
 * the page's list and the grid must be renewed together. A tap on a cell opens the sell panel,
 * whose onSell leads back to SellItem; that updates the stock, the server, the coins and the
 * display in turn. While the stock changes there, a flag keeps OnItemNumChange from rebuilding the
 * grid.
 */
#include "items/barn/barn_page.h"

#include "engine/base/time.h"
#include "engine/canvas/recycling_list.h"
#include "engine/scene/settings.h"
#include "features/hud/tips/bubble_tip_mgr.h"
#include "features/hud/uip_main_game_menu.h"
#include "guide_state/feature_guides.h"
#include "items/barn/barn_config.h"
#include "items/barn/barn_mgr.h"
#include "items/barn/barn_sell_panel.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"
#include "ui/widgets/tab_motion.h"

namespace tamwick {
namespace {

constexpr Color UnselectedTabColor = Color::Grey(0.75f);
constexpr float UnselectedTabHeight = 0.9f;
constexpr float PauseAfterSale = 0.2f;

// One stack in the grid.
class UIBarnCell final : public ScrollCellDataUnit, public PointerDownHandler, public PointerClickHandler {
public:
    void ScrollCellIndex(int idx) override {
        // Remembered at each binding, so that a later click opens the stack the cell shows now,
        // not the one it showed before.
        m_Idx = idx;
        const ItemBase& stack = Page()->ShownStack(idx);
        node().Child("Icon")->Get<Image>()->SetSprite(ItemConfigMgr::GetIcon(stack.pId));
        node().Child("Count")->Get<Text>()->SetText(std::to_string(stack.pCount()));
    }
    // The press comes before the click, so a panel open for another cell starts closing first, and
    // the click then opens it for this one.
    void OnPointerDown(PointerEvent& event) override { Page()->SetSellRectHideByNoClick(event); }
    void OnPointerClick(PointerEvent&) override {
        if (!IsMultiTouch()) Page()->ShowSellDialog(NodeRef(), m_Idx);
    }

private:
    Ref<UIPBarn> Page() const { return node().GetInParent<UIPBarn>(); }

    int m_Idx = 0;
};
TAMWICK_COMPONENT(UIBarnCell);

// Keeps the bubble that suggests selling away for a while.
void NoteBarnHandled() { BubbleTipMgr::instance().pLastHanldeBarnTime(Time::SinceStartup()); }

}  // namespace

void UIPBarn::OnCreateChild() {
    m_ScrollRect = Child<RecyclingList>("ImageBG/ScrollBG/Scroll Rect");
    m_EmptyNote = Child("ImageBG/ScrollBG/TxtEmpty");
    m_TxtCnt = Child<Text>("ImageBG/TxtCnt");
    m_ImgFill = Child<Image>("ImageBG/Room/Fill");
    m_BtnClose = Clickable("ImageBG/BtnClose");
    m_Btn_Ok = Clickable("ImageBG/BtnOk");
    m_Tabs[AllTab] = Clickable("ImageBG/TagBtns/BtnAll");
    // A tab's index is also the barn label it filters by: Btn1 to Btn5 sit at 1 to 5, after AllTab
    // at 0. OnClick and ListStacks both depend on this.
    for (int label = 1; label < std::ssize(m_Tabs); ++label) {
        m_Tabs[label] = Clickable(fmt::format("ImageBG/TagBtns/Btn{}", label));
    }
    // The page itself is clickable too, so that a tap on its bare area reaches OnClick and closes
    // the sell panel.
    Clickable(NodeRef());

    m_SellPanel = Attach<UIBarnSellPanel>(Child("ImageBG/SellObj"));
    m_SellPanel->onSell = {this, &UIPBarn::SellItem};
    BarnMgr::instance().LevelledUp.Connect(this, &UIPBarn::OnBarnLevelUp);
}

void UIPBarn::OnShow() {
    NoteBarnHandled();
    ClickTab(AllTab);
    RefreshCounter();
    UIModalPage::OnShow();
    GuideBarnFull::m_OpenBarnConfirm = true;
}

void UIPBarn::OnHide() {
    NoteBarnHandled();
    UIModalPage::OnHide();
}

void UIPBarn::ClosePage() {
    m_SellPanel->Close();
    UIModalPage::ClosePage();
}

void UIPBarn::OnClick(PointerEvent& event, Ref<Node> go) {
    if (!pVisible()) return;
    SetSellRectHideByNoClick(event);
    if (go == m_BtnClose) {
        ClosePage();
    } else if (go == m_Btn_Ok) {
        if (BarnMgr::CurrentLevel().m_UpgradeAble) BarnMgr::instance().OnConfirmYes();
    } else if (const auto tab = std::ranges::find(m_Tabs, go); tab != m_Tabs.end()) {
        ClickTab(static_cast<int>(tab - m_Tabs.begin()));
    }
}

void UIPBarn::ClickTab(int tabPage) {
    m_ShowingLabel = tabPage;
    m_SellPanel->Close();
    ListStacks();
    HighlightTab();
}

// The largest first.
void UIPBarn::ListStacks() {
    // Filtering and sorting work on the page's own list and leave the item manager's order alone.
    m_ShowingItemList = ItemMgr::instance().pItemList();
    std::erase_if(m_ShowingItemList, [this](const ItemMgr::Stack& stack) {
        const ItemConfigUnit& item = *ItemConfigMgr::GetItemConfigUnit(stack->pId);
        return !item.m_Barnable() || (m_ShowingLabel != AllTab && m_ShowingLabel != item.m_BarnLabel);
    });
    // The id settles ties, which keeps the order the same from one listing to the next: 12 of item
    // 7 come before 12 of item 3, and both before 5 of item 9.
    const auto rank = [](const ItemMgr::Stack& stack) { return std::pair(stack->pCount(), stack->pId); };
    std::ranges::sort(m_ShowingItemList, std::greater(), rank);

    // The list has to be final by now, because refilled cells call ShownStack, which throws for an
    // index past the end.
    m_ScrollRect->SetTotalCount(static_cast<int>(m_ShowingItemList.size()));
    m_ScrollRect->RefillCells();
    m_EmptyNote->SetActive(m_ShowingItemList.empty());
}

void UIPBarn::HighlightTab() {
    for (const Ref<Node>& tab : m_Tabs) {
        const bool selected = tab == m_Tabs.at(m_ShowingLabel);
        tab->Get<Image>()->SetColor(selected ? Color::White() : UnselectedTabColor);
        selected ? TabMotion::Select(tab, 1) : TabMotion::Deselect(tab, UnselectedTabHeight);
    }
}

void UIPBarn::RefreshCounter() {
    const uint32_t held = ItemMgr::instance().GetAllBarnableItemCnt();
    const uint32_t capacity = ItemMgr::instance().pBarnCapacity();
    m_TxtCnt->SetText(fmt::format("{} / {}", held, capacity));
    // The cast makes this a float division: 45 of 60 fills 0.75, where whole numbers would give 0.
    // The bar is green at 59 of 60 and red from 60 on.
    m_ImgFill->SetFillAmount(static_cast<float>(held) / capacity);
    m_ImgFill->SetSprite(GameConfig::GetSprite(held < capacity ? "bar_green" : "bar_red"));
    Tools::SetButtonEnabled(m_Btn_Ok, BarnMgr::CurrentLevel().m_UpgradeAble);
}

void UIPBarn::OnItemNumChange() {
    // SellItem refreshes the page itself; going on here would refill the grid and close the panel
    // in the middle of the sale.
    if (m_SelItemChange) return;
    RefreshCounter();
    // Selecting the same tab again also closes the sell panel, whose held count may no longer be
    // true.
    ClickTab(m_ShowingLabel);
}

void UIPBarn::OnBarnLevelUp() {
    ClickTab(AllTab);
    RefreshCounter();
    PlayBarnUpTips();
}

void UIPBarn::PlayBarnUpTips() {
    const std::string text = GameConfig::GetString("UnlockBarn.Text");
    Hud().CreateTipsTextUI(m_TxtCnt->node().Position(), text, -10, 30, /*showImage=*/true);
}

void UIPBarn::ShowSellDialog(const Ref<Node>& cell, int idx) {
    if (pVisible()) m_SellPanel->Open(cell, ShownStack(idx));
}

void UIPBarn::SetSellRectHideByNoClick(PointerEvent& event) { m_SellPanel->CloseIfOutside(event); }

void UIPBarn::SellItem(ItemIDAndNumUnit goods, int coins) {
    ItemMgr& items = ItemMgr::instance();
    // The flag covers RemoveGoods alone, so it holds back only the notices that arrive during that
    // call.
    m_SelItemChange = true;
    const bool sold = items.RemoveGoods(goods.m_ItemId, goods.m_ItemNum);
    m_SelItemChange = false;
    // When the goods can't be removed, nothing is uploaded or paid and the panel stays open.
    if (!sold) return;

    NetCodeMgr::instance().BeginUploadSellItemWithCoin(goods.m_ItemId, goods.m_ItemNum);
    items.AddItemAndPlayUIEffect(ItemId::Coin, coins, {.from = FlyFrom::Icon(m_SellPanel->node().Position())});
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::SellItemGetCoinCount, coins);

    // What is left of a stack keeps its place in the grid.
    m_SellPanel->Close();
    // Selling 6 of 10 leaves the 4 where they were, even ahead of a stack of 8, until the next
    // listing sorts them. A stack that is sold out must leave the list, which shifts the indexes
    // behind it, so the grid is built anew.
    items.GetItem(goods.m_ItemId) ? m_ScrollRect->RefreshCells() : ClickTab(m_ShowingLabel);
    RefreshCounter();
    GameConfig::PlayGameSound(GameConfig::GetSellProductSound());
    UISystem::pUIBlockOP().Begin(PauseAfterSale);
}

}  // namespace tamwick
