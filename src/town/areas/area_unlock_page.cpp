/*
 * Shows what an opening costs and takes the payment for it. ShowWithData fills the page before
 * showing it, OnShow writes the texts and RefreshUI builds the cells, again after each purchase of
 * an item. OK checks the level first and then the coins, and leaves the rest to Pay of the base
 * page. When the payment succeeds, OnConsumeSuccess passes the news to the caller's callback.
 */
#include "town/areas/area_unlock_page.h"

#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "player/player_mgr.h"
#include "ui/text/localize.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

bool IsCoin(const ItemIDAndNumUnit& need) { return ItemConfigMgr::IsItemType(need.m_ItemId, EItemType::Coin); }

std::string TextOr(std::string_view text, std::string_view key) {
    return text.empty() ? GameConfig::GetString(key) : std::string(text);
}

// The label's own key would write over the text.
void Relabel(const Ref<Node>& label, const std::string& text) {
    if (const auto localize = label->Get<Localize>()) localize->DestroyNow();
    label->Get<Text>()->SetText(text);
}

}  // namespace

Ref<UIPAreaUnlock> UIPAreaUnlock::ShowWithData(int needLevel, ItemSpan needItemList, Callback<bool> onConsumeCB,
                                               std::string_view title, std::string_view btnTitle) {
    if (needItemList.empty()) return {};
    const auto page = UISystem::CreateAndGetUIPage<UIPAreaUnlock>();
    page->m_Title = TextOr(title, "UIPAreaUnlock.Title");
    page->m_BtnTitle = TextOr(btnTitle, "UIPAreaUnlock.BtnOkText");
    page->m_NeedLevel = needLevel;
    // The span only views the caller's list, so the page keeps a copy for as long as it is open.
    page->m_ItemNeedList.assign(needItemList.begin(), needItemList.end());
    page->m_OnConsumeCB = std::move(onConsumeCB);
    page->AnimationShow();
    return page;
}

void UIPAreaUnlock::OnShow() {
    Relabel(Child("ImageBG/Text"), m_Title);
    Relabel(m_BtnOK->Child("Text"), m_BtnTitle);
    RefreshUI();
    UIModalPage::OnShow();
}

void UIPAreaUnlock::RefreshUI() {
    // RefreshUI also runs on an open page, where the old cells would otherwise stay beside the
    // new.
    ClearCells();
    // The level is shown as a cell like the items, with the player's level as what is held. Its
    // buy button cannot buy anything, so it is relabelled and opens the hint about the level.
    const Ref<Node> levelButton = AddCell(ItemId::Exp, PlayerMgr::instance().pLvl(), m_NeedLevel)->Child("BtnBuy");
    Relabel(levelButton->Child("Text"), GameConfig::GetString("Common.Show"));
    Clickable(levelButton, [this] {
        if (pVisible()) UIPConfirmDialog::ShowWithLevelLow();
    });
    AddItemCells(m_ItemNeedList);
}

void UIPAreaUnlock::OnClickOK() {
    // Compares by value even if one side is unsigned, where a plain comparison would convert the
    // other.
    if (std::cmp_less(PlayerMgr::instance().pLvl(), m_NeedLevel)) {
        UIPConfirmDialog::ShowWithLevelLow();
        return;
    }
    ItemList lack, held;
    ItemMgr::instance().CanConsume(m_ItemNeedList, lack, held);
    // Only missing coins stop the payment here. Other missing items go on to Pay with the full
    // list.
    std::ranges::any_of(lack, IsCoin) ? UIPLackOfCurrency::ShowWithCoin() : Pay(m_ItemNeedList);
}

// Diamonds buy no coins.
void UIPAreaUnlock::OnClickBuy(ItemIDAndNumUnit need) {
    IsCoin(need) ? UIPLackOfCurrency::ShowWithCoin() : UIPCostPage::OnClickBuy(need);
}

}  // namespace tamwick
