/*
 * Fills a small dialog that tells the player which of two currencies is short. The item id is
 * stored on the page before it is shown, because OnShow picks the title, the tip and the icon from
 * it. Both buttons do nothing but close the page.
 */
#include "features/hud/dialogs/lack_of_currency.h"

#include "ui/ui.h"

namespace tamwick {

void UIPLackOfCurrency::ShowWith(int currencyItemId, Action onComplete) {
    const auto page = UISystem::CreateAndGetUIPage<UIPLackOfCurrency>();
    page->m_CurrencyItemId = currencyItemId;
    page->m_OnComplete = std::move(onComplete);
    page->AnimationShow();
}

void UIPLackOfCurrency::OnCreateChild() {
    Clickable("ImgClose", &UIPLackOfCurrency::ClosePage);
    Clickable("BtnOk", &UIPLackOfCurrency::ClosePage);
    m_CurrencyItem = Child<Image>("ImgBg/ImgItem");
    m_TxtTip = Child<Text>("ImgBg/TxtTip");
    m_TxtTile = Child<Text>("TxtTile");
}

void UIPLackOfCurrency::OnShow() {
    // Any id other than Diamond gets the coin texts and icon, so a third currency would be
    // announced as coins.
    const bool diamonds = m_CurrencyItemId == ItemId::Diamond;
    m_TxtTile->SetText(
        GameConfig::GetString(diamonds ? "UIPCurrencyLack.Diamond.Title" : "UIPCurrencyLack.Coin.Title"));
    m_TxtTip->SetText(GameConfig::GetString(diamonds ? "UIPCurrencyLack.Diamond.Tips" : "UIPCurrencyLack.Coin.Tips"));
    m_CurrencyItem->SetSprite(GameConfig::GetSprite(diamonds ? "icon_iap_diamond" : "gold5"));
}

// The page may outlast the dialog that opened it, and then it falls to this one to bring the HUD back.
void UIPLackOfCurrency::OnHide() {
    GameConfig::OnModalPageHide();
    UIPlainDialog::OnHide();
}

}  // namespace tamwick
