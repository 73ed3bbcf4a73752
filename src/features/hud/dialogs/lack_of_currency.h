#pragma once

#include "foundation/ids.h"
#include "ui/page/plain_dialog.h"

namespace tamwick {

class Image;
class Text;

// Says that coins or diamonds are missing.
class UIPLackOfCurrency final : public UIPlainDialog {
public:
    // The callback is kept and never called: the page offers no way to get more.
    static void ShowWithDiamond(Action onComplete = {}) { ShowWith(ItemId::Diamond, std::move(onComplete)); }
    static void ShowWithCoin(Action onComplete = {}) { ShowWith(ItemId::Coin, std::move(onComplete)); }

    void OnCreateChild() override;

private:
    static void ShowWith(int currencyItemId, Action onComplete);
    void OnShow() override;
    void OnHide() override;

    Ref<Image> m_CurrencyItem;
    Ref<Text> m_TxtTip, m_TxtTile;
    int m_CurrencyItemId = ItemId::Coin;
    Action m_OnComplete;
};

}  // namespace tamwick
