/*
 * Decides whether a purchase may go ahead, and either runs the caller's action, asks first or
 * shows what is in the way. No currency or goods move here; that is left to the action.
 */
#include "features/hud/dialogs/confirm_dialog.h"
#include "features/hud/dialogs/lack_of_currency.h"
#include "foundation/game_text.h"
#include "items/barn/barn_mgr.h"
#include "items/item_mgr.h"

namespace tamwick {
namespace {

Ref<UIPageCore> AskToBuy(int price, int itemId, int count, Action buy) {
    const ItemConfigUnit* item = ItemConfigMgr::GetItemConfigUnit(itemId);
    // A chest that gives all its entries is shown as its contents. One that draws a single entry
    // is shown as itself, since the outcome is open.
    const ItemList goods = item && item->IsChestAnd() ? item->m_LuckyHarvestList : ItemList{{itemId, count}};
    return UIPConfirmDialog::ShowWithBuyItem(
        GameConfig::GetString("BuyItem.Confim.Title.Text"), GameConfig::GetString("BuyItem.Confim.Text1"), goods,
        ItemId::Diamond, price, GameConfig::GetString("BuyItem.Confim.Text2"), buy, /*closeOnItemChange=*/false);
}

}  // namespace

Ref<UIPageCore> ItemMgr::BuyItem(int currencyId, int price, int buyItemId, int buyCnt, Action onFunc) {
    // Widened so that an unsigned count and a signed price compare by value.
    const bool affordable = int64_t{GetItemCnt(currencyId)} >= price;
    if (currencyId == ItemId::Diamond) {
        if (!affordable) {
            UIPLackOfCurrency::ShowWithDiamond();
        } else if (UIPConfirmDialog::IsWanted()) {
            return AskToBuy(price, buyItemId, buyCnt, onFunc);
        } else {
            onFunc();
        }
    } else if (currencyId == ItemId::Coin) {
        // Room comes before price, so a player with a full barn is not sent for coins that could
        // not be spent yet.
        if (!CanAddItem(buyItemId, buyCnt)) {
            BarnMgr::instance().ShowBarnFull();
        } else if (!affordable) {
            UIPLackOfCurrency::ShowWithCoin();
        } else {
            onFunc();
        }
    }
    // An empty result does not tell whether the purchase was made. With any other currency the
    // action never runs.
    return {};
}

}  // namespace tamwick
