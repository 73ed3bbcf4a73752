#include "items/barn/barn_unlock_page.h"

#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "items/barn/barn_config.h"
#include "items/barn/barn_mgr.h"
#include "items/barn/barn_page.h"
#include "items/item_info.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

constexpr float NarrowestWidth = 300;
constexpr float SideMargins = 80;
constexpr float TipOffset = 20;

bool PayDiamonds(int price) {
    if (PlayerMgr::instance().AddDiamond(-price, /*refreshUI=*/true)) return true;
    UIPLackOfCurrency::ShowWithDiamond();
    return false;
}

}  // namespace

void UIPBarnUnlock::OnCreateChild() {
    m_ItemForCopy = Child("ImageBG/Content/ItemForCopy");
    Clickable("ImageBG/BtnClose", &UIPBarnUnlock::ClosePage);
    Clickable("ImageBG/BtnOK", &UIPBarnUnlock::OnClickUpgrade);
}

void UIPBarnUnlock::OnShow() {
    RefreshUI();
    UIModalPage::OnShow();
}

void UIPBarnUnlock::RefreshUI() {
    const BarnConfigUnit& level = BarnMgr::CurrentLevel();
    for (const Ref<Node>& cell : std::exchange(m_ItemGOList, {})) Tools::Destroy(cell);
    for (const ItemIDAndNumUnit& need : level.m_ItemNeedList) {
        if (need.IsValid()) m_ItemGOList.push_back(AddCell(need));
    }
    const float cellsWidth = m_ItemForCopy->Rect().Width() * m_ItemGOList.size();
    Child("ImageBG")->Rect().SetWidth(m_ItemGOList.size() < 2 ? NarrowestWidth : cellsWidth + SideMargins);

    const BarnConfigUnit* next = BarnConfigMgr::GetBarnConfigUnitByLv(level.m_Level + 1);
    Child<Text>("ImageBG/TxtGain")
        ->SetText(next ? GameConfig::GetString("UIPBarnUnlock.Gain", level.m_Capacity, next->m_Capacity)
                       : GameConfig::GetString("UIPBarnUnlock.Largest"));
    Tools::SetButtonEnabled(Child("ImageBG/BtnOK"), level.m_UpgradeAble);
}

Ref<Node> UIPBarnUnlock::AddCell(ItemIDAndNumUnit need) {
    const int64_t held = ItemMgr::instance().GetItemCnt(need.m_ItemId);
    const bool enough = held >= need.m_ItemNum;

    const Ref<Node> cell = m_ItemForCopy->Clone(m_ItemForCopy->Parent());
    cell->Child("TxtNum")->Get<Text>()->SetText(fmt::format("{}/{}", held, need.m_ItemNum));
    cell->Child("ImgTick")->SetActive(enough);
    UIItemInfo::ShowItem(cell->Child("ImgIcon"), need.m_ItemId, TipOffset);
    Clickable(cell->Child("BtnBuy"), [this, need] { OnClickBuy(need); })->SetActive(!enough);
    cell->SetActive(true);
    return cell;
}

void UIPBarnUnlock::OnClickUpgrade() {
    const BarnConfigUnit& level = BarnMgr::CurrentLevel();
    if (!pVisible() || !level.m_UpgradeAble) return;
    ItemList lack;
    if (ItemMgr::instance().CanConsume(level.m_ItemNeedList, lack, m_OwnerItems))
        return Upgrade(/*usedDiamonds=*/false);
    UIPConfirmDialog::ShowWithItemLack(lack, {this, &UIPBarnUnlock::OnSupplyComplete}, /*closeOnItemChange=*/true);
}

// What was missing is paid for, and never enters the barn.
void UIPBarnUnlock::OnSupplyComplete(const ItemList& /*itemsLack*/, int diamondPrice) {
    if (PayDiamonds(diamondPrice)) Upgrade(/*usedDiamonds=*/true);
}

void UIPBarnUnlock::Upgrade(bool usedDiamonds) {
    ItemMgr::instance().Consume(m_OwnerItems);
    BarnMgr::instance().LevelUp(usedDiamonds);
    ClosePage();
}

void UIPBarnUnlock::OnClickBuy(ItemIDAndNumUnit need) {
    ItemList lack, held;
    if (!pVisible() || ItemMgr::instance().CanConsume({&need, 1}, lack, held)) return;
    UIPConfirmDialog::ShowWithItemLack(lack, {this, &UIPBarnUnlock::OnSupplyOneItemComplete},
                                       /*closeOnItemChange=*/true);
}

void UIPBarnUnlock::OnSupplyOneItemComplete(const ItemList& itemsLack, int diamondPrice) {
    const auto [itemId, count] = itemsLack.front();
    if (!PayDiamonds(diamondPrice)) return;
    ItemMgr::instance().AddItemAndPlayUIEffect(itemId, count, {.ignoreCapacity = true});
    NetCodeMgr::instance().BeginUploadGetItemWithDiamond(itemId, count);
    if (const auto barnPage = UISystem::GetUIPage<UIPBarn>()) barnPage->ClickTab(UIPBarn::AllTab);
}

}  // namespace tamwick
