/*
 * Lists the stacks that may lie in the barn and sells a chosen number of one item for coins.
 * RefreshItems builds the cells; a tapped cell calls OnClickItem, which places and fills the sell
 * panel, and the two step buttons change the count through CorStep. The panel's texts come from
 * m_CurrSelectItemConfig and m_CurrSellCount, so RefreshNumAndPrice has to run after either
 * changes. SellItem removes the goods, pays, hides the panel and rebuilds the list.
 */
#include "features/mine/page/mineral_barn_page.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/templates.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {

void UIMineralBarnCell::OnComponentInit() {
    // The icon and the count, where the cell has them; else its own picture and the text of its first child.
    m_ImgIcon = node().Find("Icon") ? node().Find("Icon")->Get<Image>() : node().Get<Image>();
    if (const Ref<Node> count = node().Find("Count")) {
        m_TxtNum = count->Get<Text>();
    } else if (node().ChildCount() > 0) {
        m_TxtNum = node().Child(0)->Get<Text>();
    }
    Clickable(NodeRef(), [this] {
        if (m_Page && !IsMultiTouch()) m_Page->OnClickItem(*this);
    });
}

void UIMineralBarnCell::InitByData(const ItemConfigUnit& config, const ItemBase& stack, Ref<UIPMineralBarn> page,
                                   int idx) {
    // Only the address of the config row is kept, and OnClickItem hands it on to the page as the
    // current selection. The count is written once; a changed stack shows after the next
    // RefreshItems.
    m_Config = &config;
    m_Page = std::move(page);
    m_Idx = idx;
    if (m_ImgIcon) m_ImgIcon->SetSprite(ItemConfigMgr::GetIcon(config.m_Id));
    if (m_TxtNum) m_TxtNum->SetText(std::to_string(stack.pCount()));
}

void UIPMineralBarn::OnCreateChild() {
    m_ImgClose = Clickable("ImgBg/ImgClose");
    m_ItemsRoot = Child("ImgBg/Items");
    m_SellPanel = Child("ImgBg/SellObj");
    m_ImgBgLeftSell = Child("ImgBg/SellObj/BG_Left");
    m_ImgBgRightSell = Child("ImgBg/SellObj/BG_Right");
    m_TxtNameSell = Child<Text>("ImgBg/SellObj/TexName");
    m_TxtTipsSell = Child<Text>("ImgBg/SellObj/Tips");
    m_ImgIconSell = Child<Image>("ImgBg/SellObj/Icon");
    m_ItemNumSell = Child<Text>("ImgBg/SellObj/Number");
    m_BtnJianSell = Child("ImgBg/SellObj/BtnJian");
    m_BtnJiaSell = Child("ImgBg/SellObj/BtnJia");
    m_BtnSell = Clickable("ImgBg/SellObj/BtnSell", &UIPMineralBarn::SellItem);
    m_SellFitterTrans = Child("ImgBg/SellObj/Fitter");
    m_TxtPrictSell = Child<Text>("ImgBg/SellObj/Fitter/Price");
    for (const Ref<Node>& button : {m_BtnJianSell, m_BtnJiaSell}) {
        // Leaving the button counts as letting go, so a finger that slides off does not keep the
        // count running.
        EventPointerDownListener::Get(button)->onPointerDown = Handler([this, button] { StartStepping(button); });
        EventPointerUpListener::Get(button)->onPointerUp = Handler([this, button] { StopStepping(button); });
        EventPointerExitListener::Get(button)->onPointerExit = Handler([this, button] { StopStepping(button); });
    }
    // A tap on the page beside the panel puts the panel away; one on the panel itself does not.
    Clickable("ImgBg", [this] { HideSellPanel(); });
    // The panel lies inside ImgBg, so it takes its own taps with an empty handler.
    Clickable(m_SellPanel, [] {});
}

void UIPMineralBarn::OnShow() {
    m_SellPanel->SetActive(false);
    m_SellPanelVisible = false;
    RefreshItems();
    UIModalPage::OnShow();
}

