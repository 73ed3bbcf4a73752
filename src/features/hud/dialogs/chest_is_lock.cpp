/*
 * Sells the opening of a chest and reports the outcome through one callback. OnOpen either asks
 * through UIPConfirmDialog or goes straight to OnConfirmYes, which takes the diamonds and closes
 * the page with true. Leaving closes it with false, and both ways end in ClosePage(bool), where
 * the callback is used up.
 */
#include "features/hud/dialogs/chest_is_lock.h"

#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "foundation/basic_config.h"
#include "guide_state/guide_mgr.h"
#include "player/player_mgr.h"
#include "ui/ui.h"

namespace tamwick {

using BasicConfigMgr::OPEN_CHEST_NEED;

void UIPChestIsLock::OnCreateChild() {
    Clickable("ImgClose", [this] { ClosePage(false); });
    Clickable("BtnOpen", &UIPChestIsLock::OnOpen);
    Child<Text>("BtnOpen/Image/Text")->SetText(std::to_string(OPEN_CHEST_NEED));
}

void UIPChestIsLock::OnShow() {
    GameConfig::PlayGameSound(GameConfig::GetChestClosedSound());
    UIModalPage::OnShow();
}

void UIPChestIsLock::OnOpen() {
    using GameConfig::GetString;
    if (!pVisible()) return;
    if (!UIPConfirmDialog::IsWanted()) return OnConfirmYes();
    m_ConfirmPage = UIPConfirmDialog::ShowWithBuyOther(
        GetString("UIPConfirmDialog.OpenChest.Title"), GetString("UIPConfirmDialog.OpenChest.Tips"), "chest_close",
        ItemId::Diamond, OPEN_CHEST_NEED, GetString("UIPConfirmDialog.OpenChest.BtnText"),
        {this, &UIPChestIsLock::OnConfirmYes});
}

void UIPChestIsLock::OnConfirmYes() {
    if (!m_OpenChestEvent) {
        // The chest is gone (its opener with it): nothing is left to pay for.
        ClosePage(false);
        if (const auto confirm = std::exchange(m_ConfirmPage, {})) confirm->ClosePage();
        return;
    }
    // A guide's chest opens even for a player who cannot pay.
    if (PlayerMgr::instance().AddDiamond(-OPEN_CHEST_NEED, true) || GuideMgr::pWasBeginGuide) {
        ClosePage(true);
    } else {
        // This page stays open with its callback unused, so the player can get diamonds and press
        // the button again.
        UIPLackOfCurrency::ShowWithDiamond();
    }
    if (const auto confirm = std::exchange(m_ConfirmPage, {})) confirm->ClosePage();
}

void UIPChestIsLock::ClosePage(bool opened) {
    if (!pVisible()) return;
    // The callback is moved out before it runs, so closing again from inside it cannot report a
    // second result.
    std::exchange(m_OpenChestEvent, {})(opened);
    UIModalPage::ClosePage();
}

}  // namespace tamwick
