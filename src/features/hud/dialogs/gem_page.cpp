/*
 * Lists the gems with their owned count and diamond price, and buys one when its button is tapped.
 * OnBuy checks the balance, then either opens the confirm dialog or goes straight to
 * ReduceDiamondAndGiveGem. After a confirmation OnSupplyComplete gets there too, by the index left
 * in m_CurBuyGemIdx. The purchase ends with SetUI, which reads the counts and prices afresh.
 */
#include "features/hud/dialogs/gem_page.h"

#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/item_slot.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "features/hud/uip_main_game_menu.h"
#include "items/item_config.h"
#include "items/item_info.h"
#include "items/item_mgr.h"
#include "net/net_code_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {
namespace {

// Relies on the gem ids following one another from GemTopaz: index 2 is GemTopaz + 2.
int GemAt(int idx) { return ItemId::GemTopaz + idx; }

// Says so when there are too few diamonds.
bool CanPayFor(int gemId) {
    // A balance equal to the price is enough.
    if (std::cmp_greater_equal(PlayerMgr::instance().pDiamond(), DiamondPriceOf(gemId))) return true;
    UIPLackOfCurrency::ShowWithDiamond();
    return false;
}

}  // namespace

void UIPGem::OnCreateChild() {
    Clickable("BtnClose", &UIPGem::ClosePage);
    for (int i = 0; i < kGemCount; ++i) {
        // The rows are numbered from 1, so index 0 is Term1Icon_1.
        const std::string row = fmt::format("TermArry/Term1Icon_{}", i + 1);
        m_Icon[i] = Child<Image>(row + "/Icon");
        m_CountText[i] = Child<Text>(row + "/TextCount");
        m_TexPrice[i] = Child<Text>(row + "/BtnUp/Diamond/Text");
        Clickable(row + "/BtnUp", [this, i] { OnBuy(i); });
    }
}

void UIPGem::OnShow() {
    SetUI();
    UIModalPage::OnShow();
}

void UIPGem::SetUI() {
    for (int i = 0; i < kGemCount; ++i) {
        UIItemInfo::ShowItem(m_Icon[i]->NodeRef(), GemAt(i), kItemTipHeight);
        m_CountText[i]->SetText(std::to_string(ItemMgr::instance().GetItemCnt(GemAt(i))));
        m_TexPrice[i]->SetText(std::to_string(DiamondPriceOf(GemAt(i))));
    }
}

void UIPGem::OnBuy(int idx) {
    if (!pVisible()) return;
    // Stored before the dialog can open, because its callback carries no gem.
    m_CurBuyGemIdx = idx;
    if (!CanPayFor(GemAt(idx))) return;
    if (UIPConfirmDialog::IsWanted()) return ShowConfirmDialog(GemAt(idx));
    ReduceDiamondAndGiveGem(idx);
}

void UIPGem::ShowConfirmDialog(int gemId) {
    using GameConfig::GetString;
    const ItemConfigUnit* gem = ItemConfigMgr::GetItemConfigUnit(gemId);
    // A dialog that is already showing is not replaced.
    if (!gem || UIPConfirmDialog::IsShowing()) return;
    UIPConfirmDialog::ShowWithBuyOther(GetString("UIPConfirmDialog.Gem.Title"), GetString("UIPConfirmDialog.Gem.Tips"),
                                       gem->m_Icon, ItemId::Diamond, gem->m_BuyPriceDiamondNum,
                                       GetString("UIPConfirmDialog.Gem.BtnText"), {this, &UIPGem::OnSupplyComplete});
}

void UIPGem::ReduceDiamondAndGiveGem(int idx) {
    const int gemId = GemAt(idx);
    // Checked again, since the balance may have changed while the confirm dialog was up.
    if (!CanPayFor(gemId)) return;
    Hud().PlayDiamondIconBreath(0, -DiamondPriceOf(gemId));
    NetCodeMgr::instance().BeginUploadGetItemWithDiamond(gemId, 1);
    ItemMgr::instance().AddItemAndPlayUIEffect(
        gemId, 1, {.from = FlyFrom::Icon(m_Icon.at(idx)->node().Position()), .ignoreCapacity = true});
    SetUI();
}

}  // namespace tamwick