void UIPMineralBarn::OnClick(PointerEvent&, Ref<Node> go) {
    if (pVisible() && go == m_ImgClose) ClosePage();
}

void UIPMineralBarn::RefreshItems() {
    for (const Ref<UIMineralBarnCell>& cell : m_ItemsUIList) {
        if (cell) Tools::Destroy(cell->NodeRef());
    }
    m_ItemsUIList.clear();
    for (const ItemMgr::Stack& stack : ItemMgr::instance().pItemList()) {
        const ItemConfigUnit* config = ItemConfigMgr::GetItemConfigUnit(stack->pId);
        // Items without a config row, items not meant for the barn and empty stacks get no cell.
        if (!config || !config->pMineBarnable() || stack->pCount() == 0) continue;
        const Ref<Node> node = Templates::Instantiate("UIRes/UICell/UIMineralBarnCell", m_ItemsRoot);
        if (!node) return;
        const Ref<UIMineralBarnCell> cell = Attach<UIMineralBarnCell>(node);
        // The index counts cells made, not stacks looked at, so it matches the place in the grid
        // that OnClickItem works out the column from.
        cell->InitByData(*config, *stack, Ref<UIPMineralBarn>(this), static_cast<int>(m_ItemsUIList.size()));
        m_ItemsUIList.push_back(cell);
    }
    Child("ImgBg/TxtEmpty")->SetActive(m_ItemsUIList.empty());
    // The panel goes behind its siblings in the order so that it is drawn over them.
    m_SellPanel->SetAsLastSibling();
}

void UIPMineralBarn::OnClickItem(const UIMineralBarnCell& cell) {
    if (!pVisible() || !cell.m_Config) return;
    m_CurrSelectItemConfig = cell.m_Config;
    // Cells may have been created just before, so the layout is brought up to date before a
    // position is read from one.
    Canvases::Layout();
    m_SellPanel->SetPosition(cell.node().Position());
    // In the first two columns the panel opens to the right, in the others to the left, and the
    // matching background is switched on below.
    const bool rightwards = cell.m_Idx % CELLS_PER_ROW <= 1;
    Vec2 at = m_SellPanel->Rect().AnchoredPosition() + Vec2(rightwards ? PANEL_SHIFT : -PANEL_SHIFT, 0);
    // Beside the cell, but kept within the page from top to bottom.
    const float room = std::max(0.0f, (m_SellPanel->Parent()->Rect().Height() - m_SellPanel->Rect().Height()) / 2);
    // A panel 400 high in a parent of 1000 has a room of 300, so y is held between -280 and 220.
    // With no room both limits become 0, which also keeps the lower limit from passing the upper
    // one.
    at.y = std::clamp(at.y, std::min(0.0f, 20 - room), std::max(0.0f, room - 80));
    m_SellPanel->Rect().SetAnchoredPosition(at);
    m_ImgBgLeftSell->SetActive(rightwards);
    m_ImgBgRightSell->SetActive(!rightwards);
    InitSellPanel();
    // Forced, so that choosing another cell while the panel is open replays its animation.
    ShowSellPanle(true);
}

void UIPMineralBarn::InitSellPanel() {
    if (!m_CurrSelectItemConfig) return;
    const ItemConfigUnit& item = *m_CurrSelectItemConfig;
    m_SellFitterTrans->SetActive(true);
    Tools::SetButtonEnabled(m_BtnSell, true);
    Child<Text>("ImgBg/SellObj/BtnSell/Text")->SetText(GameConfig::GetString("Sell.Text.1"));
    m_TxtNameSell->SetText(item.pName());
    m_TxtTipsSell->SetText(item.pDesc());
    m_ImgIconSell->SetSprite(ItemConfigMgr::GetIcon(item.m_Id));
    RefreshNumAndPrice(true);
}

void UIPMineralBarn::ShowSellPanle(bool force) {
    if (m_SellPanelVisible && !force) return;
    m_SellPanelVisible = true;
    m_SellPanel->SetActive(true);
    PlayTween::Replay(m_SellPanel, "Show");
}

