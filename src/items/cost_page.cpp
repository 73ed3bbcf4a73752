#include "items/cost_page.h"

#include <algorithm>

#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "items/item_info.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float NarrowestWidth = 300;
constexpr float SideMargins = 80;
constexpr float TipOffset = 20;
// What the frame's top edge keeps beside its ribbon, for the close button and the ribbon's tails; the narrowest
// ribbon, which still holds a title, as every dialog's; and what the ribbon keeps beside its title.
constexpr float RibbonRoom = 190;
constexpr float NarrowestRibbon = 300;
constexpr float TitleRoom = 124;

bool PayDiamonds(int price) {
    if (PlayerMgr::instance().AddDiamond(-price, /*refreshUI=*/true)) return true;
    UIPLackOfCurrency::ShowWithDiamond();
    return false;
}

}  // namespace

void UIPCostPage::OnCreateChild() {
    m_ItemForCopy = Child("ImageBG/Content/ItemForCopy");
    m_Ribbon = Child("ImageBG")->Find("Ribbon");
    if (m_Ribbon) m_RibbonWidth = m_Ribbon->Rect().Width();
    m_BtnClose = Clickable("ImageBG/BtnClose", &UIPCostPage::ClosePage);
    m_BtnOK = Clickable("ImageBG/BtnOK", [this] {
        if (pVisible()) OnClickOK();
    });
}

void UIPCostPage::ClearCells() {
    for (const Ref<Node>& cell : std::exchange(m_ItemGOList, {})) Tools::Destroy(cell);
}

Ref<Node> UIPCostPage::AddCell(int iconItemId, int64_t held, int needed) {
    const Ref<Node> cell = m_ItemGOList.emplace_back(m_ItemForCopy->Clone(m_ItemForCopy->Parent()));
    cell->Child("TxtNum")->Get<Text>()->SetText(fmt::format("{}/{}", held, needed));
    cell->Child("ImgTick")->SetActive(held >= needed);
    cell->Child("BtnBuy")->SetActive(held < needed);
    UIItemInfo::ShowItem(cell->Child("ImgIcon"), iconItemId, TipOffset);
    cell->SetActive(true);
    return cell;
}

void UIPCostPage::AddItemCells(ItemSpan needs) {
    for (const ItemIDAndNumUnit& need : needs) {
        if (!need.IsValid()) continue;
        const Ref<Node> cell = AddCell(need.m_ItemId, ItemMgr::instance().GetItemCnt(need.m_ItemId), need.m_ItemNum);
        Clickable(cell->Child("BtnBuy"), [this, need] {
            if (pVisible()) OnClickBuy(need);
        });
    }
    const float cellsWidth = m_ItemForCopy->Rect().Width() * m_ItemGOList.size();
    const Ref<Node> frame = Child("ImageBG");
    frame->Rect().SetWidth(m_ItemGOList.size() < 2 ? NarrowestWidth : cellsWidth + SideMargins);
    FitRibbon(frame->Rect().Width());
}

// The ribbon keeps the width it was drawn with, unless the frame has been narrowed to its cells so far that the close
// button would lie over its tail; it narrows no further than any dialog's does, so that its title fits. Its title is
// the label that follows it.
void UIPCostPage::FitRibbon(float frameWidth) {
    if (!m_Ribbon) return;
    const float width = std::clamp(frameWidth - RibbonRoom, std::min(NarrowestRibbon, m_RibbonWidth), m_RibbonWidth);
    m_Ribbon->Rect().SetWidth(width);
    const Ref<Node> frame = m_Ribbon->Parent();
    const int next = m_Ribbon->SiblingIndex() + 1;
    if (next >= frame->ChildCount()) return;
    const Ref<Node> title = frame->Child(next);
    if (title->Get<Text>()) title->Rect().SetWidth(width - TitleRoom);
}

void UIPCostPage::Pay(ItemSpan needs) {
    ItemList lack;
    if (ItemMgr::instance().CanConsume(needs, lack, m_OwnerItems)) return Consume(/*usedDiamond=*/false);
    UIPConfirmDialog::ShowWithItemLack(lack, {this, &UIPCostPage::OnSupplyComplete}, /*closeOnItemChange=*/true);
}

// What was missing is paid for, and never enters the barn.
void UIPCostPage::OnSupplyComplete(const ItemList& /*itemsLack*/, int diamondPrice) {
    if (PayDiamonds(diamondPrice)) Consume(/*usedDiamond=*/true);
}

void UIPCostPage::Consume(bool usedDiamond) {
    ItemMgr::instance().Consume(m_OwnerItems);
    OnConsumeSuccess(usedDiamond);
    ClosePage();
}

void UIPCostPage::OnClickBuy(ItemIDAndNumUnit need) {
    ItemList lack, held;
    if (ItemMgr::instance().CanConsume({&need, 1}, lack, held)) return;
    UIPConfirmDialog::ShowWithItemLack(lack, {this, &UIPCostPage::OnSupplyOneItemComplete}, /*closeOnItemChange=*/true);
}

void UIPCostPage::OnSupplyOneItemComplete(const ItemList& itemsLack, int diamondPrice) {
    const auto [itemId, count] = itemsLack.front();
    if (!PayDiamonds(diamondPrice)) return;
    ItemMgr::instance().AddItemAndPlayUIEffect(itemId, count, {.ignoreCapacity = true});
    NetCodeMgr::instance().BeginUploadGetItemWithDiamond(itemId, count);
    OnItemBought();
}

}  // namespace tamwick