void UIPMineralBarn::HideSellPanel() {
    if (!m_SellPanelVisible) return;
    m_SellPanelVisible = false;
    // The step sequence has no end of its own and would go on changing the count behind a hidden
    // panel.
    m_Stepping.Stop();
    m_SellPanel->SetActive(false);
}

int UIPMineralBarn::Held() const {
    return m_CurrSelectItemConfig ? static_cast<int>(ItemMgr::instance().GetItemCnt(m_CurrSelectItemConfig->m_Id)) : 0;
}

int UIPMineralBarn::Price() const {
    // The total is rounded up, not the price of each piece: a total of 4.5 pays 5 coins.
    return m_CurrSelectItemConfig ? Math::CeilToInt(m_CurrSelectItemConfig->m_SellPrice * m_CurrSellCount) : 0;
}

void UIPMineralBarn::RefreshNumAndPrice(bool fromStart) {
    const int held = Held();
    // A newly opened panel proposes half the stock, rounded down: 7 held gives 3, and 1 held gives
    // 1.
    if (fromStart) m_CurrSellCount = held < 2 ? held : held / 2;
    m_BtnJianSell->Get<Image>()->SetSprite(GameConfig::GetSprite("jian"));
    m_BtnJiaSell->Get<Image>()->SetSprite(GameConfig::GetSprite("jia"));
    // The upper limit is at least 1, since clamp needs limits in order. With nothing held the
    // count is therefore 1 and both step buttons are off.
    m_CurrSellCount = std::clamp(m_CurrSellCount, 1, std::max(1, held));
    Tools::SetButtonEnabled(m_BtnJianSell, m_CurrSellCount > 1);
    Tools::SetButtonEnabled(m_BtnJiaSell, m_CurrSellCount < held);
    m_ItemNumSell->SetText(fmt::format("×{}", m_CurrSellCount));
    m_TxtPrictSell->SetText(std::to_string(Price()));
}

void UIPMineralBarn::StartStepping(Ref<Node> button) {
    m_PointerDownImageGO = button;
    // An earlier sequence is stopped first, so that two never step the count together.
    m_Stepping.Stop();
    m_Stepping = Start(CorStep(button == m_BtnJianSell ? -1 : +1));
}

void UIPMineralBarn::StopStepping(Ref<Node> button) {
    // Only the button that was pressed last can stop the stepping; the pointer leaving the other
    // one changes nothing.
    if (button == m_PointerDownImageGO) {
        m_Stepping.Stop();
        m_PointerDownImageGO = {};
    }
}

// A step at once, then one after 0.15 s and one every 0.1 s while the button is held.
Sequence UIPMineralBarn::CorStep(int step) {
    for (float wait = FIRST_REPEAT;; wait = LATER_REPEAT) {
        // The step may pass either end for a moment; RefreshNumAndPrice brings the count back into
        // range before it is shown or sold.
        m_CurrSellCount += step;
        RefreshNumAndPrice(false);
        co_await Seconds{wait};
    }
}

void UIPMineralBarn::SellItem() {
    if (!m_CurrSelectItemConfig || !m_SellPanelVisible || !Tools::IsButtonEnabled(m_BtnSell)) return;
    const int itemId = m_CurrSelectItemConfig->m_Id;
    const int count = m_CurrSellCount, coins = Price();
    ItemMgr& items = ItemMgr::instance();
    // Removing the goods decides the sale: if it fails, no coins, upload or record follow.
    if (count < 1 || !items.RemoveGoods(itemId, count)) return;
    NetCodeMgr::instance().BeginUploadSellItemWithCoin(itemId, count);
    items.AddItemAndPlayUIEffect(ItemId::Coin, coins, {.from = FlyFrom::Icon(m_BtnSell->Position())});
    PlayerMgr::instance().AddRecordsCnt(ERecordsType::SellItemGetCoinCount, coins);
    HideSellPanel();
    // The list is rebuilt after the removal, so the stack shows its new count or disappears.
    RefreshItems();
    GameConfig::PlayGameSound(GameConfig::GetSellProductSound());
}

}  // namespace tamwick
